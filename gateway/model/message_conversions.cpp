/*
 * Turns the optional-valued records of the frame side into the desktop's API records and back.
 * Towards the desktop, a setting the model does not hold is skipped, so the API record keeps what
 * it had. Towards the frame, the desktop's numbers are range-checked before they are narrowed,
 * with two policies: a key level replaces a value that does not fit, while a port record is
 * refused as a whole. Two constant tables of member pointers pair model fields with API accessors,
 * and the settings table serves both directions. toPortData and toPortModel build on the settings
 * conversions and add the keypanels.
 */
#include "gateway/model/message_conversions.h"

#include "gateway/comm/endpoint.h"
#include "gateway/model/keypanel_model_table.h"
#include "protocol/model/keypanel_types.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ArdoVizedo::Model {

namespace Data = QuenbyMessages::Data;
using Tessel::Model::OptionalValue;
using Tessel::Model::PortModel;

namespace {

/// The value when it fits the field; else the field's "none" (all ones).
template <class Field>
Field narrowOrNone(int value) {
    // For a byte field 254 stays 254, while -1 and 300 both become 255. A real 255 therefore
    // cannot be told from "none".
    if (value < 0 || value > std::numeric_limits<Field>::max()) return std::numeric_limits<Field>::max();
    return static_cast<Field>(value);
}

// The setter is not called for an unset flag, so the key keeps its initial state instead of being
// told "false". Any nonzero byte counts as true.
void copyFlag(const OptionalValue<std::uint8_t>& flag, void (Data::Key::*set)(bool), Data::Key& key) {
    if (flag.isSet()) (key.*set)(flag.value() != 0);
}

// Only the values are kept, in the order the map iterates. Gains for destinations 0 and 3 come out
// at list positions 0 and 1.
template <class Map>
std::vector<int> gainsInKeyOrder(const Map& gains) {
    std::vector<int> values;
    values.reserve(gains.size());
    for (const auto& [destination, gain] : gains) values.push_back(gain);
    return values;
}

// The one-byte settings the desktop sees as enabled flags, in the port record's order.
struct SettingFlag {
    OptionalValue<std::uint8_t> PortModel::*field;
    void (Data::Port::*set)(const Data::EnabledFlag&);
    const std::optional<Data::EnabledFlag>& (Data::Port::*get)() const;
};

// fillPortData uses field and set of a row, toPortSettingsModel uses field and get. Both accessors
// of a row must name the same API property, or a setting would come back under another one. A new
// one-byte setting needs just a row here.
constexpr SettingFlag kSettingFlags[] = {
    {&PortModel::setupPageRestrict, &Data::Port::SetSetupPageRestrict, &Data::Port::GetSetupPageRestrict},
    {&PortModel::toneEnabled, &Data::Port::SetToneEnabled, &Data::Port::GetToneEnabled},
    {&PortModel::keypanelPrivacy, &Data::Port::SetKeyPanelPrivacy, &Data::Port::GetKeyPanelPrivacy},
    {&PortModel::portIsTIF, &Data::Port::SetPortIsTif, &Data::Port::GetPortIsTif},
    {&PortModel::tifDialOutRestrict, &Data::Port::SetTifDialOutRestrict, &Data::Port::GetTifDialOutRestrict},
    {&PortModel::keyLabels, &Data::Port::SetKeyLabels, &Data::Port::GetKeyLabels},
    {&PortModel::doNotInterrupt, &Data::Port::SetDoNotInterrupt, &Data::Port::GetDoNotInterrupt},
    {&PortModel::priorityCallMinimumVolumeEnabled, &Data::Port::SetPriorityCallVolume,
     &Data::Port::GetPriorityCallVolume},
    {&PortModel::keypanelMirroring, &Data::Port::SetKeyPanelMirroring, &Data::Port::GetKeyPanelMirroring},
    {&PortModel::remoteVolumeEnable, &Data::Port::SetRemoteAssignmentGains, &Data::Port::GetRemoteAssignmentGains},
    {&PortModel::toneStatus, &Data::Port::SetTestTone, &Data::Port::GetTestTone},
};

// The configured and the detected type of a keypanel with the fields that describe each.
struct PanelTypeFields {
    OptionalValue<std::uint16_t> Tessel::Model::KeypanelModel::*type;
    void (Data::KeyPanelInfo::*setType)(const int&);
    void (Data::KeyPanelInfo::*setText)(const std::string&);
    void (Data::KeyPanelInfo::*setUsage)(const int&);
    void (Data::KeyPanelInfo::*setSoftware)(const bool&);
    void (Data::KeyPanelInfo::*setHide)(const bool&);
    void (Data::KeyPanelInfo::*setRightAlignment)(const bool&);
};

// toKeyPanelInfo runs the same lookup once per row. The setters of the detected type are the ones
// named "Reported", except for its code and text.
constexpr PanelTypeFields kPanelTypeFields[] = {
    {&Tessel::Model::KeypanelModel::configuredType, &Data::KeyPanelInfo::SetConfiguredKeypanelType,
     &Data::KeyPanelInfo::SetConfiguredKeypanelTypeText, &Data::KeyPanelInfo::SetConfiguredUsage,
     &Data::KeyPanelInfo::SetConfiguredSoftware, &Data::KeyPanelInfo::SetConfiguredHide,
     &Data::KeyPanelInfo::SetConfiguredRightAlignment},
    {&Tessel::Model::KeypanelModel::detectedType, &Data::KeyPanelInfo::SetDetectedKeypanelType,
     &Data::KeyPanelInfo::SetDetectedKeypanelTypeText, &Data::KeyPanelInfo::SetReportedUsage,
     &Data::KeyPanelInfo::SetReportedSoftware, &Data::KeyPanelInfo::SetReportedHide,
     &Data::KeyPanelInfo::SetReportedRightAlignment},
};

/// Fits the value into the field; none when it lies outside.
template <class Field>
std::optional<Field> fitted(int value) {
    // in_range compares by value across signedness, so -1 is refused for an unsigned 32-bit field,
    // where a plain cast would give 4294967295.
    if (!std::in_range<Field>(value)) return std::nullopt;
    return static_cast<Field>(value);
}

/// A list of gains as a map from list position to gain; none when a gain
/// does not fit a byte.
std::optional<Tessel::Model::IndexMap<std::uint16_t, std::uint8_t>> gainMap(const std::vector<int>& gains) {
    // Positions become 16-bit keys 0 to 65535, so 65536 gains is the most that fits. With one
    // more, the last position would wrap to 0 and try_emplace would drop that gain silently.
    if (gains.size() > std::numeric_limits<std::uint16_t>::max() + std::size_t{1}) return std::nullopt;
    Tessel::Model::IndexMap<std::uint16_t, std::uint8_t> map;
    for (std::size_t position = 0; position < gains.size(); ++position) {
        const auto gain = fitted<std::uint8_t>(gains[position]);
        // One bad gain refuses the whole list. Skipping it would leave a gap in the positions that
        // the caller could not notice.
        if (!gain) return std::nullopt;
        map.try_emplace(static_cast<std::uint16_t>(position), *gain);
    }
    // An empty list gives an empty map, which the callers must keep apart from none, the sign of a
    // failure.
    return map;
}

} // namespace

