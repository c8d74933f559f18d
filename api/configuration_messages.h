#pragma once
// The intercom configuration (size, flags, options, memory statistics),
// port allocation and the system colours.

#include <optional>
#include <string>

#include "api/frame_messages.h"
#include "api/intercom_info.h"

namespace QuenbyMessages {

// Codes of ConfigurationChangeResponse "result"; 3 is not used.
enum class ConfigurationChangeResult : int {
    SUCCESS = 0,
    INSUFFICIENT_RAM = 1,
    INSUFFICIENT_FLASH = 2,
    INVALID_PARAMETER = 4,
    UNKNOWN = 5,
};

namespace Data {

// Audio and wiring flags; all four travel whenever the record does.
class IntercomFlags {
public:
    IntercomFlags() = default;
    explicit IntercomFlags(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetIntercomType() const { return intercomType_; }
    void SetIntercomType(int value) { intercomType_ = value; }
    bool GetRedundantAudio() const { return redundantAudio_; }
    void SetRedundantAudio(bool value) { redundantAudio_ = value; }
    bool GetRingWiring() const { return ringWiring_; }
    void SetRingWiring(bool value) { ringWiring_ = value; }
    bool GetTestAudio() const { return testAudio_; }
    void SetTestAudio(bool value) { testAudio_ = value; }

    bool operator==(const IntercomFlags&) const = default;

private:
    int intercomType_ = 0;
    bool redundantAudio_ = false;
    bool ringWiring_ = false;
    bool testAudio_ = false;
};

// System options, each travelling only when set.
class IntercomOptions {
public:
    IntercomOptions() = default;
    explicit IntercomOptions(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

#define QUENBY_INTERCOM_OPTION(Name, Type, member)                                                                     \
    HeldOptional<Type> Get##Name() const { return {member, Type{}}; }                                                  \
    void Set##Name(const Type& value) { member = value; }
    QUENBY_INTERCOM_OPTION(KeysPerPort, int, keysPerPort_)
    QUENBY_INTERCOM_OPTION(SetupPagesPerPort, int, setupPagesPerPort_)
    QUENBY_INTERCOM_OPTION(TalkLevels, int, talkLevels_)
    QUENBY_INTERCOM_OPTION(MaximumIfbPriority, int, maximumIfbPriority_)
    QUENBY_INTERCOM_OPTION(PanelsWithKeyLabels, int, panelsWithKeyLabels_)
    QUENBY_INTERCOM_OPTION(KeyLabelsPerPanel, int, keyLabelsPerPanel_)
    QUENBY_INTERCOM_OPTION(PanelsWithGains, int, panelsWithGains_)
    QUENBY_INTERCOM_OPTION(UseInputAlphas, bool, useInputAlphas_)
    QUENBY_INTERCOM_OPTION(AutoListenFunctionsPickUpAllTalkLevels, bool, autoListenFunctionsPickUpAllTalkLevels_)
    QUENBY_INTERCOM_OPTION(AlwaysStackCallersInCallWaitingWindow, bool, alwaysStackCallersInCallWaitingWindow_)
    QUENBY_INTERCOM_OPTION(EnableUnicodeAlphas, bool, enableUnicodeAlphas_)
    QUENBY_INTERCOM_OPTION(ForceAutonomousModeWhenNoAudioLinksUp, bool, forceAutonomousModeWhenNoAudioLinksUp_)
    QUENBY_INTERCOM_OPTION(GenerateTalliesForInUseTrunkAssignments, bool, generateTalliesForInUseTrunkAssignments_)
    QUENBY_INTERCOM_OPTION(GenerateTalliesForOffHookTIFAssignments, bool, generateTalliesForOffHookTIFAssignments_)
    QUENBY_INTERCOM_OPTION(GenerateIndefinitePartyLineTallies, EnabledFlag, generateIndefinitePartyLineTallies_)
    QUENBY_INTERCOM_OPTION(GenerateSnoopTallies, bool, generateSnoopTallies_)
    QUENBY_INTERCOM_OPTION(RemoteVolumesPerPort, int, remoteVolumesPerPort_)
#undef QUENBY_INTERCOM_OPTION

    bool operator==(const IntercomOptions&) const = default;

private:
    std::optional<int> keysPerPort_, setupPagesPerPort_, talkLevels_, maximumIfbPriority_, panelsWithKeyLabels_,
        keyLabelsPerPanel_, panelsWithGains_;
    std::optional<bool> useInputAlphas_, autoListenFunctionsPickUpAllTalkLevels_,
        alwaysStackCallersInCallWaitingWindow_, enableUnicodeAlphas_, forceAutonomousModeWhenNoAudioLinksUp_,
        generateTalliesForInUseTrunkAssignments_, generateTalliesForOffHookTIFAssignments_;
    std::optional<EnabledFlag> generateIndefinitePartyLineTallies_;
    std::optional<bool> generateSnoopTallies_;
    std::optional<int> remoteVolumesPerPort_;
};

// Memory the configuration uses and has, and the size of the name pool.
class IntercomStatistics {
public:
    IntercomStatistics() = default;
    explicit IntercomStatistics(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

#define QUENBY_INTERCOM_STATISTIC(Name, member)                                                                        \
    int Get##Name() const { return member; }                                                                           \
    void Set##Name(int value) { member = value; }
    QUENBY_INTERCOM_STATISTIC(RamUsage, ramUsage_)
    QUENBY_INTERCOM_STATISTIC(RamAvailable, ramAvailable_)
    QUENBY_INTERCOM_STATISTIC(FlashUsage, flashUsage_)
    QUENBY_INTERCOM_STATISTIC(FlashAvailable, flashAvailable_)
    QUENBY_INTERCOM_STATISTIC(CurrentPoolSize, currentPoolSize_)
    QUENBY_INTERCOM_STATISTIC(NewPoolSize, newPoolSize_)
    QUENBY_INTERCOM_STATISTIC(CurrentAllocated, currentAllocated_)
#undef QUENBY_INTERCOM_STATISTIC

    bool operator==(const IntercomStatistics&) const = default;

private:
    int ramUsage_ = 0;
    int ramAvailable_ = 0;
    int flashUsage_ = 0;
    int flashAvailable_ = 0;
    int currentPoolSize_ = 0;
    int newPoolSize_ = 0;
    int currentAllocated_ = 0;
};

class IntercomConfigurationData {
public:
    IntercomConfigurationData() = default;
    explicit IntercomConfigurationData(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    const FrameMapping& GetFrameMapping() const { return frameMapping_; }
    FrameMapping& GetFrameMapping() { return frameMapping_; }
    const ResourceCounts& GetResourceCounts() const { return resourceCounts_; }
    ResourceCounts& GetResourceCounts() { return resourceCounts_; }
    void SetResourceCounts(const ResourceCounts& value) { resourceCounts_ = value; }
    const std::optional<IntercomFlags>& GetFlags() const { return flags_; }
    std::optional<IntercomFlags>& GetFlags() { return flags_; }
    void SetFlags(const IntercomFlags& value) { flags_ = value; }
    const IntercomOptions& GetOptions() const { return options_; }
    IntercomOptions& GetOptions() { return options_; }
    void SetOptions(const IntercomOptions& value) { options_ = value; }
    const IntercomStatistics& GetStatistics() const { return statistics_; }
    IntercomStatistics& GetStatistics() { return statistics_; }
    void SetStatistics(const IntercomStatistics& value) { statistics_ = value; }

    bool operator==(const Data::IntercomConfigurationData&) const = default;

private:
    FrameMapping frameMapping_;
    ResourceCounts resourceCounts_;
    std::optional<IntercomFlags> flags_;
    IntercomOptions options_;
    IntercomStatistics statistics_;
};

// The colours of an active talk and an active listen, "#RRGGBB" from the gateway.
class SystemColorsData {
public:
    SystemColorsData() = default;
    // Held as the defaults; both stay unset.
    SystemColorsData(std::string talkActiveDefault, std::string listenActiveDefault)
        : talkActiveDefault_(std::move(talkActiveDefault)), listenActiveDefault_(std::move(listenActiveDefault)) {}
    explicit SystemColorsData(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    HeldOptional<std::string> GetTalkActiveColor() const { return {talkActiveColor_, talkActiveDefault_}; }
    void SetTalkActiveColor(const std::string& value) { talkActiveColor_ = value; }
    HeldOptional<std::string> GetListenActiveColor() const { return {listenActiveColor_, listenActiveDefault_}; }
    void SetListenActiveColor(const std::string& value) { listenActiveColor_ = value; }

    bool operator==(const SystemColorsData&) const = default;

private:
    std::string talkActiveDefault_;
    std::string listenActiveDefault_;
    std::optional<std::string> talkActiveColor_;
    std::optional<std::string> listenActiveColor_;
};

class IntercomColorsData {
public:
    IntercomColorsData() = default;
    explicit IntercomColorsData(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    const SystemColorsData& GetSystemColors() const { return systemColors_; }
    SystemColorsData& GetSystemColors() { return systemColors_; }

    bool operator==(const Data::IntercomColorsData&) const = default;

private:
    SystemColorsData systemColors_;
};

} // namespace Data

inline constexpr char kIntercomConfigurationKey[] = "intercomConfiguration";
inline constexpr char kIntercomColorsKey[] = "intercomColors";

template <MessageType kType>
class ConfigurationMessage : public RecordMessage<kType, Data::IntercomConfigurationData, kIntercomConfigurationKey> {
    using Base = RecordMessage<kType, Data::IntercomConfigurationData, kIntercomConfigurationKey>;

public:
    using Base::Base;
    const Data::IntercomConfigurationData& GetIntercomConfiguration() const { return this->record(); }
    Data::IntercomConfigurationData& GetIntercomConfiguration() { return this->record(); }
    void SetIntercomConfiguration(const Data::IntercomConfigurationData& value) { this->setRecord(value); }
};

class ConfigurationResponse : public ConfigurationMessage<MessageType::ConfigurationResponse> {
public:
    using ConfigurationMessage::ConfigurationMessage;
};

// The form of the response; the desktop accepts it.
class ConfigurationUpdate : public ConfigurationMessage<MessageType::ConfigurationUpdate> {
public:
    using ConfigurationMessage::ConfigurationMessage;
};

// Only the changed options (or the new mapping); empty asks for a check only.
class ConfigurationChangeRequest : public ConfigurationMessage<MessageType::ConfigurationChangeRequest> {
public:
    using ConfigurationMessage::ConfigurationMessage;
};

class ConfigurationChangeResponse
    : public RecordResultMessage<MessageType::ConfigurationChangeResponse, Data::IntercomConfigurationData,
                                 kIntercomConfigurationKey, static_cast<int>(ConfigurationChangeResult::UNKNOWN)> {
public:
    using RecordResultMessage::RecordResultMessage;
    Data::IntercomConfigurationData GetIntercomConfiguration() const { return record(); }
    void SetIntercomConfiguration(const Data::IntercomConfigurationData& value) { setRecord(value); }
};

class PortAllocationTableResponse
    : public RecordMessage<MessageType::PortAllocationResponse, Data::FrameMapping, kFrameMappingKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::FrameMapping& GetFrameMapping() const { return record(); }
};

// One frame given only its index, holding the one row of the port to change.
class PortAllocationChangeRequest
    : public RecordMessage<MessageType::PortAllocationChangeRequest, Data::FrameMapping, kFrameMappingKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::FrameMapping& GetFrameMapping() const { return record(); }
    Data::FrameMapping& GetFrameMapping() { return record(); }
    void SetFrameMapping(const Data::FrameMapping& value) { setRecord(value); }
};

class PortAllocationChangeResponse
    : public RecordResultMessage<MessageType::PortAllocationChangeResponse, Data::FrameMapping, kFrameMappingKey,
                                 kFrameMappingUnknownResult> {
public:
    using RecordResultMessage::RecordResultMessage;
    const Data::FrameMapping& GetFrameMapping() const { return record(); }
    void SetFrameMapping(const Data::FrameMapping& value) { setRecord(value); }
};

template <MessageType kType>
class ColorMessage : public RecordMessage<kType, Data::IntercomColorsData, kIntercomColorsKey> {
    using Base = RecordMessage<kType, Data::IntercomColorsData, kIntercomColorsKey>;

public:
    using Base::Base;
    const Data::IntercomColorsData& GetIntercomColors() const { return this->record(); }
    Data::IntercomColorsData& GetIntercomColors() { return this->record(); }
    void SetIntercomColors(const Data::IntercomColorsData& value) { this->setRecord(value); }
};

class ColorResponse : public ColorMessage<MessageType::ColorsResponse> {
public:
    using ColorMessage::ColorMessage;
};

class ColorUpdate : public ColorMessage<MessageType::ColorsUpdate> {
public:
    using ColorMessage::ColorMessage;
};

} // namespace QuenbyMessages
