// The conversions of the configuration unit between the frame's structure
// record (sizes, options, flags, frame table) and the API's records.

#include <array>
#include <string>
#include <string_view>

#include "api/configuration_messages.h"
#include "gateway/comm/configuration_records.h"
#include "gateway/comm/endpoint.h"
#include "gateway/model/resource_limits.h"
#include "gateway/sessions/configuration_handler.h"
#include "gateway/sessions/ipv4_text.h"
#include "protocol/model/configuration_record.h"

namespace ArdoVizedo {

namespace {

using QuenbyMessages::Data::FrameMapping;
using QuenbyMessages::Data::IntercomConfigurationData;
using QuenbyMessages::Data::IntercomOptions;
using QuenbyMessages::Data::ResourceCounts;
using Structure = Tessel::Model::IntercomConfigurationModel;
using Count = Tessel::Model::OptionalU16 Structure::*;
using Flag = Tessel::Model::OptionalFlag Structure::*;

// Frames and redundant frames are numbered by an 8-bit index.
constexpr std::size_t kMaxFrames = 256;
constexpr std::uint16_t kGpiBlock = 16;

struct CountField {
    std::optional<int> (ResourceCounts::*get)() const;
    void (ResourceCounts::*set)(int);
    Count field;
    std::uint8_t limitType; // the function type whose maximum bounds the count
    bool inBlocksOf16;
};

constexpr std::array<CountField, 13> kCounts{{
    {&ResourceCounts::GetPartyLineCount, &ResourceCounts::SetPartyLineCount, &Structure::partyLineCount, 1, false},
    {&ResourceCounts::GetIfbCount, &ResourceCounts::SetIfbCount, &Structure::ifbCount, 2, false},
    {&ResourceCounts::GetIfbSpecialListCount, &ResourceCounts::SetIfbSpecialListCount, &Structure::ifbSpecialListCount,
     14, false},
    {&ResourceCounts::GetSpecialListCount, &ResourceCounts::SetSpecialListCount, &Structure::specialListCount, 3,
     false},
    {&ResourceCounts::GetGpiOutputCount, &ResourceCounts::SetGpiOutputCount, &Structure::gpiOutputCount, 4, true},
    {&ResourceCounts::GetIsoCount, &ResourceCounts::SetIsoCount, &Structure::isoCount, 5, false},
    {&ResourceCounts::GetAssignmentGroupCount, &ResourceCounts::SetAssignmentGroupCount,
     &Structure::assignmentGroupCount, 13, false},
    {&ResourceCounts::GetUplResourceCount, &ResourceCounts::SetUplResourceCount, &Structure::uplResourceCount, 9,
     false},
    {&ResourceCounts::GetUplStatementCount, &ResourceCounts::SetUplStatementCount, &Structure::uplStatementCount, 42,
     false},
    {&ResourceCounts::GetAutoDialCount, &ResourceCounts::SetAutoDialCount, &Structure::autoDialCount, 12, false},
    {&ResourceCounts::GetGpiInputCount, &ResourceCounts::SetGpiInputCount, &Structure::gpiInputCount, 33, true},
    {&ResourceCounts::GetInterpanelDimCount, &ResourceCounts::SetInterpanelDimCount, &Structure::interpanelDimCount, 32,
     false},
    {&ResourceCounts::GetTramsel5032Count, &ResourceCounts::SetTramsel5032Count, &Structure::tramsel5032Count, 66,
     false},
}};

struct OptionField {
    QuenbyMessages::HeldOptional<int> (IntercomOptions::*get)() const;
    void (IntercomOptions::*set)(const int&);
    Count field;
    int low;
    int high; // the valid range of a change
};

constexpr std::array<OptionField, 7> kOptions{{
    {&IntercomOptions::GetSetupPagesPerPort, &IntercomOptions::SetSetupPagesPerPort, &Structure::setupPagesPerPort, 4,
     15},
    {&IntercomOptions::GetTalkLevels, &IntercomOptions::SetTalkLevels, &Structure::talkLevelCount, 2, 4},
    {&IntercomOptions::GetMaximumIfbPriority, &IntercomOptions::SetMaximumIfbPriority,
     &Structure::priorityRange1Maximum, 1, 8},
    {&IntercomOptions::GetPanelsWithKeyLabels, &IntercomOptions::SetPanelsWithKeyLabels,
     &Structure::panelsWithKeyLabelsCount, 0, 1024},
    {&IntercomOptions::GetKeyLabelsPerPanel, &IntercomOptions::SetKeyLabelsPerPanel, &Structure::keyLabelsPerPanelCount,
     0, 64},
    {&IntercomOptions::GetPanelsWithGains, &IntercomOptions::SetPanelsWithGains, &Structure::panelsWithGainsCount, 0,
     1024},
    {&IntercomOptions::GetRemoteVolumesPerPort, &IntercomOptions::SetRemoteVolumesPerPort,
     &Structure::remoteVolumesPerPortCount, 0, 128},
}};

struct SwitchField {
    QuenbyMessages::HeldOptional<bool> (IntercomOptions::*get)() const;
    void (IntercomOptions::*set)(const bool&);
    Flag field;
};

constexpr std::array<SwitchField, 8> kSwitches{{
    {&IntercomOptions::GetUseInputAlphas, &IntercomOptions::SetUseInputAlphas, &Structure::useInputAlphas},
    {&IntercomOptions::GetAutoListenFunctionsPickUpAllTalkLevels,
     &IntercomOptions::SetAutoListenFunctionsPickUpAllTalkLevels, &Structure::autoListenFunctionsPickUpAllTalkLevels},
    {&IntercomOptions::GetAlwaysStackCallersInCallWaitingWindow,
     &IntercomOptions::SetAlwaysStackCallersInCallWaitingWindow, &Structure::alwaysStackCallersInCallWaitingWindow},
    {&IntercomOptions::GetEnableUnicodeAlphas, &IntercomOptions::SetEnableUnicodeAlphas,
     &Structure::enableUnicodeAlphas},
    {&IntercomOptions::GetForceAutonomousModeWhenNoAudioLinksUp,
     &IntercomOptions::SetForceAutonomousModeWhenNoAudioLinksUp, &Structure::forceAutonomousModeWhenNoAudioLinksUp},
    {&IntercomOptions::GetGenerateTalliesForInUseTrunkAssignments,
     &IntercomOptions::SetGenerateTalliesForInUseTrunkAssignments, &Structure::generateTalliesForInUseTrunkAssignments},
    {&IntercomOptions::GetGenerateTalliesForOffHookTIFAssignments,
     &IntercomOptions::SetGenerateTalliesForOffHookTIFAssignments, &Structure::generateTalliesForOffHookTIFAssignments},
    {&IntercomOptions::GetGenerateSnoopTallies, &IntercomOptions::SetGenerateSnoopTallies,
     &Structure::generateSnoopTallies},
}};

// Frame records: any value at all, the version texts and counters included.
bool HoldsAnyValue(const Tessel::Model::FrameModel& frame) {
    return frame.hasValues() || frame.online || frame.allocationValue;
}

template <class ApiFrame>
void WriteAddresses(ApiFrame& out, const Tessel::Model::FrameModelBase& frame) {
    if (frame.ipAddress) out.SetFrameIP(ArdoComm::Endpoint::v4(*frame.ipAddress).addressText());
    if (frame.macAddress) out.SetFrameMAC(frame.macAddress->toString());
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// "" (no address), twelve hexadecimal digits or "12:34:56:78:90:ab".
std::optional<Tessel::Model::MACAddress> ParseMacText(std::string_view text) {
    const bool separated = text.size() == 17;
    if (!text.empty() && text.size() != 12 && !separated) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool separator = separated && i % 3 == 2;
        if (separator ? text[i] != ':' : !IsHexDigit(text[i])) return std::nullopt;
    }
    return Tessel::Model::MACAddress(text);
}

// "" is no address (0); any other text must be a dotted IPv4 address.
std::optional<std::uint32_t> ParseAddressText(const std::string& text) {
    if (text.empty()) return 0u;
    return NetworkUtilities::TryParseIPv4(text);
}

template <class ApiFrame>
bool ReadAddresses(const ApiFrame& in, Tessel::Model::FrameModelBase& frame) {
    if (const auto ip = in.GetFrameIP()) {
        const auto address = ParseAddressText(*ip);
        if (!address) return false;
        frame.ipAddress = *address;
    }
    if (const auto mac = in.GetFrameMAC()) {
        const auto address = ParseMacText(*mac);
        if (!address) return false;
        frame.macAddress = *address;
    }
    return true;
}

} // namespace

std::optional<FrameMapping> ConfigurationHandler::ToFrameMapping(const Tessel::Model::FrameTableModel& table) {
    FrameMapping mapping;
    bool any = false;
    for (const auto& frame : table.frames) {
        if (!HoldsAnyValue(frame)) continue;
        QuenbyMessages::Data::Frame out(static_cast<int>(frame.frameIndex()));
        WriteAddresses(out, frame);
        if (frame.portCount) out.SetPortCount(*frame.portCount);
        if (frame.frameSetting) out.SetType(*frame.frameSetting);
        if (frame.lastCloudFrame) out.SetIsCloud(*frame.lastCloudFrame != 0);
        mapping.GetFrames().push_back(std::move(out));
        any = true;
    }
    for (const auto& frame : table.redundantFrames) {
        QuenbyMessages::Data::RedundancyFrame out(frame.frameIndex());
        WriteAddresses(out, frame);
        if (frame.guardBitmap) out.SetGuardBitmap(*frame.guardBitmap);
        std::vector<QuenbyMessages::Data::FrameMappingWarning> warnings;
        for (const auto& entry : frame.warnings) {
            QuenbyMessages::Data::FrameMappingWarning warning;
            warning.SetWarningCode(entry.warningCode);
            if (entry.frameIndex) warning.SetFrameIndex(*entry.frameIndex);
            warnings.push_back(warning);
        }
        out.SetFrameMappingWarnings(warnings);
        mapping.GetRedundancyFrames().push_back(std::move(out));
        any = true;
    }
    if (table.redundancyMode.isSet()) mapping.SetRedundancy(table.redundancyMode.value());
    if (table.redundancyFailure.isSet()) mapping.SetRedundancyFailover(table.redundancyFailure.value());
    if (table.braskFrameBehindNat.isSet()) mapping.SetIsBehindNat(table.braskFrameBehindNat.value());
    if (table.frameTableValue.isSet()) mapping.SetFrameIndex(table.frameTableValue.value());
    any = any || table.redundancyMode.isSet() || table.redundancyFailure.isSet() || table.braskFrameBehindNat.isSet() ||
          table.frameTableValue.isSet();
    if (!any) return std::nullopt;
    return mapping;
}

bool ConfigurationHandler::FromFrameMapping(const FrameMapping& mapping, Tessel::Model::FrameTableModel& table) {
    const auto& frames = mapping.GetFrames();
    const auto& partners = mapping.GetRedundancyFrames();
    if (frames.size() > kMaxFrames || partners.size() > kMaxFrames) return false;
    if (!frames.empty()) table.frameCount = static_cast<std::uint16_t>(frames.size());
    for (const auto& in : frames) {
        const auto index = Narrow<std::uint8_t>(in.GetFrameIndex());
        if (!index) return false;
        Tessel::Model::FrameModel frame(*index);
        if (!ReadAddresses(in, frame)) return false;
        if (const auto ports = in.GetPortCount()) {
            const auto count = Narrow<std::uint16_t>(*ports);
            if (!count) return false;
            frame.portCount = *count;
        }
        table.frames.push_back(std::move(frame));
    }
    for (const auto& in : partners) {
        const auto index = Narrow<std::uint8_t>(in.GetFrameIndex());
        if (!index) return false;
        Tessel::Model::RedundantFrameModel frame(*index);
        if (!ReadAddresses(in, frame)) return false;
        if (const auto guard = in.GetGuardBitmap()) {
            const auto bitmap = Narrow<std::uint8_t>(*guard);
            if (!bitmap) return false;
            frame.guardBitmap = *bitmap;
        }
        table.redundantFrames.push_back(std::move(frame));
    }
    if (const auto redundancy = mapping.GetRedundancy()) {
        const auto value = Narrow<std::uint8_t>(*redundancy);
        if (!value) return false;
        table.redundancyMode = *value;
    }
    if (const auto failover = mapping.GetRedundancyFailover()) {
        const auto value = Narrow<std::uint8_t>(*failover);
        if (!value) return false;
        table.redundancyFailure = *value;
    }
    if (const auto behindNat = mapping.GetIsBehindNat()) table.braskFrameBehindNat = *behindNat;
    return true;
}

std::optional<ResourceCounts> ConfigurationHandler::ToResourceCounts(const Structure& structure) {
    ResourceCounts counts;
    bool any = false;
    for (const auto& count : kCounts) {
        const auto& value = structure.*count.field;
        if (!value.isSet()) continue;
        (counts.*count.set)(value.value());
        any = true;
    }
    if (!any) return std::nullopt;
    return counts;
}

std::optional<IntercomConfigurationData> ConfigurationHandler::ToConfigurationData(const Structure& structure,
                                                                                   bool indefiniteTalliesEnabled,
                                                                                   const SizingResult* sizing) {
    IntercomConfigurationData data;
    bool any = false;
    if (auto mapping = ToFrameMapping(structure.frameTable)) {
        data.GetFrameMapping() = std::move(*mapping);
        any = true;
    }
    if (auto counts = ToResourceCounts(structure)) {
        data.SetResourceCounts(*counts);
        any = true;
    }
    if (structure.deviceType.isSet() || structure.redundantAudio.isSet() || structure.ringWiring.isSet() ||
        structure.testAudio.isSet()) {
        QuenbyMessages::Data::IntercomFlags flags;
        if (structure.deviceType.isSet()) flags.SetIntercomType(structure.deviceType.value());
        flags.SetRedundantAudio(structure.redundantAudio.isSet() && structure.redundantAudio.value());
        flags.SetRingWiring(structure.ringWiring.isSet() && structure.ringWiring.value());
        flags.SetTestAudio(structure.testAudio.isSet() && structure.testAudio.value());
        data.SetFlags(flags);
        any = true;
    }
    IntercomOptions& options = data.GetOptions();
    bool anyOption = false;
    if (structure.keypanelsPerPort.isSet() && structure.keysPerPort.isSet()) {
        options.SetKeysPerPort(int{structure.keypanelsPerPort.value()} * int{structure.keysPerPort.value()});
        anyOption = true;
    }
    for (const auto& option : kOptions) {
        const auto& value = structure.*option.field;
        if (!value.isSet()) continue;
        (options.*option.set)(int{value.value()});
        anyOption = true;
    }
    for (const auto& option : kSwitches) {
        const auto& value = structure.*option.field;
        if (!value.isSet()) continue;
        (options.*option.set)(value.value());
        anyOption = true;
    }
    if (structure.generateIndefinitePartyLineTallies.isSet()) {
        options.SetGenerateIndefinitePartyLineTallies(QuenbyMessages::Data::EnabledFlag(
            indefiniteTalliesEnabled, structure.generateIndefinitePartyLineTallies.value()));
        anyOption = true;
    }
    any = any || anyOption;
    if (sizing != nullptr) {
        using Size = ArdoComm::IntercomSizeModel;
        using Statistics = QuenbyMessages::Data::IntercomStatistics;
        const std::pair<Tessel::Model::OptionalValue<std::uint32_t> Size::*, void (Statistics::*)(int)> figures[] = {
            {&Size::ramUsage, &Statistics::SetRamUsage},
            {&Size::ramAvailable, &Statistics::SetRamAvailable},
            {&Size::flashUsage, &Statistics::SetFlashUsage},
            {&Size::flashAvailable, &Statistics::SetFlashAvailable},
            {&Size::currentPoolSize, &Statistics::SetCurrentPoolSize},
            {&Size::newPoolSize, &Statistics::SetNewPoolSize},
            {&Size::currentAllocated, &Statistics::SetCurrentAllocated},
        };
        for (const auto& [figure, set] : figures) {
            const auto& value = (*sizing).*figure;
            if (!value.isSet()) continue;
            (data.GetStatistics().*set)(static_cast<int>(value.value()));
            any = true;
        }
    }
    if (!any) return std::nullopt;
    return data;
}

std::unique_ptr<Structure> ConfigurationHandler::FromConfigurationData(const IntercomConfigurationData& data,
                                                                       std::uint16_t keysPerPage) {
    // Every value starts absent: only what the request carries is changed.
    auto structure = std::make_unique<Structure>();
    if (!FromFrameMapping(data.GetFrameMapping(), structure->frameTable)) return nullptr;
    for (const auto& count : kCounts) {
        const auto value = (data.GetResourceCounts().*count.get)();
        if (!value) continue;
        const auto narrowed = Narrow<std::uint16_t>(*value);
        if (!narrowed) return nullptr;
        structure.get()->*count.field = *narrowed;
    }
    const IntercomOptions& options = data.GetOptions();
    if (const auto keys = options.GetKeysPerPort()) {
        if (keysPerPage == 0) return nullptr; // the keys per page are not known yet
        const auto pages = Narrow<std::uint16_t>(*keys / keysPerPage);
        if (*keys < 0 || !pages) return nullptr;
        structure->keypanelsPerPort = *pages;
    }
    for (const auto& option : kOptions) {
        const auto value = (options.*option.get)();
        if (!value) continue;
        const auto narrowed = Narrow<std::uint16_t>(*value);
        if (!narrowed) return nullptr;
        structure.get()->*option.field = *narrowed;
    }
    for (const auto& option : kSwitches) {
        if (const auto value = (options.*option.get)()) structure.get()->*option.field = *value;
    }
    if (const auto tallies = options.GetGenerateIndefinitePartyLineTallies()) {
        structure->generateIndefinitePartyLineTallies = tallies->GetIsSet();
    }
    return structure;
}

bool ConfigurationHandler::CheckOptions(const Structure& structure) {
    for (const auto& option : kOptions) {
        const auto& value = structure.*option.field;
        if (value.isSet() && (value.value() < option.low || value.value() > option.high)) return false;
    }
    return true;
}

bool ConfigurationHandler::CheckResources(const Structure& structure, const Model::ResourceLimits& limits) {
    for (const auto& count : kCounts) {
        const auto& value = structure.*count.field;
        if (!value.isSet()) continue;
        if (value.value() > limits.maximumCount(count.limitType)) return false;
        if (count.inBlocksOf16 && value.value() % kGpiBlock != 0) return false;
    }
    return true;
}

} // namespace ArdoVizedo
