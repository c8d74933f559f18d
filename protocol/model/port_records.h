#pragma once

// Records of one port (panels, pages, options, gains, network settings and
// allocation) and of the resources that group ports: party lines, special
// lists, IFBs, IFB special lists and assignment groups.

#include "protocol/model/function_records.h"
#include "protocol/model/index_map.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tessel::Model {

struct PortAllocationSettings {
    OptionalValue<std::uint8_t> connectionType;
    OptionalValue<std::uint8_t> allocationChannel;
    OptionalValue<std::uint32_t> allocationWord{0xFFFFFFFFu};
    OptionalValue<std::uint8_t> cloudConnectionType{3};
    OptionalValue<std::uint8_t> reserved;

    bool hasValues() const;
};

struct RemoteAssignmentGain {
    FunctionKey function{0, 0xFF, 0};
    std::uint8_t gain = 0;
};

struct PexleyWANSettings {
    OptionalValue<std::uint32_t> number32;
    OptionalValue<std::uint8_t> option1{1};
    OptionalValue<std::uint8_t> option2;
    OptionalValue<std::uint8_t> option3;
    OptionalValue<std::uint16_t> number16;
    OptionalText text;

    bool hasValues() const;
    void merge(const PexleyWANSettings& other);
};

struct PexleyValtrixSettings {
    OptionalText text1;
    OptionalValue<std::uint32_t> number32;
    OptionalValue<std::uint8_t> option1;
    OptionalValue<std::uint16_t> number16a;
    OptionalValue<std::uint16_t> number16b;
    OptionalText text2;

    bool hasValues() const;
    void merge(const PexleyValtrixSettings& other);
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

    bool hasValues() const;
    /// Keypanels and pages of other must exist here (std::out_of_range otherwise).
    void merge(const PortModel& other);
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

    bool hasValues() const;
    void merge(const PartyLineMember& other);
};

class PartyLineModel {
public:
    PartyLineModel() = default;
    explicit PartyLineModel(std::uint16_t index) : index_(index), valid_(true) {}

    std::uint16_t index() const { return index_; }
    bool isValid() const { return valid_; }

    IndexMap<std::uint16_t, PartyLineMember> members;
    OptionalValue<std::uint8_t> localTally;
    OptionalValue<std::uint8_t> trunkTally;

    PartyLineMember& memberOrCreate(std::uint16_t port) { return members[port]; }
    bool hasValues() const;
    void merge(const PartyLineModel& other);

private:
    std::uint16_t index_ = 0;
    bool valid_ = false;
};

struct SpecialListModel {
    IndexMap<std::uint16_t, std::uint8_t> members;
    IndexMap<std::uint16_t, FunctionKey> functions;

    bool hasValues() const { return !members.empty() || !functions.empty(); }
    void merge(const SpecialListModel& other);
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

    bool hasValues() const;
    void merge(const IFBModel& other);

private:
    std::uint16_t index_ = 0;
    bool valid_ = false;
};

struct IFBSpecialListModel {
    IndexMap<std::uint16_t, std::uint8_t> members;
    OptionalValue<std::uint8_t> trunkTally;
    OptionalValue<std::uint16_t> listenSource{0xFFFF};

    bool hasValues() const;
    void merge(const IFBSpecialListModel& other);
};

class AssignmentGroupModel {
public:
    AssignmentGroupModel() = default;
    explicit AssignmentGroupModel(std::uint16_t index) : index_(index), valid_(true) {}

    std::uint16_t index() const { return index_; }
    bool isValid() const { return valid_; }

    OptionalValue<std::vector<FunctionKeyEntry>> members;
    OptionalValue<std::uint8_t> memberOnlyScroll;

    bool hasValues() const { return members.isSet() || memberOnlyScroll.isSet(); }
    void merge(const AssignmentGroupModel& other);

private:
    std::uint16_t index_ = 0;
    bool valid_ = false;
};

} // namespace Tessel::Model
