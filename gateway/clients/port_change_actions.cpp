/*
 * Each constructor works out the complete result of a change on private copies, so Apply and
 * Revert need only copy a finished state into the live object and pass on the result of copyFrom.
 */
#include "gateway/clients/port_change_actions.h"

namespace ArdoVizedo {

PortChangeAction::PortChangeAction(Model::Port& target, std::optional<std::uint8_t> outputGain)
    : target_(target), before_(target, target.configuration()), after_(target, target.configuration()) {
    // Read before the setter below overwrites it. A request for 160 on a port already at 160
    // leaves applied_ null.
    const std::uint8_t previous = after_.outputGain();
    after_.setPendingOutputGain(outputGain);
    if (outputGain && *outputGain != previous) {
        applied_ = std::make_unique<Tessel::Model::PortModel>(target.index());
        applied_->outputGain = *outputGain;
    }
}

PortChangeAction::PortChangeAction(Model::Port& target, const Tessel::Model::PortModel& change)
    : target_(target), before_(target, target.configuration()), after_(target, target.configuration()),
      applied_(after_.applyModel(change, false)) {}

bool PortChangeAction::Apply(bool) { return target_.copyFrom(after_); }

bool PortChangeAction::Revert(bool) { return target_.copyFrom(before_); }

// Two separate snapshots, since applyKeyChange alters after_. Members initialise in declaration
// order, so after_ exists when response_ is made from it.
KeyChangeAction::KeyChangeAction(Model::IntercomConfiguration& configuration,
                                 const QuenbyMessages::KeyChangeRequest& request)
    : configuration_(configuration), before_(configuration.createKeySnapshot(request)),
      after_(configuration.createKeySnapshot(request)), response_(after_->applyKeyChange(request)) {}

bool KeyChangeAction::Apply(bool) { return configuration_.copyFrom(*after_); }

bool KeyChangeAction::Revert(bool) { return configuration_.copyFrom(*before_); }

} // namespace ArdoVizedo
