#include "gateway/comm/intercom_changes.h"

#include "gateway/comm/intercom_capabilities.h"
#include "protocol/messages/port_allocation_messages.h"
#include "protocol/messages/status_version_messages.h"
#include "protocol/messages/system_configuration_messages.h"
#include "protocol/model/comm_log.h"

#include <algorithm>
#include <string>

namespace ArdoComm {

namespace {

using namespace Tessel::Message;
using Tessel::Model::IntercomConfigurationModel;
using Tessel::Model::OptionalU16;

/// A size of the structure and the setter of the reconfigure field it goes to.
struct SizeField {
    OptionalU16 IntercomConfigurationModel::*size;
    void (ReconfigureIntercomData::*set)(std::uint16_t);
};

constexpr SizeField kSizeFields[] = {
    {&IntercomConfigurationModel::portCount, &ReconfigureIntercomData::SetPortCount},
    {&IntercomConfigurationModel::partyLineCount, &ReconfigureIntercomData::SetPartyLineCount},
    {&IntercomConfigurationModel::ifbCount, &ReconfigureIntercomData::SetIFBCount},
    {&IntercomConfigurationModel::specialListCount, &ReconfigureIntercomData::SetSpecialListCount},
    {&IntercomConfigurationModel::gpiOutputCount, &ReconfigureIntercomData::SetGpiOutputCount},
    {&IntercomConfigurationModel::isoCount, &ReconfigureIntercomData::SetIsoCount},
    {&IntercomConfigurationModel::assignmentGroupCount, &ReconfigureIntercomData::SetAssignmentGroupCount},
    {&IntercomConfigurationModel::uplResourceCount, &ReconfigureIntercomData::SetUplResourceCount},
    {&IntercomConfigurationModel::ifbSpecialListCount, &ReconfigureIntercomData::SetIfbSpecialListCount},
    {&IntercomConfigurationModel::gpiInputCount, &ReconfigureIntercomData::SetGpiInputCount},
    {&IntercomConfigurationModel::uplStatementCount, &ReconfigureIntercomData::SetUplStatementCount},
    {&IntercomConfigurationModel::interpanelDimCount, &ReconfigureIntercomData::SetInterpanelDimCount},
    {&IntercomConfigurationModel::autoDialCount, &ReconfigureIntercomData::SetAutoDialCount},
    {&IntercomConfigurationModel::tramsel5032Count, &ReconfigureIntercomData::SetTramsel5032Count},
    {&IntercomConfigurationModel::panelsWithGainsCount, &ReconfigureIntercomData::SetPanelsWithGains},
    {&IntercomConfigurationModel::remoteVolumesPerPortCount, &ReconfigureIntercomData::SetRemoteVolumesPerPort},
    {&IntercomConfigurationModel::keypanelsPerPort, &ReconfigureIntercomData::SetKeypanelCount},
    {&IntercomConfigurationModel::setupPagesPerPort, &ReconfigureIntercomData::SetPageCount},
    {&IntercomConfigurationModel::talkLevelCount, &ReconfigureIntercomData::SetTalkLevelCount},
    {&IntercomConfigurationModel::priorityRange1Maximum, &ReconfigureIntercomData::SetMaximumIfbPriority},
    {&IntercomConfigurationModel::panelsWithKeyLabelsCount, &ReconfigureIntercomData::SetPanelsWithKeyLabels},
    {&IntercomConfigurationModel::keyLabelsPerPanelCount, &ReconfigureIntercomData::SetKeyLabelsPerPanel},
};

/// An option of the structure, its bit in the frame's option word and the
/// option's value that sets the bit (the others clear it).
struct OptionBit {
    Tessel::Model::OptionalFlag IntercomConfigurationModel::*option;
    std::uint32_t bit;
    bool setWhen;
};

constexpr OptionBit kOptionBits[] = {
    {&IntercomConfigurationModel::useInputAlphas, 0x00020, true},
    {&IntercomConfigurationModel::autoListenFunctionsPickUpAllTalkLevels, 0x00002, true},
    {&IntercomConfigurationModel::alwaysStackCallersInCallWaitingWindow, 0x00004, true},
    {&IntercomConfigurationModel::enableUnicodeAlphas, 0x10000, true},
    {&IntercomConfigurationModel::forceAutonomousModeWhenNoAudioLinksUp, 0x08000, true},
    {&IntercomConfigurationModel::generateTalliesForInUseTrunkAssignments, 0x00008, false},
    {&IntercomConfigurationModel::generateTalliesForOffHookTIFAssignments, 0x00800, false},
    {&IntercomConfigurationModel::generateIndefinitePartyLineTallies, 0x01000, false},
    {&IntercomConfigurationModel::generateSnoopTallies, 0x04000, true},
    {&IntercomConfigurationModel::redundantAudio, 0x00100, true},
    {&IntercomConfigurationModel::ringWiring, 0x20000, true},
    {&IntercomConfigurationModel::testAudio, 0x00080, true},
};

template <typename Message>
void addReconfigure(MessageList& sets, const ReconfigureIntercomData& data) {
    auto message = std::make_unique<Message>();
    message->SetData(data);
    sets.push_back(std::move(message));
}

bool isCloudFrame(const Tessel::Model::FrameModel& frame) { return frame.lastCloudFrame.value_or(0) != 0; }

} // namespace

IntercomStructureChange::IntercomStructureChange(int kind, const IntercomConfigurationModel& structure)
    : kind_(kind), structure_(structure) {}

void IntercomStructureChange::SetBaseStructure(const ReconfigureIntercomData& base) {
    reconfigure_ = base;
    hasBase_ = true;
}

void IntercomStructureChange::BuildMessages() {
    // Sizes and options the change leaves alone must keep the frame's
    // values; built over defaults they would resize the frame.
    if (!hasBase_) {
        Tessel::commLog(Tessel::CommLogLevel::Warning,
                        "Intercom structure change not sent: the frame's current structure has not arrived yet");
        return;
    }
    const bool hasValues = structure_.hasValues();
    if (hasValues) {
        copyStructure();
    }
    if (hasValues && kind_ == Apply) {
        reconfigure_.SetRequestKind(1);
        addReconfigure<ReconfigureIntercomRev4>(setMessages_, reconfigure_);
    }
    if (kind_ == Check) {
        addReconfigure<ReconfigureIntercomRev3>(setMessages_, reconfigure_);
    }
}

void IntercomStructureChange::copyStructure() {
    const auto& frameTable = structure_.frameTable;
    if (frameTable.frameCount.isSet()) {
        reconfigure_.SetFrameCount(*frameTable.frameCount);
    }
    for (const auto& frame : frameTable.frames) {
        if (frame.portCount && !reconfigure_.SetFramePortCount(frame.frameIndex(), *frame.portCount)) {
            Tessel::commLog(Tessel::CommLogLevel::Warning, "Intercom structure change: the port count of frame " +
                                                               std::to_string(frame.frameIndex()) +
                                                               " has no place in the structure and is not sent");
        }
    }
    for (const SizeField& field : kSizeFields) {
        if ((structure_.*field.size).isSet()) {
            (reconfigure_.*field.set)(*(structure_.*field.size));
        }
    }
    if (structure_.alphaSize.isSet()) {
        reconfigure_.SetAlphaSize(*structure_.alphaSize);
    }
    std::uint32_t options = reconfigure_.GetOptions();
    for (const OptionBit& option : kOptionBits) {
        const auto& flag = structure_.*option.option;
        if (flag.isSet()) {
            options = *flag == option.setWhen ? options | option.bit : options & ~option.bit;
        }
    }
    reconfigure_.SetOptions(options);
}

FrameMappingChange::FrameMappingChange(int kind, const Tessel::Model::FrameTableModel& frameTable)
    : kind_(kind), frameTable_(frameTable) {}

void FrameMappingChange::BuildMessages() {
    const bool redundancy = capabilities().SupportsRedundancy();
    const bool behindNat = capabilities().IsBraskBehindNat();
    const auto& frames = frameTable_.frames;
    const auto& partners = frameTable_.redundantFrames;
    if (frames.empty()) {
        return;
    }
    if (redundancy && (partners.size() != frames.size() || !frameTable_.redundancyMode.isSet() ||
                       !frameTable_.redundancyFailure.isSet())) {
        return;
    }
    auto& set = addSet<FrameMappingSet>();
    auto fill = [](ControllerInfo& controller, const Tessel::Model::FrameModelBase& frame) {
        controller.SetAddressValue(frame.ipAddress.value_or(0));
        controller.SetMacAddress(frame.macAddress.value_or(Tessel::Model::MACAddress()));
    };
    for (const auto& frame : frames) {
        FrameMappingEntry entry;
        fill(entry.GetController(0), frame);
        entry.SetFrameByte(frame.mappingValue.value_or(0));
        set.GetEntries().push_back(entry);
    }
    std::uint16_t flags = 0;
    if (redundancy) {
        for (std::size_t i = 0; i < partners.size(); ++i) {
            fill(set.GetEntries()[i].GetController(1), partners[i]);
            set.GetEntries()[i].SetPartnerByte(partners[i].guardBitmap.value_or(0));
        }
        flags = *frameTable_.redundancyMode == 1 ? 0x3 : *frameTable_.redundancyMode == 2 ? 0x1 : 0;
        if (*frameTable_.redundancyFailure == 1) {
            flags |= 0x4;
        }
    }
    if (behindNat && frameTable_.braskFrameBehindNat.isSet() && *frameTable_.braskFrameBehindNat) {
        flags |= 0x8;
    }
    set.SetMappingFlags(flags);
    // The apply flag travels in every form of the message, the legacy flag
    // only in the form without redundancy or NAT.
    set.SetFirstOption(kind_ == Apply);
    set.SetFourthOption(!capabilities().IsPexleyIntercom());
    set.SetRedundancyOption(redundancy);
    set.SetBehindNatOption(behindNat);
    if (kind_ == Apply) {
        auto& readBack = addReadBack<FrameMappingRequest>();
        readBack.SetRedundancyOption(redundancy);
        readBack.SetBehindNatOption(behindNat);
    }
}

IntercomConfigurationChange::IntercomConfigurationChange(const IntercomConfigurationModel& configuration)
    : configuration_(configuration) {}

void IntercomConfigurationChange::BuildMessages() {
    if (configuration_.names.empty()) {
        return;
    }
    auto& set = addSet<IntercomNameSet>();
    for (const auto& [index, name] : configuration_.names) {
        set.SetName(index, name);
    }
}

PortAllocationChange::PortAllocationChange(std::map<std::uint16_t, Tessel::Model::PortModel>&& allocations)
    : allocations_(std::move(allocations)) {
    allocations.clear();
}

void PortAllocationChange::BuildMessages() {
    buildLocalTable();
    buildCloudFrameValues<PortAllocationCloudSet, PortAllocationCloudRequest>(
        &Tessel::Model::PortAllocationSettings::cloudConnectionType,
        [](PortAllocationCloudSet& set, std::uint16_t port, std::uint8_t connection) {
            set.SetValue(port, connection);
        });
    buildCloudFrameValues<ReservedPortSet, ReservedPortRequest>(
        &Tessel::Model::PortAllocationSettings::reserved,
        [](ReservedPortSet& set, std::uint16_t port, std::uint8_t reserved) { set.SetReserved(port, reserved != 0); });
}

// The table's entries carry no port index: entry i is port i. A table is
// sent only when every local port has its entry, so that a missing port
// never shifts the ports after it.
void PortAllocationChange::buildLocalTable() {
    std::uint32_t localPorts = 0;
    for (const auto& frame : frames_) {
        if (frame.lastCloudFrame.has_value() && !isCloudFrame(frame)) {
            localPorts += frame.portCount.value_or(0);
        }
    }
    if (localPorts == 0 || localPorts > 0xFFFF || allocations_.size() < localPorts) {
        return;
    }
    PexleyPortAllocations entries;
    for (std::uint32_t port = 0; port < localPorts; ++port) {
        const auto found = allocations_.find(static_cast<std::uint16_t>(port));
        if (found == allocations_.end() || !found->second.allocation.connectionType.isSet() ||
            !found->second.allocation.allocationChannel.isSet()) {
            Tessel::commLog(Tessel::CommLogLevel::Warning, "Port allocation table not sent: port " +
                                                               std::to_string(port) + " has no complete allocation");
            return;
        }
        entries.emplace_back(*found->second.allocation.connectionType, *found->second.allocation.allocationChannel);
    }
    auto& set = addSet<PexleyPortAllocationTableSet>();
    set.SetCorePortCount(static_cast<std::uint16_t>(localPorts));
    for (const auto& entry : entries) {
        set.AddAllocation(entry);
    }
    addReadBack<PexleyPortAllocationTableRequest>();
}

template <typename Set, typename ReadBack, typename Field, typename Add>
void PortAllocationChange::buildCloudFrameValues(Field field, Add add) {
    std::uint32_t firstPort = 0;
    const auto cloud = std::find_if(frames_.begin(), frames_.end(), [&](const Tessel::Model::FrameModel& frame) {
        if (isCloudFrame(frame)) {
            return true;
        }
        firstPort += frame.portCount.value_or(0);
        return false;
    });
    if (cloud == frames_.end() || firstPort > 0xFFFF) {
        return;
    }
    const std::uint32_t endPort = std::min<std::uint32_t>(firstPort + cloud->portCount.value_or(0), 0x10000);
    const auto begin = allocations_.lower_bound(static_cast<std::uint16_t>(firstPort));
    const auto end =
        endPort > 0xFFFF ? allocations_.end() : allocations_.lower_bound(static_cast<std::uint16_t>(endPort));
    const auto carries = [&](const auto& entry) { return (entry.second.allocation.*field).isSet(); };
    if (std::none_of(begin, end, carries)) {
        return;
    }
    auto& set = addSet<Set>();
    auto& readBack = addReadBack<ReadBack>();
    for (auto* message :
         {static_cast<Tessel::IUsesPortRange*>(&set), static_cast<Tessel::IUsesPortRange*>(&readBack)}) {
        message->SetRange(static_cast<std::uint16_t>(firstPort), static_cast<std::uint16_t>(endPort - firstPort));
    }
    set.SetCloudFrameStartingPortIndex(static_cast<std::uint16_t>(firstPort));
    readBack.SetCloudFrameStartingPortIndex(static_cast<std::uint16_t>(firstPort));
    for (auto it = begin; it != end; ++it) {
        if (carries(*it)) {
            add(set, it->first, *(it->second.allocation.*field));
        }
    }
}

} // namespace ArdoComm
