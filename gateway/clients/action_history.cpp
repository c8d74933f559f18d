/*
 * Moves shared actions between two stacks whose backs hold the latest entry, and drops them all
 * before the configuration they point into is swapped.
 */
#include "gateway/clients/action_history.h"

namespace ArdoVizedo {

void ActionHistory::Execute(std::shared_ptr<IAction> action) {
    if (!action || !action->Apply(false)) return;
    undo_.push_back(std::move(action));
    // With 256 actions kept, the next one pushes out the front; Undo and Redo only move entries,
    // so they need no check.
    if (undo_.size() > maximumDepth) undo_.pop_front();
    redo_.clear();
}

bool ActionHistory::Undo() {
    if (undo_.empty()) return false;
    undo_.back()->Revert(true);
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return !undo_.empty();
}

bool ActionHistory::Redo() {
    if (redo_.empty()) return false;
    redo_.back()->Apply(true);
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return !redo_.empty();
}

void ActionHistory::Clear() {
    undo_.clear();
    redo_.clear();
}

void SessionConfiguration::replace(std::unique_ptr<Model::IntercomConfiguration> configuration) {
    history_.Clear();
    configuration_ = std::move(configuration);
}

} // namespace ArdoVizedo
