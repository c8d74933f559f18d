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

class SoftwareRestrictionRequest final : public RangeFlagsRequest<SoftwareRestrictionRequest, 48> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
};

class SoftwareRestrictionSet final
    : public RangeFlagsSet<SoftwareRestrictionSet, 49, std::uint8_t, NonZeroIsSet, SetReadMode::Ignore, false> {
public:
    using RangeFlagsSet::RangeFlagsSet;
};

class ToneRequest final : public RangeFlagsRequest<ToneRequest, 21> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
};

class ToneSet final : public RangeFlagsSet<ToneSet, 22> {
public:
    using RangeFlagsSet::RangeFlagsSet;
};

class KeypanelPrivacyRequest final : public RangeFlagsRequest<KeypanelPrivacyRequest, 172> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
};

class KeypanelPrivacySet final : public RangeFlagsSet<KeypanelPrivacySet, 173> {
public:
    using RangeFlagsSet::RangeFlagsSet;
};

class TIFPortRequest final : public RangeFlagsRequest<TIFPortRequest, 120> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
};

class TIFPortSet final : public RangeFlagsSet<TIFPortSet, 121> {
public:
    using RangeFlagsSet::RangeFlagsSet;
};

class TIFRestrictionRequest final : public RangeFlagsRequest<TIFRestrictionRequest, 109> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
};

class TIFRestrictionSet final : public RangeFlagsSet<TIFRestrictionSet, 110> {
public:
    using RangeFlagsSet::RangeFlagsSet;
};

class KeyLabelStateRequest final : public RangeFlagsRequest<KeyLabelStateRequest, 240> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
};

class KeyLabelStateSet final
    : public RangeFlagsSet<KeyLabelStateSet, 241, std::uint8_t, NonZeroIsSet, SetReadMode::InvertedNoRange> {
public:
    using RangeFlagsSet::RangeFlagsSet;
};

class DoNotInterruptRequest final : public RangeFlagsRequest<DoNotInterruptRequest, 244> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
};

class DoNotInterruptSet final : public RangeFlagsSet<DoNotInterruptSet, 245> {
public:
    using RangeFlagsSet::RangeFlagsSet;
};

class VolumePriorityEnabledRequest final : public RangeFlagsRequest<VolumePriorityEnabledRequest, 355, bool> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
};

class VolumePriorityEnabledSet final : public RangeFlagsSet<VolumePriorityEnabledSet, 356> {
public:
    using RangeFlagsSet::RangeFlagsSet;
};

class MirrorSupervisorRequest final : public RangeFlagsRequest<MirrorSupervisorRequest, 366> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
};

class MirrorSupervisorSet final : public RangeFlagsSet<MirrorSupervisorSet, 367> {
public:
    using RangeFlagsSet::RangeFlagsSet;
};

class RemoteVolumeEnableQuery final : public RangeFlagsRequest<RemoteVolumeEnableQuery, 474> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
};

class RemoteVolumeEnableSet final
    : public RangeFlagsSet<RemoteVolumeEnableSet, 475, std::uint8_t, NonZeroIsSet, SetReadMode::OwnRange> {
public:
    using RangeFlagsSet::RangeFlagsSet;
};

class KeypanelDisplayOptionRequest final : public RangeFlagsRequest<KeypanelDisplayOptionRequest, 184, std::uint32_t> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
};

class KeypanelDisplayOptionSet final
    : public RangeFlagsSet<KeypanelDisplayOptionSet, 185, std::uint32_t, OnlyOneIsSet> {
public:
    using RangeFlagsSet::RangeFlagsSet;
};

class ToneStatusRequest final : public RangeFlagsRequest<ToneStatusRequest, 364> {
public:
    using RangeFlagsRequest::RangeFlagsRequest;
};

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
