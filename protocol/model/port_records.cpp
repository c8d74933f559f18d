#include "protocol/model/port_records.h"

#include "protocol/model/map_lookup.h"

#include <algorithm>

namespace Tessel::Model {

bool PortAllocationSettings::hasValues() const {
    return connectionType.isSet() || allocationChannel.isSet() || allocationWord.isSet() ||
           cloudConnectionType.isSet() || reserved.isSet();
}

bool PexleyWANSettings::hasValues() const {
    return number32.isSet() || option1.isSet() || option2.isSet() || option3.isSet() || number16.isSet() ||
           text.isSet();
}

void PexleyWANSettings::merge(const PexleyWANSettings& other) {
    number32.copyIfSet(other.number32);
    option1.copyIfSet(other.option1);
    option2.copyIfSet(other.option2);
    option3.copyIfSet(other.option3);
    number16.copyIfSet(other.number16);
    updateIfSet(text, other.text);
}

bool PexleyValtrixSettings::hasValues() const {
    return text1.isSet() || number32.isSet() || option1.isSet() || number16a.isSet() || number16b.isSet() ||
           text2.isSet();
}

void PexleyValtrixSettings::merge(const PexleyValtrixSettings& other) {
    updateIfSet(text1, other.text1);
    number32.copyIfSet(other.number32);
    option1.copyIfSet(other.option1);
    number16a.copyIfSet(other.number16a);
    number16b.copyIfSet(other.number16b);
    updateIfSet(text2, other.text2);
}

bool PortModel::hasValues() const {
    if (localLogicSetA.isSet() || localLogicSetB.isSet() || crossPointGains.isSet() || !remoteAssignmentGains.empty() ||
        partyLineGains.isSet() || displayOptions.isSet())
        return true;
    const OptionalValue<std::uint8_t>* const options[] = {&setupPageRestrict,
                                                          &toneEnabled,
                                                          &keypanelPrivacy,
                                                          &portIsTIF,
                                                          &tifDialOutRestrict,
                                                          &keyLabels,
                                                          &doNotInterrupt,
                                                          &priorityCallMinimumVolumeEnabled,
                                                          &priorityCallMinimumVolume,
                                                          &keypanelMirroring,
                                                          &remoteVolumeEnable,
                                                          &toneStatus,
                                                          &inputGain,
                                                          &outputGain};
    if (std::any_of(std::begin(options), std::end(options), [](const auto* option) { return option->isSet(); }))
        return true;
    if (allocation.hasValues() || trunkPort.isSet() || online.isSet() || firmwareVersion.isSet() ||
        wanSettings.hasValues() || valtrixSettings.hasValues())
        return true;
    for (const auto& [index, keypanel] : keypanels) {
        if (keypanel.hasValues()) return true;
    }
    for (const auto& [index, page] : pages) {
        if (page.hasValues()) return true;
    }
    return false;
}

void PortModel::merge(const PortModel& other) {
    for (const auto& [index, keypanel] : other.keypanels) mapAt(keypanels, index).merge(keypanel);
    for (const auto& [index, page] : other.pages) mapAt(pages, index).merge(page);
    localLogicSetA.copyIfSet(other.localLogicSetA);
    localLogicSetB.copyIfSet(other.localLogicSetB);
    crossPointGains.copyIfSet(other.crossPointGains);
    partyLineGains.copyIfSet(other.partyLineGains);
    for (const auto& [index, gain] : other.remoteAssignmentGains) remoteAssignmentGains[index] = gain;

    displayOptions.copyIfSet(other.displayOptions);
    OptionalValue<std::uint8_t>* const own[] = {&setupPageRestrict,
                                                &toneEnabled,
                                                &keypanelPrivacy,
                                                &portIsTIF,
                                                &tifDialOutRestrict,
                                                &keyLabels,
                                                &doNotInterrupt,
                                                &priorityCallMinimumVolumeEnabled,
                                                &priorityCallMinimumVolume,
                                                &keypanelMirroring,
                                                &remoteVolumeEnable,
                                                &toneStatus,
                                                &inputGain,
                                                &outputGain,
                                                &trunkPort,
                                                &tramsel5032Table,
                                                &online};
    const OptionalValue<std::uint8_t>* const theirs[] = {&other.setupPageRestrict,
                                                         &other.toneEnabled,
                                                         &other.keypanelPrivacy,
                                                         &other.portIsTIF,
                                                         &other.tifDialOutRestrict,
                                                         &other.keyLabels,
                                                         &other.doNotInterrupt,
                                                         &other.priorityCallMinimumVolumeEnabled,
                                                         &other.priorityCallMinimumVolume,
                                                         &other.keypanelMirroring,
                                                         &other.remoteVolumeEnable,
                                                         &other.toneStatus,
                                                         &other.inputGain,
                                                         &other.outputGain,
                                                         &other.trunkPort,
                                                         &other.tramsel5032Table,
                                                         &other.online};
    for (std::size_t i = 0; i < std::size(own); ++i) own[i]->copyIfSet(*theirs[i]);
    firmwareVersion.copyIfSet(other.firmwareVersion);
    ifbPriority.copyIfSet(other.ifbPriority);
    trunkIfbPriority.copyIfSet(other.trunkIfbPriority);
    trunkPriority.copyIfSet(other.trunkPriority);
    ifbListenDestination.copyIfSet(other.ifbListenDestination);
    twoWireSettingA.copyIfSet(other.twoWireSettingA);
    twoWireSettingB.copyIfSet(other.twoWireSettingB);
    pollDelay.copyIfSet(other.pollDelay);
    panelWordLow.copyIfSet(other.panelWordLow);
    panelWordHigh.copyIfSet(other.panelWordHigh);
    wanSettings.merge(other.wanSettings);
    valtrixSettings.merge(other.valtrixSettings);
}

int PortModel::labelCount() const {
    int count = 0;
    for (const auto& [pageIndex, page] : pages) {
        for (const auto& [keyIndex, key] : page.keys) {
            if (!key.label.value().empty()) ++count;
        }
    }
    return count;
}

bool PartyLineMember::hasValues() const {
    return member.isSet() || talk.isSet() || listen.isSet() || keyTalk.isSet() || keyListen.isSet();
}

void PartyLineMember::merge(const PartyLineMember& other) {
    member.copyIfSet(other.member);
    talk.copyIfSet(other.talk);
    listen.copyIfSet(other.listen);
    keyTalk.copyIfSet(other.keyTalk);
    keyListen.copyIfSet(other.keyListen);
}

bool PartyLineModel::hasValues() const {
    if (localTally.isSet() || trunkTally.isSet()) return true;
    return std::any_of(members.begin(), members.end(), [](const auto& entry) { return entry.second.hasValues(); });
}

void PartyLineModel::merge(const PartyLineModel& other) {
    for (const auto& [port, member] : other.members) mapAt(members, port).merge(member);
    localTally.copyIfSet(other.localTally);
    trunkTally.copyIfSet(other.trunkTally);
}

void SpecialListModel::merge(const SpecialListModel& other) {
    for (const auto& [port, value] : other.members) mapAt(members, port) = value;
    for (const auto& [position, key] : other.functions) mapAt(functions, position) = key;
}

bool IFBModel::hasValues() const {
    return input.isSet() || output.isSet() || listenSource.isSet() || dimLevel.isSet() || remoteTally.isSet();
}

void IFBModel::merge(const IFBModel& other) {
    input.copyIfSet(other.input);
    output.copyIfSet(other.output);
    listenSource.copyIfSet(other.listenSource);
    dimLevel.copyIfSet(other.dimLevel);
    remoteTally.copyIfSet(other.remoteTally);
}

bool IFBSpecialListModel::hasValues() const { return !members.empty() || trunkTally.isSet() || listenSource.isSet(); }

void IFBSpecialListModel::merge(const IFBSpecialListModel& other) {
    for (const auto& [ifb, value] : other.members) mapAt(members, ifb) = value;
    trunkTally.copyIfSet(other.trunkTally);
    listenSource.copyIfSet(other.listenSource);
}

void AssignmentGroupModel::merge(const AssignmentGroupModel& other) {
    const bool wasSet = members.isSet();
    std::vector<FunctionKeyEntry>& own = members.edit();
    members.markSet(wasSet); // a merge changes the list, never its set flag
    for (const FunctionKeyEntry& entry : other.members.value()) {
        const auto same =
            std::find_if(own.begin(), own.end(), [&](const FunctionKeyEntry& held) { return held.key == entry.key; });
        if (entry.action == FunctionKeyEntry::Add && same == own.end())
            own.push_back(entry);
        else if (entry.action == FunctionKeyEntry::Remove && same != own.end())
            own.erase(same);
    }
    memberOnlyScroll.copyIfSet(other.memberOnlyScroll);
}

} // namespace Tessel::Model
