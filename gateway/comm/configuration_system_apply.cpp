// Application of the messages that describe the intercom as a whole: the
// identity reply, the reconfigure replies, the matrix name, priority ranges,
// system colours, volume tables, the controllers' IP parameters, the frame
// mapping, machine status and versions, and the port allocation table.

#include "gateway/comm/apply_support.h"
#include "gateway/comm/intercom_configuration.h"

#include "protocol/model/keypanel_types.h"

#include <algorithm>
#include <stdexcept>

namespace ArdoComm {

namespace Message = Tessel::Message;
namespace Model = Tessel::Model;
namespace Type = Model::IntercomDefinitions;

namespace {

/// Machine kinds of the status and version replies.
constexpr std::uint32_t kFrameMachines = 0;
constexpr std::uint32_t kPortMachines = 2;
constexpr std::uint32_t kRedundantFrameMachines = 5;

/// Frames are addressed with 8 bits.
constexpr std::uint32_t kFrameIndexes = 256;

std::uint16_t extraValueOrZero(const Message::SingleByteRequest& reply, std::uint8_t key) {
    try {
        return reply.GetExtraValue(key);
    } catch (const std::out_of_range&) {
        return 0; // older frames send fewer extra values
    }
}

bool bit(std::uint32_t word, unsigned position) { return ((word >> position) & 1u) != 0; }

/// The option flags of the configuration record from the frame's option word.
void setOptionFlags(Model::IntercomConfigurationModel& record, std::uint32_t options) {
    record.useInputAlphas = bit(options, 5);
    record.optionFlag6 = bit(options, 6);
    record.autoListenFunctionsPickUpAllTalkLevels = bit(options, 1);
    record.alwaysStackCallersInCallWaitingWindow = bit(options, 2);
    record.enableUnicodeAlphas = bit(options, 16);
    record.forceAutonomousModeWhenNoAudioLinksUp = bit(options, 15);
    record.generateTalliesForInUseTrunkAssignments = !bit(options, 3);
    record.generateTalliesForOffHookTIFAssignments = !bit(options, 11);
    record.generateIndefinitePartyLineTallies = !bit(options, 12);
    record.generateSnoopTallies = bit(options, 14);
    record.redundantAudio = bit(options, 8);
    record.ringWiring = bit(options, 17);
    record.testAudio = bit(options, 7);
    record.optionFlag13 = bit(options, 13);
}

/// The identity values a NewID reply carries.
void takeIdentity(IdentityValues& values, const Message::SingleByteRequest& reply) {
    values.frameType = reply.GetFrameType();
    values.structureValue1 = reply.GetPortCount();
    values.relayCount = reply.GetRelayCount();
    values.isoCount = reply.GetIsoCount();
    values.uplResourceCount = reply.GetUplResourceCount();
    values.structureValue9 = reply.GetSpclCount();
    values.digitalInputCount = reply.GetDigitalInputCount();
    values.structureValue11 = reply.GetBlockValue10();
    values.uplCount = reply.GetType42Count();
    values.dimCount = reply.GetDimCount();
    values.structureValue14 = reply.GetBlockValue13();
    values.panelCount = reply.GetTramselCount();
    values.keypanelsPerPort = reply.GetKeypanelCount();
    values.pagesPerPort = reply.GetPageCount();
    values.keysPerPage = reply.GetKeyCount();
    values.talkLevelCount = reply.GetTalkLevelCount();
    values.listenLevelCount = reply.GetListenLevelCount();
    values.alphaSize = static_cast<std::uint8_t>(Model::alphaSizeFromByteCount(
        static_cast<std::uint8_t>(std::min<std::uint16_t>(reply.GetAlphaByteCount(), 0xFF))));
    values.optionWord = reply.GetOptions();
    values.assignmentGroupCount = reply.GetAssignmentGroupCount();
    values.autoDialCount = reply.GetAutodialCount();
    values.plimmetCount = reply.GetGpioUnitCount();
    values.portsWithKeyLabels = reply.GetPortsWithLabels();
    values.keyLabelsPerPort = reply.GetLabelsPerPort();
    values.portsWithRemoteVolumes = reply.GetPortsWithRemoteVolumes();
    values.remoteVolumesPerPort = reply.GetRemoteVolumesPerPort();
    values.extensionValue30 = reply.GetGroup11Value();
    values.extensionValue32 = reply.GetIdWord2();
    values.extensionValue34 = reply.GetIdWord3();
    values.tramsel5032TableCount = reply.GetGroup12Value1();
    values.tramsel5032PanelCount = reply.GetGroup12Value2();
    values.extensionValue76 = reply.GetEffectiveGroup5Value();
    values.extensionValue80 = static_cast<std::int16_t>(reply.GetGroup18Value());
}

/// The configuration record's counts and sizes from a NewID reply.
void setCounts(Model::IntercomConfigurationModel& record, const Message::SingleByteRequest& reply,
               const IdentityValues& values) {
    record.portCount = reply.GetPortCount();
    record.partyLineCount = reply.GetPartyLineCount();
    record.specialListCount = reply.GetSpecialListCount();
    record.ifbCount = reply.GetIfbCount();
    record.ifbSpecialListCount = reply.GetIfbSpecialListCount();
    record.gpiOutputCount = reply.GetRelayCount();
    record.isoCount = reply.GetIsoCount();
    record.assignmentGroupCount = reply.GetAssignmentGroupCount();
    record.uplResourceCount = reply.GetUplResourceCount();
    record.autoDialCount = reply.GetAutodialCount();
    record.gpiInputCount = reply.GetDigitalInputCount();
    record.uplStatementCount = reply.GetType42Count();
    record.interpanelDimCount = reply.GetDimCount();
    record.tramsel5032Count = values.tramsel5032TableCount;
    record.keypanelsPerPort = reply.GetKeypanelCount();
    record.setupPagesPerPort = reply.GetPageCount();
    record.keysPerPort = reply.GetKeyCount();
    record.talkLevelCount = reply.GetTalkLevelCount();
    record.listenLevelCount = reply.GetListenLevelCount();
    record.panelsWithKeyLabelsCount = reply.GetPortsWithLabels();
    record.keyLabelsPerPanelCount = reply.GetLabelsPerPort();
    record.panelsWithGainsCount = reply.GetPortsWithRemoteVolumes();
    record.remoteVolumesPerPortCount = reply.GetRemoteVolumesPerPort();
    record.settingD = reply.GetSpclCount();
}

IntercomSizeModel sizeOf(const Message::ReconfigureIntercomResult& result) {
    IntercomSizeModel size;
    size.resultCode = result.GetResultCode();
    size.ramUsage = result.GetRAMUsage();
    size.ramAvailable = result.GetRAMAvailable();
    size.flashUsage = result.GetFlashUsage();
    size.flashAvailable = result.GetFlashAvailable();
    size.currentPoolSize = result.GetCurrentPoolSize();
    size.newPoolSize = result.GetNewPoolSize();
    size.currentAllocated = result.GetCurrentAllocated();
    size.firstExtraByte = result.GetFirstExtraByte();
    size.secondExtraByte = result.GetSecondExtraByte();
    return size;
}

} // namespace

// ---- identity and structure ------------------------------------------------------------

void IntercomConfiguration::step(const Message::SingleByteRequest& reply) {
    const std::uint8_t operation = reply.GetOperation();
    if (operation != Message::SingleByteRequest::IDRequest && operation != Message::SingleByteRequest::NewIDRequest) {
        return;
    }
    const std::uint8_t deviceType = reply.GetFrameType();
    capabilities_.SetIdentity(reply.GetIdentificationFlag12() ? 1 : 0, deviceType);
    if (operation != Message::SingleByteRequest::NewIDRequest) return;

    frameCards_.applyConfiguration(reply);
    Matrix(0).applyFunctionCounts(reply);
    const IdentityValues values = locked([&] {
        takeIdentity(identity_, reply);
        // Kept for a collection of the live configuration; the change
        // record does not carry them.
        Model::IntercomConfigurationModel& stored = modelSet_.configuration;
        stored.settingA = extraValueOrZero(reply, 1);
        stored.settingB = extraValueOrZero(reply, 2);
        stored.settingAD = extraValueOrZero(reply, 3);
        stored.settingAG = extraValueOrZero(reply, 4);
        return identity_;
    });

    Model::IntercomConfigurationModel record;
    const std::string name = reply.GetIntercomName();
    if (values.alphaSize == static_cast<std::uint8_t>(Model::AlphaSize::Size4) && !name.empty()) {
        record.names[values.alphaSize] = name;
    }
    record.deviceType = deviceType;
    record.deviceTypeText = Model::intercomTypeName(deviceType);
    setCounts(record, reply, values);
    record.frameTable.frameTableValue = reply.GetGroup11Value();
    record.frameTable.frameCount = reply.GetFrameCount();
    record.frameTable.frames = frameCards_.frameModels();
    record.alphaSize = values.alphaSize;
    setOptionFlags(record, values.optionWord);
    record.keyLabelsActive = IsKeyLabelsActive();
    record.remoteVolumesActive = IsRemoteVolumeActive();
    ConfigurationChanged.Emit(&record);
}

void IntercomConfiguration::step(const Message::ReconfigureIntercomRev3& m) {
    IntercomSizeModel size = sizeOf(m.GetResult());
    IntercomSizeChanged.Emit(&size);
}

void IntercomConfiguration::step(const Message::ReconfigureIntercomRev4& m) {
    IntercomSizeModel size = sizeOf(m.GetResult());
    IntercomSizeChanged.Emit(&size);
}

// ---- matrix name, priority ranges, colours, volume table -----------------------------------

void IntercomConfiguration::step(const Message::AlphaRequest& m) {
    if (m.GetMatrixIndex() == 0 && m.GetFunctionType() == Type::MatrixName && m.GetRangeStart() == 0) {
        Model::IntercomConfigurationModel record;
        const bool changed = locked([&] {
            const bool countChanged = identity_.matrixNameCount != m.GetAvailableCount();
            identity_.matrixNameCount = m.GetAvailableCount();
            const auto& alphas = m.GetAlphas();
            const bool nameSet = identity_.name.empty() && m.GetAlphaSize() == identity_.alphaSize && !alphas.empty();
            if (nameSet) {
                identity_.name = alphas.front().GetAlpha();
                record.names[identity_.alphaSize] = identity_.name;
            }
            return countChanged || nameSet;
        });
        if (changed) ConfigurationChanged.Emit(&record);
    }
    Matrix(m.GetMatrixIndex()).applyAlphas(m);
}

void IntercomConfiguration::step(const Message::PriorityRangeRequest& m) {
    const auto first = m.GetFirstRange();
    const auto second = m.GetSecondRange();
    const auto third = m.GetThirdRange();
    // A range is kept as one word: its maximum (last) high, its minimum (first) low.
    const auto word = [](const Message::PriorityRangeRequest::Range& range) {
        return static_cast<std::uint16_t>((range.second << 8) | range.first);
    };
    locked([&] {
        identity_.priorityRange1 = word(first);
        identity_.priorityRange2 = word(second);
        identity_.priorityRange3 = word(third);
    });
    Model::IntercomConfigurationModel record;
    record.priorityRange1Minimum = first.first;
    record.priorityRange1Maximum = first.second;
    record.priorityRange2Minimum = second.first;
    record.priorityRange2Maximum = second.second;
    record.priorityRange3Minimum = third.first;
    record.priorityRange3Maximum = third.second;
    ConfigurationChanged.Emit(&record);
}

void IntercomConfiguration::step(const Message::SystemColorRequest& m) {
    Model::IntercomConfigurationModel record;
    for (std::uint16_t index = 0; index < record.systemColor.size(); ++index) {
        const auto found = m.GetColors().find(index);
        if (found != m.GetColors().end()) record.systemColor[index] = found->second;
    }
    ConfigurationChanged.Emit(&record);
}

void IntercomConfiguration::step(const Message::VolumeTableRequest& m) {
    Model::IntercomConfigurationModel record;
    for (const auto& entry : m.GetEntries()) record.volumeTables[entry.GetIndex()] = entry.GetLabel();
    ConfigurationChanged.Emit(&record);
}

// ---- controllers, frames and machines ----------------------------------------------------

void IntercomConfiguration::step(const Message::IPParametersRequest& reply, std::uint32_t frameAddress) {
    const auto& primary = reply.GetFirstAdapter();
    const auto& secondary = reply.GetSecondAdapter();
    std::optional<std::uint32_t> partner;
    const Message::IPParametersRequestAdapter* frameController = nullptr;
    if (primary.GetAddress() != frameAddress) {
        partner = reply.HasFirstAdapter() ? primary.GetAddress() : 0;
        if (reply.HasSecondAdapter()) frameController = &secondary;
    } else if (secondary.GetAddress() != frameAddress) {
        partner = secondary.GetAddress();
        if (reply.HasFirstAdapter()) frameController = &primary;
    } else if (frameAddress != 0) {
        partner = primary.GetAddress();
        frameController = &primary;
    }

    Model::IntercomConfigurationModel record;
    if (frameController) {
        Model::FrameModel frame(0);
        frame.ipAddress = frameAddress;
        frame.macAddress = frameController->GetMACAddress();
        record.frameTable.frames.push_back(frame);
    }
    if (partner) record.partnerAddress = *partner;
    locked([&] {
        identity_.frameAddress = frameAddress;
        if (partner) identity_.partnerAddress = partner;
    });
    if (partner || frameController) ConfigurationChanged.Emit(&record);
}

void IntercomConfiguration::step(const Message::FrameMappingRequest& m) {
    const bool redundancy = capabilities_.SupportsRedundancy();
    frameCards_.applyFrameMapping(m, redundancy);

    Model::FrameTableModel record;
    const std::uint16_t flags = m.GetMappingWord();
    if (redundancy) {
        switch (flags & 0x03) {
        case 0: record.redundancyMode = 0; break;
        case 1: record.redundancyMode = 2; break;
        case 3: record.redundancyMode = 1; break;
        default: break; // 2 names no mode
        }
        record.redundancyFailure = bit(flags, 2) ? 1 : 0;
    }
    if (capabilities_.IsBraskBehindNat()) record.braskFrameBehindNat = bit(flags, 3);
    for (std::size_t index = 0; index < m.GetEntryCount(); ++index) {
        const Message::FrameMappingEntry* entry = m.GetEntry(index);
        const auto frameIndex = static_cast<std::uint8_t>(index);
        Model::FrameModel& frame = record.frames.emplace_back(frameIndex);
        frame.macAddress = entry->GetController(0).GetMacAddress();
        frame.ipAddress = entry->GetController(0).GetAddressValue();
        frame.mappingValue = entry->GetFrameByte();
        if (redundancy) {
            Model::RedundantFrameModel& partner = record.redundantFrames.emplace_back(frameIndex);
            partner.macAddress = entry->GetController(1).GetMacAddress();
            partner.ipAddress = entry->GetController(1).GetAddressValue();
            partner.guardBitmap = entry->GetPartnerByte();
        }
    }
    FrameTableChanged.Emit(&record);
}

void IntercomConfiguration::step(const Message::FrameMappingSet& m) {
    Model::FrameTableModel record;
    record.redundancyValue = m.GetResult();
    FrameTableChanged.Emit(&record);
}

void IntercomConfiguration::step(const Message::MachineStatusRequest& m) {
    const auto online = [](std::uint8_t status) { return Message::statusHighBit(status); };
    switch (m.GetMachineType()) {
    case kPortMachines: {
        const std::uint32_t ports = Identity().structureValue1;
        for (const auto& [port, status] : m.GetStatuses()) {
            requireBelow(port, ports, "port");
            Model::PortModel record(port);
            record.online = online(status);
            PortChanged.Emit(port, &record);
        }
        break;
    }
    case kRedundantFrameMachines: {
        Model::FrameTableModel record;
        for (const auto& [frame, status] : m.GetStatuses()) {
            requireBelow(frame, kFrameIndexes, "frame");
            record.redundantFrames.emplace_back(static_cast<std::uint8_t>(frame)).online = online(status) != 0;
        }
        FrameTableChanged.Emit(&record);
        break;
    }
    default: break;
    }
}

void IntercomConfiguration::step(const Message::MachineVersionRequest& m) {
    const std::uint16_t machine = m.GetFunctionIndex();
    switch (m.GetMachineType()) {
    case kFrameMachines: {
        requireBelow(machine, kFrameIndexes, "frame");
        Model::FrameTableModel record;
        record.frames.emplace_back(static_cast<std::uint8_t>(machine)).versionText = m.GetVersion();
        FrameTableChanged.Emit(&record);
        break;
    }
    case kPortMachines: {
        requirePort(machine);
        Model::PortModel record(machine);
        record.firmwareVersion = m.GetVersion();
        PortChanged.Emit(machine, &record);
        break;
    }
    default: break;
    }
}

void IntercomConfiguration::step(const Message::BraskVersionInspect& m) {
    Model::FrameTableModel record;
    record.frames.emplace_back(m.GetFrameIndex()).versions = m.GetVersions();
    FrameTableChanged.Emit(&record);
}

void IntercomConfiguration::step(const Message::PortAllocationRequest& m) { frameCards_.applyPortAllocation(m); }

} // namespace ArdoComm
