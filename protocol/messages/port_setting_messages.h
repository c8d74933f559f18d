#pragma once
// One setting of every port in a run of consecutive ports: requests that
// carry a port range (the reply holds the values of those ports) and sets
// that carry new values for some ports of a range. ForwardToKeypanel sends
// a command to the keypanel of one port (the test tone).

#include "protocol/messages/shapes/flag_shapes.h"

#include <utility>

namespace Tessel::Message {

/// Input and output gain trim of one port.
struct TrimPair {
    using Value = std::pair<std::uint8_t, std::uint8_t>;
    static constexpr std::size_t kMinWireBytes = 2;
    static void write(WriteCursor& c, const Value& v) {
        writeU8(c, v.first);
        writeU8(c, v.second);
    }
    static Value read(ReadCursor& c) {
        const std::uint8_t input = readU8(c);
        return {input, readU8(c)};
    }
};

#define TESSEL_FLAG_REQUEST(Name, Type, ...)                                                                           \
    class Name final : public RangeFlagsRequest<Name, Type, ##__VA_ARGS__> {                                           \
    public:                                                                                                            \
        using RangeFlagsRequest::RangeFlagsRequest;                                                                    \
    }
#define TESSEL_FLAG_SET(Name, Type, ...)                                                                               \
    class Name final : public RangeFlagsSet<Name, Type, ##__VA_ARGS__> {                                               \
    public:                                                                                                            \
        using RangeFlagsSet::RangeFlagsSet;                                                                            \
    }

TESSEL_FLAG_REQUEST(SoftwareRestrictionRequest, 48);
TESSEL_FLAG_SET(SoftwareRestrictionSet, 49, std::uint8_t, NonZeroIsSet, SetReadMode::Ignore, false);
TESSEL_FLAG_REQUEST(ToneRequest, 21);
TESSEL_FLAG_SET(ToneSet, 22);
TESSEL_FLAG_REQUEST(KeypanelPrivacyRequest, 172);
TESSEL_FLAG_SET(KeypanelPrivacySet, 173);
TESSEL_FLAG_REQUEST(TIFPortRequest, 120);
TESSEL_FLAG_SET(TIFPortSet, 121);
TESSEL_FLAG_REQUEST(TIFRestrictionRequest, 109);
TESSEL_FLAG_SET(TIFRestrictionSet, 110);
TESSEL_FLAG_REQUEST(KeyLabelStateRequest, 240);
TESSEL_FLAG_SET(KeyLabelStateSet, 241, std::uint8_t, NonZeroIsSet, SetReadMode::InvertedNoRange);
TESSEL_FLAG_REQUEST(DoNotInterruptRequest, 244);
TESSEL_FLAG_SET(DoNotInterruptSet, 245);
TESSEL_FLAG_REQUEST(VolumePriorityEnabledRequest, 355, bool);
TESSEL_FLAG_SET(VolumePriorityEnabledSet, 356);
TESSEL_FLAG_REQUEST(MirrorSupervisorRequest, 366);
TESSEL_FLAG_SET(MirrorSupervisorSet, 367);
TESSEL_FLAG_REQUEST(RemoteVolumeEnableQuery, 474);
TESSEL_FLAG_SET(RemoteVolumeEnableSet, 475, std::uint8_t, NonZeroIsSet, SetReadMode::OwnRange);
TESSEL_FLAG_REQUEST(KeypanelDisplayOptionRequest, 184, std::uint32_t);
TESSEL_FLAG_SET(KeypanelDisplayOptionSet, 185, std::uint32_t, OnlyOneIsSet);
TESSEL_FLAG_REQUEST(ToneStatusRequest, 364);

#undef TESSEL_FLAG_REQUEST
#undef TESSEL_FLAG_SET

class VolumePriorityMinimumRequest final : public RangeValuesRequest<VolumePriorityMinimumRequest, 357, U8Value> {
public:
    using RangeValuesRequest::RangeValuesRequest;
    /// Throws std::out_of_range for a port the reply did not fill.
    std::uint8_t GetValue(std::uint16_t port) const { return Model::mapAt(values_, port); }
};

class VolumePriorityMinimumSet final : public WriteOnly<RangeValuesSet<VolumePriorityMinimumSet, 358, U8Value>> {
public:
    using WriteOnly::WriteOnly;
};

class TrimRequest final : public RangeValuesRequest<TrimRequest, 71, TrimPair> {
public:
    using RangeValuesRequest::RangeValuesRequest;
    /// Throw std::out_of_range for a port the reply did not fill.
    std::uint8_t GetInputGain(std::uint16_t port) const { return Model::mapAt(values_, port).first; }
    std::uint8_t GetOutputGain(std::uint16_t port) const { return Model::mapAt(values_, port).second; }
};

class TrimSetSave final : public WriteOnly<RangeValuesSet<TrimSetSave, 73, TrimPair>> {
public:
    using WriteOnly::WriteOnly;
    void SetGains(std::uint16_t port, std::uint8_t input, std::uint8_t output) { SetValue(port, {input, output}); }
};

/// A command to the keypanel of one port; command 3 switches the test tone.
class ForwardToKeypanel final : public BasicMessage<ForwardToKeypanel, 352, IUsesPortNumber> {
public:
    static constexpr std::int32_t kTestToneCommand = 3;
    using BasicMessage::BasicMessage;

    void SetCommand(std::int32_t command) { command_ = command; }
    void SetCommandFlag(bool flag) { flag_ = flag; }
    std::int32_t GetCommand() const { return command_; }
    bool GetCommandFlag() const { return flag_; }

    void copyParameters(const TesselMessage& from) override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::int32_t command_ = 0;
    bool flag_ = false;
};

} // namespace Tessel::Message
