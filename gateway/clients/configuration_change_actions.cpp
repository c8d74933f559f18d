/*
 * Both actions copy their target and the change record when constructed, so an edit made to the
 * target between construction and Apply would be lost on Revert too.
 */
#include "gateway/clients/configuration_change_actions.h"

namespace ArdoVizedo {

ConfigurationChangeAction::ConfigurationChangeAction(Model::IntercomConfiguration& configuration,
                                                     const Tessel::Model::IntercomConfigurationModel& change)
    : configuration_(configuration), snapshot_(std::make_unique<Model::IntercomConfiguration>(configuration)),
      change_(change) {}

bool ConfigurationChangeAction::Apply(bool) {
    // Frees the earlier result, so a pointer taken from GetAppliedChange does not outlive a redo.
    applied_ = configuration_.applyConfigurationModel(change_);
    // True whatever was set, so ActionHistory keeps the action.
    return true;
}

bool ConfigurationChangeAction::Revert(bool) { return configuration_.copyFrom(*snapshot_); }

FrameMappingChangeAction::FrameMappingChangeAction(Model::FrameTable& table,
                                                   const Tessel::Model::FrameTableModel& change)
    : table_(table), snapshot_(table, table.configuration()), change_(change) {}

bool FrameMappingChangeAction::Apply(bool) {
    applied_ = table_.applyFrameMapping(change_);
    return true;
}

// Leaves applied_ as the latest Apply set it.
bool FrameMappingChangeAction::Revert(bool) { return table_.copyFrom(snapshot_); }

} // namespace ArdoVizedo
