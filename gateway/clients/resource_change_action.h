#pragma once
// The change action of one function's names and settings. The change is
// made once, at construction, on a copy of the function (under the model's
// rules, which rewrite the request and add its warnings); afterwards Apply
// and Revert copy the whole after and before states in. No model events.
// Apply and Revert find the function in its list again: a clear drops a
// pending function while its actions stay in the history for undo and redo.
//
// Threads: the gateway worker, like the session's client configuration it
// changes (see ActionHistory).

#include "gateway/clients/action_history.h"
#include "gateway/model/function.h"

#include <cstdint>

namespace ArdoVizedo {

class ResourceChangeAction : public IAction {
public:
    /// `target` belongs to the session's client configuration. `item` is
    /// rewritten to what was taken and gets the warnings of what was not.
    ResourceChangeAction(Model::Function& target, Model::ResourceChangeEntry& item, bool import,
                         bool forceAsciiUpperCase, bool forceUnicodeUpperCase);

    /// Whether the function changed; an unchanged one is not kept.
    bool Apply(bool redo) override;
    bool Revert(bool) override;
    /// Whether the request changed a value of the function.
    bool IsChanged() const { return changed_; }

private:
    /// The pending function again, created when a clear dropped it; none
    /// when the list no longer reaches its index.
    Model::Function* Target() const;

    Model::FunctionList* list_;
    std::uint16_t index_;
    const Model::Function before_;
    Model::Function after_;
    bool changed_ = false;
};

} // namespace ArdoVizedo