// Levels are split by direction: 0 goes to talk and any other value to listen, each list keeping
// the order of key.levels. The level's own number travels with it, so a gap in the numbering
// survives the split.
Data::Key toKeyData(std::uint8_t keyIndex, const Tessel::Model::KeyModel& key) {
    Data::Key data(keyIndex);
    std::vector<Data::KeyAssignment> talk;
    std::vector<Data::KeyAssignment> listen;
    for (const auto& level : key.levels) {
        (level.direction == 0 ? talk : listen)
            .emplace_back(level.level, level.matrixIndex, level.functionType, level.functionIndex);
    }
    // Both lists are set even when empty, unlike the flags and the label, which are passed on only
    // when set.
    data.SetTxAssignments(talk);
    data.SetRxAssignments(listen);
    copyFlag(key.talkLatchDisabled, &Data::Key::SetTxLatchDisabled, data);
    copyFlag(key.listenLatchDisabled, &Data::Key::SetRxLatchDisabled, data);
    copyFlag(key.talkRestricted, &Data::Key::SetTxKeyRestricted, data);
    copyFlag(key.listenRestricted, &Data::Key::SetRxKeyRestricted, data);
    if (key.label.isSet()) data.SetLabel(key.label.value());
    return data;
}

// An assignment with level -1 and resource index 70000 gives level 255 and function index 65535; a
// bare cast would have made the index 4464, which could name a different function. The direction
// is stored as the caller gives it.
Tessel::Model::KeyLevelRecord toKeyLevelRecord(std::uint32_t direction, const Data::KeyAssignment& assignment) {
    Tessel::Model::KeyLevelRecord record(direction, narrowOrNone<std::uint8_t>(assignment.GetLevelIndex()));
    record.matrixIndex = narrowOrNone<std::uint8_t>(assignment.GetMatrixIndex());
    record.functionType = narrowOrNone<std::uint8_t>(assignment.GetResourceType());
    record.functionIndex = narrowOrNone<std::uint16_t>(assignment.GetResourceIndex());
    return record;
}

