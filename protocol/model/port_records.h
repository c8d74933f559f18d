#pragma once

// Records of one port (panels, pages, options, gains, network settings and
// allocation) and of the resources that group ports: party lines, special
// lists, IFBs, IFB special lists and assignment groups.

#include "protocol/model/function_records.h"
#include "protocol/model/index_map.h"
#include "protocol/model/packed_index_map.h"
#include "protocol/model/record_fields.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace Tessel::Model {

struct PortAllocationSettings {
    OptionalValue<std::uint8_t> connectionType;
    OptionalValue<std::uint8_t> allocationChannel;
    OptionalValue<std::uint32_t> allocationWord{0xFFFFFFFFu};
    OptionalValue<std::uint8_t> cloudConnectionType{3};
    OptionalValue<std::uint8_t> reserved;

    static constexpr auto fields() {
        using R = PortAllocationSettings;
        return std::tuple{field("connectionType", &R::connectionType),
                          field("allocationChannel", &R::allocationChannel),
                          field("allocationWord", &R::allocationWord),
                          field("cloudConnectionType", &R::cloudConnectionType), field("reserved", &R::reserved)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    void merge(const PortAllocationSettings& other) { mergeRecord(*this, other); }
    bool operator==(const PortAllocationSettings& other) const { return recordEquals(*this, other); }
};

struct RemoteAssignmentGain {
    FunctionKey function{0, 0xFF, 0};
    std::uint8_t gain = 0;

    bool operator==(const RemoteAssignmentGain&) const = default;
};

struct PexleyWANSettings {
    OptionalValue<std::uint32_t> number32;
    OptionalValue<std::uint8_t> option1{1};
    OptionalValue<std::uint8_t> option2;
    OptionalValue<std::uint8_t> option3;
    OptionalValue<std::uint16_t> number16;
    OptionalText text;

    static constexpr auto fields() {
        using R = PexleyWANSettings;
        return std::tuple{field("number32", &R::number32), field("option1", &R::option1),
                          field("option2", &R::option2),   field("option3", &R::option3),
                          field("number16", &R::number16), field("text", &R::text)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    void merge(const PexleyWANSettings& other) { mergeRecord(*this, other); }
    bool operator==(const PexleyWANSettings& other) const { return recordEquals(*this, other); }
};

struct PexleyValtrixSettings {
    OptionalText text1;
    OptionalValue<std::uint32_t> number32;
    OptionalValue<std::uint8_t> option1;
    OptionalValue<std::uint16_t> number16a;
    OptionalValue<std::uint16_t> number16b;
    OptionalText text2;

    static constexpr auto fields() {
        using R = PexleyValtrixSettings;
        return std::tuple{field("text1", &R::text1),         field("number32", &R::number32),
                          field("option1", &R::option1),     field("number16a", &R::number16a),
                          field("number16b", &R::number16b), field("text2", &R::text2)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    void merge(const PexleyValtrixSettings& other) { mergeRecord(*this, other); }
    bool operator==(const PexleyValtrixSettings& other) const { return recordEquals(*this, other); }
};

class PortModel {
public:
    /// A record that stands for no particular port (a field selection).
    PortModel() = default;
    explicit PortModel(std::uint16_t portIndex) : portIndex_(portIndex), valid_(true) {}

    std::uint16_t portIndex() const { return portIndex_; }
    bool isValid() const { return valid_; }

    std::map<std::uint8_t, KeypanelModel> keypanels;
    std::map<std::uint8_t, PageModel> pages;
    OptionalValue<std::vector<bool>> localLogicSetA;
    OptionalValue<std::vector<bool>> localLogicSetB;
    OptionalValue<IndexMap<std::uint16_t, std::uint8_t>> crossPointGains;
    OptionalValue<IndexMap<std::uint16_t, std::uint8_t>> partyLineGains;
    std::map<std::uint16_t, RemoteAssignmentGain> remoteAssignmentGains;
    OptionalValue<std::uint32_t> displayOptions;
    OptionalValue<std::uint8_t> setupPageRestrict;
    OptionalValue<std::uint8_t> toneEnabled;
    OptionalValue<std::uint8_t> keypanelPrivacy;
    OptionalValue<std::uint8_t> portIsTIF;
    OptionalValue<std::uint8_t> tifDialOutRestrict;
    OptionalValue<std::uint8_t> keyLabels;
    OptionalValue<std::uint8_t> doNotInterrupt;
    OptionalValue<std::uint8_t> priorityCallMinimumVolumeEnabled;
    OptionalValue<std::uint8_t> priorityCallMinimumVolume;
    OptionalValue<std::uint8_t> keypanelMirroring;
    OptionalValue<std::uint8_t> remoteVolumeEnable;
    OptionalValue<std::uint8_t> toneStatus;
    OptionalValue<std::uint8_t> inputGain{255};
    OptionalValue<std::uint8_t> outputGain{255};
    PortAllocationSettings allocation;
    OptionalValue<std::uint8_t> trunkPort;
    OptionalValue<std::uint8_t> tramsel5032Table;
    OptionalValue<std::uint8_t> online;
    OptionalText firmwareVersion;
    OptionalValue<std::uint8_t> ifbPriority{1};
    OptionalValue<std::uint8_t> trunkIfbPriority{1};
    OptionalValue<std::uint8_t> trunkPriority{1};
    OptionalValue<std::uint16_t> ifbListenDestination;
    OptionalValue<std::uint8_t> twoWireSettingA;
    OptionalValue<std::uint8_t> twoWireSettingB{206};
    OptionalValue<std::uint16_t> pollDelay;
    OptionalValue<std::uint16_t> panelWordLow{0xFFFF};
    OptionalValue<std::uint8_t> panelWordHigh{255};
    OptionalValue<std::uint8_t> voxEnabled;
    OptionalValue<std::uint8_t> voxThreshold;
    OptionalValue<std::uint8_t> voxHoldTime;
    PexleyWANSettings wanSettings;
    PexleyValtrixSettings valtrixSettings;

    // The priorities, the 2-wire settings, the poll delay, the panel word and
    // the vox values are carried but do not count; the allocation and the vox
    // values are not merged.
    static constexpr auto fields() {
        using R = PortModel;
        constexpr Counts no = Counts::No;
        constexpr Counts any = Counts::AnyEntry;
        return std::tuple{field("keypanels", &R::keypanels, any),
                          field("pages", &R::pages, any),
                          field("localLogicSetA", &R::localLogicSetA),
                          field("localLogicSetB", &R::localLogicSetB),
                          field("crossPointGains", &R::crossPointGains),
                          field("partyLineGains", &R::partyLineGains),
                          field("remoteAssignmentGains", &R::remoteAssignmentGains, Counts::Yes, Merge::Insert),
                          field("displayOptions", &R::displayOptions),
                          field("setupPageRestrict", &R::setupPageRestrict),
                          field("toneEnabled", &R::toneEnabled),
                          field("keypanelPrivacy", &R::keypanelPrivacy),
                          field("portIsTIF", &R::portIsTIF),
                          field("tifDialOutRestrict", &R::tifDialOutRestrict),
                          field("keyLabels", &R::keyLabels),
                          field("doNotInterrupt", &R::doNotInterrupt),
                          field("priorityCallMinimumVolumeEnabled", &R::priorityCallMinimumVolumeEnabled),
                          field("priorityCallMinimumVolume", &R::priorityCallMinimumVolume),
                          field("keypanelMirroring", &R::keypanelMirroring),
                          field("remoteVolumeEnable", &R::remoteVolumeEnable),
                          field("toneStatus", &R::toneStatus),
                          field("inputGain", &R::inputGain),
                          field("outputGain", &R::outputGain),
                          field("allocation", &R::allocation, Counts::Yes, Merge::Skip),
                          field("trunkPort", &R::trunkPort),
                          field("tramsel5032Table", &R::tramsel5032Table, no),
                          field("online", &R::online),
                          field("firmwareVersion", &R::firmwareVersion),
                          field("ifbPriority", &R::ifbPriority, no),
                          field("trunkIfbPriority", &R::trunkIfbPriority, no),
                          field("trunkPriority", &R::trunkPriority, no),
                          field("ifbListenDestination", &R::ifbListenDestination, no),
                          field("twoWireSettingA", &R::twoWireSettingA, no),
                          field("twoWireSettingB", &R::twoWireSettingB, no),
                          field("pollDelay", &R::pollDelay, no),
                          field("panelWordLow", &R::panelWordLow, no),
                          field("panelWordHigh", &R::panelWordHigh, no),
                          field("voxEnabled", &R::voxEnabled, no, Merge::Skip),
                          field("voxThreshold", &R::voxThreshold, no, Merge::Skip),
                          field("voxHoldTime", &R::voxHoldTime, no, Merge::Skip),
                          field("wanSettings", &R::wanSettings),
                          field("valtrixSettings", &R::valtrixSettings)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    /// Keypanels and pages of other must exist here (std::out_of_range otherwise).
    void merge(const PortModel& other) { mergeRecord(*this, other); }
    /// The listed fields equal (the port index is not compared).
    bool operator==(const PortModel& other) const { return recordEquals(*this, other); }
    /// Keys over all pages whose label text is not empty.
    int labelCount() const;

private:
    std::uint16_t portIndex_ = 0;
    bool valid_ = false;
};

struct PartyLineMember {
    OptionalValue<std::uint8_t> member;
    OptionalValue<std::uint8_t> talk;
    OptionalValue<std::uint8_t> listen;
    OptionalValue<std::uint8_t> keyTalk;
    OptionalValue<std::uint8_t> keyListen;

    static constexpr auto fields() {
        using R = PartyLineMember;
        return std::tuple{field("member", &R::member), field("talk", &R::talk), field("listen", &R::listen),
                          field("keyTalk", &R::keyTalk), field("keyListen", &R::keyListen)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    void merge(const PartyLineMember& other) { mergeRecord(*this, other); }
    bool operator==(const PartyLineMember& other) const { return recordEquals(*this, other); }
};

/// A member's five flags and their set marks in one code: bit i marks field i
/// (in field-list order) set, bit 5 + i holds its value, bit 15 the entry.
/// The fields are flags: a value stored is 0 or 1, any nonzero reading as 1.
struct PartyLineMemberCodec {
    using Code = std::uint16_t;
    static Code encode(const PartyLineMember& member) {
        unsigned code = 0x8000u;
        unsigned bit = 0;
        fields_detail::eachField<PartyLineMember>([&](const auto& f) {
            const auto& flag = member.*f.member;
            if (flag.isSet()) code |= 1u << bit;
            if (flag.value() != 0) code |= 1u << (bit + 5);
            ++bit;
        });
        return static_cast<Code>(code);
    }
    static PartyLineMember decode(Code code) {
        PartyLineMember member;
        unsigned bit = 0;
        fields_detail::eachField<PartyLineMember>([&](const auto& f) {
            auto& flag = member.*f.member;
            flag.reset(static_cast<std::uint8_t>((code >> (bit + 5)) & 1u));
            flag.markSet((code >> bit & 1u) != 0);
            ++bit;
        });
        return member;
    }
    /// The bit of a code that holds the value of `flag`.
    static constexpr unsigned valueBit(OptionalValue<std::uint8_t> PartyLineMember::*flag) {
        unsigned bit = 0;
        unsigned found = 0;
        fields_detail::eachField<PartyLineMember>([&](const auto& f) {
            if (f.member == flag) found = bit + 5;
            ++bit;
        });
        return found;
    }
};

/// Port index -> party-line member.
using PartyLineMemberMap = PackedIndexMap<std::uint16_t, PartyLineMember, PartyLineMemberCodec>;

class PartyLineModel {
public:
    PartyLineModel() = default;
    explicit PartyLineModel(std::uint16_t index) : index_(index), valid_(true) {}

    std::uint16_t index() const { return index_; }
    bool isValid() const { return valid_; }

    PartyLineMemberMap members;
    OptionalValue<std::uint8_t> localTally;
    OptionalValue<std::uint8_t> trunkTally;

    static constexpr auto fields() {
        using R = PartyLineModel;
        return std::tuple{field("members", &R::members, Counts::AnyEntry), field("localTally", &R::localTally),
                          field("trunkTally", &R::trunkTally)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    /// Members of other must exist here (std::out_of_range otherwise).
    void merge(const PartyLineModel& other) { mergeRecord(*this, other); }
    bool operator==(const PartyLineModel& other) const { return recordEquals(*this, other); }

private:
    std::uint16_t index_ = 0;
    bool valid_ = false;
};

struct SpecialListModel {
    PortByteMap members;
    IndexMap<std::uint16_t, FunctionKey> functions;

    static constexpr auto fields() {
        using R = SpecialListModel;
        return std::tuple{field("members", &R::members, Counts::Yes, Merge::Replace),
                          field("functions", &R::functions, Counts::Yes, Merge::Replace)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    /// Members and functions of other must exist here (std::out_of_range otherwise).
    void merge(const SpecialListModel& other) { mergeRecord(*this, other); }
    bool operator==(const SpecialListModel& other) const { return recordEquals(*this, other); }
};

class IFBModel {
public:
    IFBModel() = default;
    explicit IFBModel(std::uint16_t index) : index_(index), valid_(true) {}

    std::uint16_t index() const { return index_; }
    bool isValid() const { return valid_; }

    OptionalValue<std::uint16_t> input;
    OptionalValue<std::uint16_t> output;
    OptionalValue<std::uint16_t> listenSource;
    OptionalValue<std::uint8_t> dimLevel{255};
    OptionalValue<std::uint8_t> remoteTally;

    static constexpr auto fields() {
        using R = IFBModel;
        return std::tuple{field("input", &R::input), field("output", &R::output),
                          field("listenSource", &R::listenSource), field("dimLevel", &R::dimLevel),
                          field("remoteTally", &R::remoteTally)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    void merge(const IFBModel& other) { mergeRecord(*this, other); }
    bool operator==(const IFBModel& other) const { return recordEquals(*this, other); }

private:
    std::uint16_t index_ = 0;
    bool valid_ = false;
};

struct IFBSpecialListModel {
    PortByteMap members;
    OptionalValue<std::uint8_t> trunkTally;
    OptionalValue<std::uint16_t> listenSource{0xFFFF};

    static constexpr auto fields() {
        using R = IFBSpecialListModel;
        return std::tuple{field("members", &R::members, Counts::Yes, Merge::Replace),
                          field("trunkTally", &R::trunkTally), field("listenSource", &R::listenSource)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    /// Members of other must exist here (std::out_of_range otherwise).
    void merge(const IFBSpecialListModel& other) { mergeRecord(*this, other); }
    bool operator==(const IFBSpecialListModel& other) const { return recordEquals(*this, other); }
};

class AssignmentGroupModel {
public:
    AssignmentGroupModel() = default;
    explicit AssignmentGroupModel(std::uint16_t index) : index_(index), valid_(true) {}

    std::uint16_t index() const { return index_; }
    bool isValid() const { return valid_; }

    OptionalValue<std::vector<FunctionKeyEntry>> members;
    OptionalValue<std::uint8_t> memberOnlyScroll;

    /// Entries of other's members that add (when absent) or remove (when
    /// present) a function; the set flag of `members` stays as it is.
    static void mergeMembers(OptionalValue<std::vector<FunctionKeyEntry>>& own,
                             const OptionalValue<std::vector<FunctionKeyEntry>>& other);
    static constexpr auto fields() {
        using R = AssignmentGroupModel;
        return std::tuple{field("members", &R::members, Counts::Yes, Merge::Set, &R::mergeMembers),
                          field("memberOnlyScroll", &R::memberOnlyScroll)};
    }
    bool hasValues() const { return recordHasValues(*this); }
    void merge(const AssignmentGroupModel& other) { mergeRecord(*this, other); }
    bool operator==(const AssignmentGroupModel& other) const { return recordEquals(*this, other); }

private:
    std::uint16_t index_ = 0;
    bool valid_ = false;
};

} // namespace Tessel::Model
