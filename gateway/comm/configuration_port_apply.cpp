// Application of the messages that carry per-port values.

#include "gateway/comm/apply_support.h"
#include "gateway/comm/intercom_configuration.h"

#include "protocol/model/map_lookup.h"

namespace ArdoComm {

namespace Message = Tessel::Message;
namespace Model = Tessel::Model;
using Model::PortModel;

namespace {

/// Range shape: the port's value in the message goes into the field.
template <typename Request, typename V>
auto rangeValue(const Request& message, Model::OptionalValue<V> PortModel::*field) {
    return [&message, field](PortModel& record, std::uint16_t port) {
        record.*field = static_cast<V>(Model::mapAt(message.GetValues(), port));
    };
}

/// Entry shape: each entry's value goes into the field.
template <typename V>
auto entryValue(Model::OptionalValue<V> PortModel::*field) {
    return [field](PortModel& record, const auto& value) { record.*field = static_cast<V>(value); };
}

} // namespace

template <typename Request, typename Set>
void IntercomConfiguration::portRange(const Request& message, Set set) {
    const std::uint32_t ports = Identity().structureValue1;
    forEachInRange(message, [&](std::uint16_t port) {
        requireBelow(port, ports, "port");
        PortModel record(port);
        set(record, port);
        PortChanged.Emit(port, &record);
    });
}

template <typename Request, typename Set>
void IntercomConfiguration::portEntries(const Request& message, Set set) {
    const std::uint32_t ports = Identity().structureValue1;
    for (const auto& [port, value] : message.GetValues()) {
        requireBelow(port, ports, "port");
        PortModel record(port);
        set(record, value);
        PortChanged.Emit(port, &record);
    }
}

void IntercomConfiguration::step(const Message::IFBPriorityRequest& m) {
    portEntries(m, entryValue(&PortModel::ifbPriority));
}
void IntercomConfiguration::step(const Message::TrunkPriorityRequest& m) {
    portEntries(m, entryValue(&PortModel::trunkPriority));
}
void IntercomConfiguration::step(const Message::TrunkIFBPriorityRequest& m) {
    portEntries(m, entryValue(&PortModel::trunkIfbPriority));
}
void IntercomConfiguration::step(const Message::PollDelayRequest& m) {
    portEntries(m, entryValue(&PortModel::pollDelay));
}
void IntercomConfiguration::step(const Message::IFBListenDestinationRequest& m) {
    portEntries(m, entryValue(&PortModel::ifbListenDestination));
}
void IntercomConfiguration::step(const Message::VoxEnableRequest& m) {
    portEntries(m, entryValue(&PortModel::voxEnabled));
}
void IntercomConfiguration::step(const Message::VoxThresholdRequest& m) {
    portEntries(m, entryValue(&PortModel::voxThreshold));
}
void IntercomConfiguration::step(const Message::VoxHoldTimeRequest& m) {
    portEntries(m, entryValue(&PortModel::voxHoldTime));
}

void IntercomConfiguration::step(const Message::ToneRequest& m) {
    portRange(m, rangeValue(m, &PortModel::toneEnabled));
}
void IntercomConfiguration::step(const Message::SoftwareRestrictionRequest& m) {
    portRange(m, rangeValue(m, &PortModel::setupPageRestrict));
}
void IntercomConfiguration::step(const Message::TIFRestrictionRequest& m) {
    portRange(m, rangeValue(m, &PortModel::tifDialOutRestrict));
}
void IntercomConfiguration::step(const Message::TIFPortRequest& m) {
    portRange(m, rangeValue(m, &PortModel::portIsTIF));
}
void IntercomConfiguration::step(const Message::KeypanelPrivacyRequest& m) {
    portRange(m, rangeValue(m, &PortModel::keypanelPrivacy));
}
void IntercomConfiguration::step(const Message::KeypanelDisplayOptionRequest& m) {
    portRange(m, rangeValue(m, &PortModel::displayOptions));
}
void IntercomConfiguration::step(const Message::TrunkPortRequest& m) {
    portRange(m, rangeValue(m, &PortModel::trunkPort));
}
void IntercomConfiguration::step(const Message::DoNotInterruptRequest& m) {
    portRange(m, rangeValue(m, &PortModel::doNotInterrupt));
}
void IntercomConfiguration::step(const Message::VolumePriorityEnabledRequest& m) {
    portRange(m, rangeValue(m, &PortModel::priorityCallMinimumVolumeEnabled));
}
void IntercomConfiguration::step(const Message::VolumePriorityMinimumRequest& m) {
    portRange(m, rangeValue(m, &PortModel::priorityCallMinimumVolume));
}
void IntercomConfiguration::step(const Message::ToneStatusRequest& m) {
    portRange(m, rangeValue(m, &PortModel::toneStatus));
}
void IntercomConfiguration::step(const Message::MirrorSupervisorRequest& m) {
    portRange(m, rangeValue(m, &PortModel::keypanelMirroring));
}

void IntercomConfiguration::step(const Message::TrimRequest& m) {
    portRange(m, [&m](PortModel& record, std::uint16_t port) {
        record.inputGain = m.GetInputGain(port);
        record.outputGain = m.GetOutputGain(port);
    });
}

void IntercomConfiguration::step(const Message::LocalLogicRequest& m) {
    portRange(m, [&m](PortModel& record, std::uint16_t port) {
        record.localLogicSetA = m.GetInputStates(port);
        record.localLogicSetB = m.GetOutputStates(port);
    });
}

// The polling of the key-label and remote-volume views chooses its ports
// from the states kept here.
void IntercomConfiguration::step(const Message::KeyLabelStateRequest& m) {
    portRange(m, [this, &m](PortModel& record, std::uint16_t port) {
        const std::uint8_t state = Model::mapAt(m.GetValues(), port);
        record.keyLabels = state;
        locked([&] { keyLabelStates_[port] = state; });
    });
}

void IntercomConfiguration::step(const Message::RemoteVolumeEnableQuery& m) {
    portRange(m, [this, &m](PortModel& record, std::uint16_t port) {
        const std::uint8_t enable = Model::mapAt(m.GetValues(), port);
        record.remoteVolumeEnable = enable;
        locked([&] { remoteVolumeEnables_[port] = enable; });
    });
}

void IntercomConfiguration::step(const Message::VolumeRequest& m) {
    const std::uint16_t port = m.GetPortNumber();
    requirePort(port);
    PortModel record(port);
    switch (m.GetVolumeType()) {
    case Message::VolumeRequest::Crosspoint: record.crossPointGains = m.GetValues(); break;
    case Message::VolumeRequest::PartyLine: record.partyLineGains = m.GetValues(); break;
    default: return;
    }
    PortChanged.Emit(port, &record);
}

void IntercomConfiguration::step(const Message::RemoteVolumeQuery& m) {
    const std::uint16_t port = m.GetPortNumber();
    requirePort(port);
    PortModel record(port);
    std::uint16_t position = 0;
    for (const auto& [function, gain] : m.GetValues()) {
        record.remoteAssignmentGains[position++] = Model::RemoteAssignmentGain{function, gain};
    }
    PortChanged.Emit(port, &record);
}

void IntercomConfiguration::step(const Message::PexleyPortAllocationTableRequest& m) {
    const std::uint32_t ports = Identity().structureValue1;
    for (std::uint32_t index = 0; index < m.GetPortCount(); ++index) {
        requireBelow(index, ports, "port");
        const auto& allocation = m.GetAllocation(index);
        const auto port = static_cast<std::uint16_t>(index);
        PortModel record(port);
        record.allocation.connectionType = allocation.GetFirstValue();
        record.allocation.allocationChannel = allocation.GetSecondValue();
        PortChanged.Emit(port, &record);
    }
}

void IntercomConfiguration::step(const Message::PexleyWANRequest& m) {
    portEntries(
        m, [](PortModel& record, const Model::PexleyWANSettings& settings) { record.wanSettings.merge(settings); });
}

void IntercomConfiguration::step(const Message::PexleyValtrixRequest& m) {
    portEntries(m, [](PortModel& record, const Model::PexleyValtrixSettings& settings) {
        record.valtrixSettings.merge(settings);
    });
}

void IntercomConfiguration::step(const Message::PortAllocationCloudRequest& m) {
    portEntries(m, [](PortModel& record, std::uint8_t value) { record.allocation.cloudConnectionType = value; });
}

void IntercomConfiguration::step(const Message::ReservedPortRequest& m) {
    portEntries(m, [](PortModel& record, bool reserved) { record.allocation.reserved = reserved ? 1 : 0; });
}

void IntercomConfiguration::ApplyTarnelPortAllocation() {
    struct Block {
        std::uint16_t first, last;
        std::uint8_t connectionType;
        bool channelIsPort; ///< channel = port index, else counted from 0 in the block
    };
    // Port 47 has no allocation on a Tarnel intercom.
    static constexpr Block kBlocks[] = {{0, 46, 1, true},   {48, 48, 12, false}, {49, 52, 3, false},
                                        {53, 54, 9, false}, {55, 55, 10, false}, {56, 63, 11, false}};
    guarded("the Tarnel port allocation", [this] {
        for (const Block& block : kBlocks) {
            for (std::uint16_t port = block.first; port <= block.last; ++port) {
                PortModel record(port);
                record.allocation.connectionType = block.connectionType;
                record.allocation.allocationChannel =
                    static_cast<std::uint8_t>(block.channelIsPort ? port : port - block.first);
                PortChanged.Emit(port, &record);
            }
        }
    });
}

} // namespace ArdoComm
