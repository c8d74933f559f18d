#pragma once
// Reversible change actions and the undo and redo history of one session.
//
// Every desktop edit of the session's client configuration runs as an action
// that can apply itself (again) and take itself back. The history keeps the
// accepted actions on an undo stack; Undo moves the top to the redo stack,
// Redo moves it back, a new action empties the redo stack.
//
// Actions point into the session's client configuration, so the history is
// emptied before that configuration is destroyed or replaced (see
// SessionConfiguration). It keeps at most maximumDepth actions: the oldest
// goes first, because some actions hold a copy of the whole configuration.
//
// Threads: used on the gateway worker only, like the configuration the
// actions change; no locks.

#include "gateway/model/intercom_configuration.h"

#include <cstddef>
#include <deque>
#include <memory>

namespace ArdoVizedo {

class IAction {
public:
    virtual ~IAction() = default;
    /// Carries the change out; redo is false on the first application. The
    /// result says whether the history is to keep the action.
    virtual bool Apply(bool redo) = 0;
    /// Takes the change back; true when the model changed.
    virtual bool Revert(bool) = 0;
};

class ActionHistory {
public:
    static constexpr std::size_t maximumDepth = 256;

    /// Applies the action; an accepted one goes on the undo stack and
    /// empties the redo stack, a refused one leaves both as they are.
    void Execute(std::shared_ptr<IAction> action);
    /// Takes the latest action back; true while more can be undone.
    bool Undo();
    /// Applies the latest undone action again; true while more can be redone.
    bool Redo();
    void Clear();

    std::size_t undoDepth() const { return undo_.size(); }
    std::size_t redoDepth() const { return redo_.size(); }

private:
    std::deque<std::shared_ptr<IAction>> undo_;
    std::deque<std::shared_ptr<IAction>> redo_;
};

/// A session's client configuration with the history whose actions point
/// into it: replacing or dropping the configuration empties the history
/// first, so no undo or redo can reach a destroyed target.
class SessionConfiguration {
public:
    SessionConfiguration() = default;
    SessionConfiguration(const SessionConfiguration&) = delete;
    SessionConfiguration& operator=(const SessionConfiguration&) = delete;
    ~SessionConfiguration() { reset(); }

    /// The configuration, or none.
    Model::IntercomConfiguration* get() const { return configuration_.get(); }
    explicit operator bool() const { return configuration_ != nullptr; }
    ActionHistory& history() { return history_; }

    void replace(std::unique_ptr<Model::IntercomConfiguration> configuration);
    void reset() { replace(nullptr); }

private:
    std::unique_ptr<Model::IntercomConfiguration> configuration_;
    ActionHistory history_;
};

} // namespace ArdoVizedo