void fillPortData(Data::Port& data, const PortModel& port) {
    // Each value is tested on its own, so a partly filled port record updates just the settings it
    // holds.
    if (port.localLogicSetA.isSet()) data.SetGpioInputStatuses(port.localLogicSetA.value());
    if (port.localLogicSetB.isSet()) data.SetGpioOutputStatuses(port.localLogicSetB.value());
    if (port.displayOptions.isSet()) data.SetDefaultViewMode(static_cast<int>(port.displayOptions.value()));
    for (const auto& flag : kSettingFlags) {
        const auto& setting = port.*flag.field;
        // The first argument is true for each setting the model holds; the setting itself goes
        // into the second, where any nonzero byte counts as on.
        if (setting.isSet()) (data.*flag.set)(Data::EnabledFlag(true, setting.value() != 0));
    }
    if (port.priorityCallMinimumVolume.isSet()) data.SetPriorityCallVolumeGain(port.priorityCallMinimumVolume.value());
    if (port.crossPointGains.isSet()) data.SetCrossPointGains(gainsInKeyOrder(port.crossPointGains.value()));
    if (port.partyLineGains.isSet()) data.SetPartyLineGains(gainsInKeyOrder(port.partyLineGains.value()));
    if (port.online.isSet()) data.SetOnline(port.online.value() != 0);
    if (port.firmwareVersion.isSet()) data.SetFirmwareVersion(port.firmwareVersion.value());
}

