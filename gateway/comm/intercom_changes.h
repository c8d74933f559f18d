#pragma once
// Intercom-wide changes: the structure (sizes and system options), the
// frame mapping, the intercom's names and the port allocation of its
// frames.

#include "gateway/comm/change.h"
#include "protocol/messages/reconfigure_intercom_messages.h"
#include "protocol/model/configuration_record.h"
#include "protocol/model/port_records.h"

#include <cstdint>
#include <map>
#include <vector>

namespace ArdoComm {

/// Kind 0 has the frame check a structure and report its memory figures
/// (sent at once); kind 1 applies it with the next apply sequence.
class IntercomStructureChange : public Change {
public:
    enum Kind : std::int32_t { Check = 0, Apply = 1 };

    /// `structure` holds only the sizes and options to change.
    IntercomStructureChange(int kind, const Tessel::Model::IntercomConfigurationModel& structure);

    /// The frame's current structure, which the change is made over; a
    /// change without one sends nothing.
    void SetBaseStructure(const Tessel::Message::ReconfigureIntercomData& base);

    void BuildMessages() override;
    bool IsImmediate() const override { return kind_ == Check; }

private:
    void copyStructure();

    std::int32_t kind_;
    Tessel::Model::IntercomConfigurationModel structure_;
    Tessel::Message::ReconfigureIntercomData reconfigure_;
    bool hasBase_ = false;
};

/// Kind 0 has the frame check a frame mapping (sent at once); kind 1 applies
/// it with the next apply sequence.
class FrameMappingChange : public Change, public INeedsCapabilities {
public:
    enum Kind : std::int32_t { Check = 0, Apply = 1 };

    FrameMappingChange(int kind, const Tessel::Model::FrameTableModel& frameTable);

    void BuildMessages() override;
    bool IsImmediate() const override { return kind_ == Check; }

private:
    std::int32_t kind_;
    Tessel::Model::FrameTableModel frameTable_;
};

/// The intercom's names; sent at once and activated by the frame itself.
class IntercomConfigurationChange : public Change {
public:
    explicit IntercomConfigurationChange(const Tessel::Model::IntercomConfigurationModel& configuration);

    void BuildMessages() override;
    bool NeedsActivation() const override { return false; }
    bool IsImmediate() const override { return true; }

private:
    Tessel::Model::IntercomConfigurationModel configuration_;
};

/// Connection and allocation of the local ports, cloud connections of the
/// cloud frame's ports and reserved ports.
class PortAllocationChange : public Change {
public:
    /// One entry per port of every frame, from port 0 upwards.
    explicit PortAllocationChange(std::map<std::uint16_t, Tessel::Model::PortModel>&& allocations);

    /// The frames of the frame table, which the port numbering follows.
    void SetFrameModels(const std::vector<Tessel::Model::FrameModel>& frames) { frames_ = frames; }

    void BuildMessages() override;

private:
    void buildLocalTable();
    template <typename Set, typename ReadBack, typename Field, typename Add>
    void buildCloudFrameValues(Field field, Add add);

    std::vector<Tessel::Model::FrameModel> frames_;
    std::map<std::uint16_t, Tessel::Model::PortModel> allocations_;
};

} // namespace ArdoComm
