#pragma once
// Change actions over the intercom as a whole: its sizes, options and name
// (ConfigurationChangeAction) and its frame mapping (FrameMappingChangeAction).
// Each keeps a copy of its target taken before the change and its change
// record; Apply applies the record again, Revert takes the copy back. Neither
// raises model events.
//
// Threads: the gateway worker, like the session's client configuration they
// change (see ActionHistory).

#include "gateway/clients/action_history.h"
#include "gateway/model/frame_table.h"
#include "gateway/model/intercom_configuration.h"
#include "protocol/model/configuration_record.h"

#include <memory>

namespace ArdoVizedo {

class ConfigurationChangeAction : public IAction {
public:
    /// `configuration` is the session's client configuration (a pending one).
    ConfigurationChangeAction(Model::IntercomConfiguration& configuration,
                              const Tessel::Model::IntercomConfigurationModel& change);

    bool Apply(bool redo) override;
    bool Revert(bool) override;
    /// What the latest Apply set; none before the first.
    const Tessel::Model::IntercomConfigurationModel* GetAppliedChange() const { return applied_.get(); }

private:
    Model::IntercomConfiguration& configuration_;
    const std::unique_ptr<Model::IntercomConfiguration> snapshot_;
    const Tessel::Model::IntercomConfigurationModel change_;
    std::unique_ptr<Tessel::Model::IntercomConfigurationModel> applied_;
};

class FrameMappingChangeAction : public IAction {
public:
    /// `table` is the frame table of the session's client configuration.
    FrameMappingChangeAction(Model::FrameTable& table, const Tessel::Model::FrameTableModel& change);

    bool Apply(bool redo) override;
    bool Revert(bool) override;
    /// What the latest Apply set; none before the first.
    const Tessel::Model::FrameTableModel* GetAppliedChange() const { return applied_.get(); }

private:
    Model::FrameTable& table_;
    const Model::FrameTable snapshot_;
    const Tessel::Model::FrameTableModel change_;
    std::unique_ptr<Tessel::Model::FrameTableModel> applied_;
};

} // namespace ArdoVizedo