// Fills a fresh model step by step and returns none at the first value that does not fit, so a
// caller never gets a partly converted port. Settings the desktop left out stay unset in the
// model, apart from the two gain maps, which are assigned in every case.
std::optional<PortModel> toPortSettingsModel(const Data::Port& data) {
    const auto portIndex = fitted<std::uint16_t>(data.GetPortIndex());
    if (!portIndex) return std::nullopt;
    PortModel model(*portIndex);
    // The frame counts a port's GPIO states in one byte.
    constexpr std::size_t maxStates = std::numeric_limits<std::uint8_t>::max();
    const auto& inputs = data.GetGpioInputStatuses();
    const auto& outputs = data.GetGpioOutputStatuses();
    // 255 states pass and 256 are refused, because the count itself would no longer fit its byte.
    if (inputs.size() > maxStates || outputs.size() > maxStates) return std::nullopt;
    // An empty list leaves the field untouched, so it does not stand for a change to zero states.
    if (!inputs.empty()) model.localLogicSetA = inputs;
    if (!outputs.empty()) model.localLogicSetB = outputs;
    auto crossPoints = gainMap(data.GetCrossPointGains());
    auto partyLines = gainMap(data.GetPartyLineGains());
    // Both lists are checked before either is moved into the model, since the moves dereference
    // them.
    if (!crossPoints || !partyLines) return std::nullopt;
    model.crossPointGains = std::move(*crossPoints);
    model.partyLineGains = std::move(*partyLines);
    if (const auto& view = data.GetDefaultViewMode()) {
        const auto mode = fitted<std::uint32_t>(*view);
        if (!mode) return std::nullopt;
        model.displayOptions = *mode;
    }
    for (const auto& flag : kSettingFlags) {
        // Two levels of absence meet here: a missing flag leaves the model field unset, while a
        // present one is written as 1 or 0 from its "isSet" alone.
        if (const auto& setting = (data.*flag.get)()) model.*flag.field = setting->GetIsSet() ? 1 : 0;
    }
    if (const auto& gain = data.GetPriorityCallVolumeGain()) {
        const auto volume = fitted<std::uint8_t>(*gain);
        if (!volume) return std::nullopt;
        model.priorityCallMinimumVolume = *volume;
    }
    return model;
}

// Starts from the settings model, so whatever that conversion refuses is refused here too, before
// a keypanel is looked at.
std::optional<PortModel> toPortModel(const Data::Port& data) {
    auto model = toPortSettingsModel(data);
    if (!model) return std::nullopt;
    for (const auto& info : data.GetKeyPanelInfo()) {
        const auto slot = fitted<std::uint8_t>(info.GetKeypanelIndex());
        const auto page = info.GetSetupPageIndex();
        const auto& type = info.GetConfiguredKeypanelType();
        // A none here can mean that the page is absent or that it does not fit a byte. The test
        // below tells the two apart by looking at the original value again: an absent page is
        // accepted, a page of 300 refuses the whole port. The configured type is treated alike.
        const auto setupPage = page ? fitted<std::uint8_t>(*page) : std::nullopt;
        const auto configuredType = type ? fitted<std::uint16_t>(*type) : std::nullopt;
        if (!slot || (page && !setupPage) || (type && !configuredType)) return std::nullopt;
        Tessel::Model::KeypanelModel keypanel;
        // The record's first field is the keypanel's setup page.
        if (setupPage) keypanel.software = *setupPage;
        if (configuredType) keypanel.configuredType = *configuredType;
        model->keypanels.emplace(*slot, keypanel); // the first entry of a keypanel wins
    }
    return model;
}

std::unique_ptr<Data::Port> toPortData(const PortModel& port) {
    auto data = std::make_unique<Data::Port>(port.portIndex());
    fillPortData(*data, port);
    std::vector<Data::KeyPanelInfo> keypanels;
    keypanels.reserve(port.keypanels.size());
    // The list follows the map's order and each record carries its keypanel index, so gaps between
    // the indices are preserved.
    for (const auto& [index, keypanel] : port.keypanels) keypanels.push_back(toKeyPanelInfo(index, keypanel));
    data->SetKeyPanelInfo(keypanels);
    return data;
}

Data::KeyPanelInfo toKeyPanelInfo(std::uint8_t keypanelIndex, const Tessel::Model::KeypanelModel& keypanel) {
    Data::KeyPanelInfo info(keypanelIndex);
    // The record's first field is the keypanel's setup page.
    if (keypanel.software.isSet()) info.SetSetupPageIndex(keypanel.software.value());
    for (const auto& fields : kPanelTypeFields) {
        const auto& type = keypanel.*fields.type;
        if (!type.isSet()) continue;
        // A code without a row gets the row of code 0. The record then carries the reported code
        // itself together with the text "Unknown" and that row's flags.
        const KeypanelModelInfo& row = findKeypanelModel(type.value());
        (info.*fields.setType)(type.value());
        (info.*fields.setText)(std::string(row.name));
        (info.*fields.setUsage)(row.usage());
        (info.*fields.setSoftware)(row.isSoftware());
        (info.*fields.setHide)(row.isHidden());
        (info.*fields.setRightAlignment)(row.isRightAligned());
    }
    return info;
}

