#pragma once
// Per-port settings the gateway polls: IFB and trunk priorities, IFB listen
// destinations, poll delays, trunk flags, VOX settings, local logic states,
// crosspoint and party line volumes, remote volumes and tally definitions.

#include "protocol/messages/shapes/indexed_range_shapes.h"

#include "protocol/model/device_records.h"
#include "protocol/model/function_records.h"

#include <map>
#include <vector>

namespace Tessel::Message {

/// Two 4-bit priorities per byte; the reply covers ports 0 .. start + count - 1.
template <typename Self, std::uint16_t Type>
class NibblePriorityRequest : public BasicMessage<Self, Type, IUsesPortRange> {
public:
    using Values = std::map<std::uint16_t, std::uint8_t>;
    using BasicMessage<Self, Type, IUsesPortRange>::BasicMessage;

    const Values& GetValues() const { return values_; }

    bool WritePayload(WriteCursor& c) const override {
        writeU16(c, this->GetRangeStart());
        writeU16(c, this->GetRangeCount());
        return true;
    }
    bool ReadPayload(ReadCursor& c) override;

protected:
    Values values_;
};

/// Reads ceil(end / 2) bytes of nibble pairs into keys 0 .. end - 1.
bool readNibblePairs(ReadCursor& c, std::uint32_t end, std::map<std::uint16_t, std::uint8_t>& values);

template <typename Self, std::uint16_t Type>
bool NibblePriorityRequest<Self, Type>::ReadPayload(ReadCursor& c) {
    if (this->rangeIsNone()) {
        return false;
    }
    values_.clear();
    return readNibblePairs(c, std::uint32_t{this->GetRangeStart()} + this->GetRangeCount(), values_);
}

class IFBPriorityRequest final : public NibblePriorityRequest<IFBPriorityRequest, 5> {
public:
    using NibblePriorityRequest::NibblePriorityRequest;
};
class TrunkPriorityRequest final : public NibblePriorityRequest<TrunkPriorityRequest, 52> {
public:
    using NibblePriorityRequest::NibblePriorityRequest;
};
class TrunkIFBPriorityRequest final : public NibblePriorityRequest<TrunkIFBPriorityRequest, 54> {
public:
    using NibblePriorityRequest::NibblePriorityRequest;
};

class IFBListenDestinationRequest final : public RangeValuesRequest<IFBListenDestinationRequest, 192, U16Value> {
public:
    using RangeValuesRequest::RangeValuesRequest;
};
class PollDelayRequest final : public RangeValuesRequest<PollDelayRequest, 111, U16Value> {
public:
    using RangeValuesRequest::RangeValuesRequest;
};
class VoxThresholdRequest final : public RangeValuesRequest<VoxThresholdRequest, 248, U8Value> {
public:
    using RangeValuesRequest::RangeValuesRequest;
};
class VoxHoldTimeRequest final : public RangeValuesRequest<VoxHoldTimeRequest, 250, U8Value> {
public:
    using RangeValuesRequest::RangeValuesRequest;
};

class TrunkPortRequest final
    : public GuardedFlagsRequest<TrunkPortRequest, 197, RefuseNoneRange, NoLead, bool, IUsesPortRange> {
public:
    using GuardedFlagsRequest::GuardedFlagsRequest;
};
class VoxEnableRequest final
    : public GuardedFlagsRequest<VoxEnableRequest, 246, RefuseNoneRange, NoLead, bool, IUsesPortRange> {
public:
    using GuardedFlagsRequest::GuardedFlagsRequest;
};

class LocalLogicRequest final : public BasicMessage<LocalLogicRequest, 177, IUsesPortRange> {
public:
    using States = std::map<std::uint16_t, std::vector<bool>>;
    using BasicMessage::BasicMessage;

    std::uint8_t GetInputCount() const { return inputCount_; }
    std::uint8_t GetOutputCount() const { return outputCount_; }
    /// Throws std::out_of_range for a port without an entry.
    std::vector<bool> GetInputStates(std::uint16_t port) const;
    std::vector<bool> GetOutputStates(std::uint16_t port) const;

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint8_t inputCount_ = 0;
    std::uint8_t outputCount_ = 0;
    States inputs_;
    States outputs_;
};

class VolumeRequest final : public BasicMessage<VolumeRequest, 94, IUsesPortNumber, IUsesFunctionRange> {
public:
    enum VolumeType : std::uint8_t { None = 0, Crosspoint = 1, PartyLine = 2 };
    using Values = std::map<std::uint16_t, std::uint8_t>;
    using BasicMessage::BasicMessage;

    std::uint8_t GetVolumeType() const { return volumeType_; }
    void SetVolumeType(std::uint8_t type) { volumeType_ = type; }
    const Values& GetValues() const { return values_; }

    void copyParameters(const TesselMessage& from) override;
    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint8_t volumeType_ = None;
    Values values_;
};

class RemoteVolumeQuery final
    : public HandReadValues<RemoteVolumeQuery, 476, std::map<Model::FunctionKey, std::uint8_t>, IUsesPortNumber> {
public:
    using HandReadValues::HandReadValues;

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;
};

class TallyDefinitionRequest final : public BasicMessage<TallyDefinitionRequest, 346> {
public:
    using Definitions = std::vector<Model::TallyModel>;
    using BasicMessage::BasicMessage;

    const Definitions& GetDefinitions() const { return definitions_; }

    /// False when the announced entries need more bytes than the payload holds.
    bool ReadPayload(ReadCursor& cursor) override;

private:
    Definitions definitions_;
};

} // namespace Tessel::Message