// With a keypanel but neither type set, the result still names the port and keypanel and carries
// the activities, but no alpha length or key range.
std::unique_ptr<Data::KeyActivityInfo> toKeyActivityInfo(std::uint16_t portIndex, std::uint8_t keypanelIndex,
                                                         const Tessel::Model::KeypanelModel* keypanel,
                                                         const KeyActivities& activities) {
    if (keypanel == nullptr) return nullptr;
    auto info = std::make_unique<Data::KeyActivityInfo>(portIndex, keypanelIndex);
    if (keypanel->configuredType.isSet() || keypanel->detectedType.isSet()) {
        // Configured types 0 and 1 stand for no panel of a known kind: the detected one tells.
        const std::uint16_t configured = keypanel->configuredType.value();
        // Configured 1 with detected 40 looks up 40; configured 2 is used whatever was detected.
        const std::uint16_t type = configured <= 1 ? keypanel->detectedType.value() : configured;
        const KeypanelModelInfo& row = findKeypanelModel(type);
        // The alpha length is computed from the type code, not taken from the row. For a code
        // without a row, the key count and first key are those of code 0, while the alpha length
        // still depends on the code itself.
        info->SetAlphaLength(static_cast<int>(Tessel::Model::keypanelAlphaSize(type)));
        info->SetKeyCount(row.keyCount);
        info->SetDisplayedStartingKeyIndex(row.displayedStartingKeyIndex);
    }
    // Without activities the list is left unset rather than set to an empty one.
    if (!activities.empty()) {
        std::vector<Data::KeyActivityEntry> entries;
        entries.reserve(activities.size());
        for (const auto& [keyIndex, active] : activities) {
            // The reference is used only until the next emplace_back, and the reserve above keeps
            // the entries from moving meanwhile.
            Data::KeyActivityEntry& entry = entries.emplace_back(keyIndex);
            entry.SetIsTalkActive(active.first);
            entry.SetIsListenActive(active.second);
        }
        info->SetKeyActivity(entries);
    }
    return info;
}

// Copies just the fields the discovery answer held, so a sparse answer gives a device with the
// others left unset. The two addresses are turned into text through a v4 endpoint; the other
// values pass through as they are.
Data::DetectedDevice toDetectedDevice(const ArdoComm::FrameDiscoveryData& answer) {
    Data::DetectedDevice device;
    if (answer.ipAddress.isSet()) device.SetIpAddress(ArdoComm::Endpoint::v4(answer.ipAddress.value()).addressText());
    if (answer.deviceType.isSet()) device.SetDeviceType(answer.deviceType.value());
    if (answer.isActive.isSet()) device.SetIsActive(answer.isActive.value());
    if (answer.maxSessions.isSet()) device.SetMaxSessions(answer.maxSessions.value());
    if (answer.availableSessions.isSet()) device.SetAvailableSessions(answer.availableSessions.value());
    if (answer.ipPartner.isSet()) device.SetIpPartner(ArdoComm::Endpoint::v4(answer.ipPartner.value()).addressText());
    if (answer.name.isSet()) device.SetName(answer.name.value());
    if (answer.description.isSet()) device.SetDescription(answer.description.value());
    if (answer.frameId.isSet()) device.SetFrameId(answer.frameId.value());
    if (answer.frameCount.isSet()) device.SetFrameCount(answer.frameCount.value());
    return device;
}

} // namespace ArdoVizedo::Model
