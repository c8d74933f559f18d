#pragma once
// Per-port allocation data of frames that share one port numbering (cloud
// allocation values, reserved flags), the port allocation table and the
// Valtrix and WAN settings of Pexley ports, and the Tramsel5032 table.

#include "protocol/messages/shapes/indexed_range_shapes.h"

#include "protocol/model/port_records.h"

#include <map>
#include <vector>

namespace Tessel::Message {

/// The cloud messages write their range relative to the frame's first port.
template <typename Self, std::uint16_t Type>
using CloudRangeMessage = BasicMessage<Self, Type, IUsesPortRange, IUsesCloudFrameStartingPortIndex>;

class PortAllocationCloudRequest final
    : public HandReadValues<PortAllocationCloudRequest, 505, std::map<std::uint16_t, std::uint8_t>, IUsesPortRange,
                            IUsesCloudFrameStartingPortIndex> {
public:
    using HandReadValues::HandReadValues;

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;
};

class PortAllocationCloudSet final : public CloudRangeMessage<PortAllocationCloudSet, 506> {
public:
    using Values = std::map<std::uint16_t, std::uint8_t>;
    using BasicMessage::BasicMessage;

    void SetValue(std::uint16_t port, std::uint8_t value) { values_[port] = value; }
    const Values& GetValues() const { return values_; }

    /// Refused when a port lies outside [starting index, starting index + count).
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor&) override { return true; }

private:
    Values values_;
};

class ReservedPortRequest final : public HandReadValues<ReservedPortRequest, 507, std::map<std::uint16_t, bool>,
                                                        IUsesPortRange, IUsesCloudFrameStartingPortIndex> {
public:
    using HandReadValues::HandReadValues;

    bool ReadPayload(ReadCursor& cursor) override;
};

class ReservedPortSet final : public CloudRangeMessage<ReservedPortSet, 508> {
public:
    using Values = std::map<std::uint16_t, bool>;
    using BasicMessage::BasicMessage;

    void SetReserved(std::uint16_t port, bool reserved) {
        mask_[port] = true;
        values_[port] = reserved;
    }
    const Values& GetMask() const { return mask_; }
    const Values& GetValues() const { return values_; }

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor&) override { return true; }

private:
    Values mask_;
    Values values_;
};

/// The two allocation values of one port of a Pexley frame's table.
class PexleyPortAllocationTablePortAllocation : public ISerializable {
public:
    PexleyPortAllocationTablePortAllocation() = default;
    PexleyPortAllocationTablePortAllocation(std::uint8_t first, std::uint8_t second) : first_(first), second_(second) {}

    std::uint8_t GetFirstValue() const { return first_; }
    std::uint8_t GetSecondValue() const { return second_; }
    void SetFirstValue(std::uint8_t value) { first_ = value; }
    void SetSecondValue(std::uint8_t value) { second_ = value; }

    void Serialize(WriteCursor& cursor) const override;
    bool Deserialize(ReadCursor& cursor) override;

    bool operator==(const PexleyPortAllocationTablePortAllocation& other) const {
        return first_ == other.first_ && second_ == other.second_;
    }

private:
    std::uint8_t first_ = 0;
    std::uint8_t second_ = 0;
};

using PexleyPortAllocations = std::vector<PexleyPortAllocationTablePortAllocation>;

class PexleyPortAllocationTableRequest final
    : public BasicMessage<PexleyPortAllocationTableRequest, 368, IUsesPortCount> {
public:
    using BasicMessage::BasicMessage;

    /// Throws std::out_of_range past the last entry.
    const PexleyPortAllocationTablePortAllocation& GetAllocation(std::size_t index) const {
        return allocations_.at(index);
    }
    const PexleyPortAllocations& GetAllocations() const { return allocations_; }

    bool ReadPayload(ReadCursor& cursor) override;

private:
    PexleyPortAllocations allocations_;
};

class PexleyPortAllocationTableSet final : public BasicMessage<PexleyPortAllocationTableSet, 369, IUsesCorePortCount> {
public:
    using BasicMessage::BasicMessage;

    void AddAllocation(const PexleyPortAllocationTablePortAllocation& entry) { allocations_.push_back(entry); }
    const PexleyPortAllocations& GetAllocations() const { return allocations_; }

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor&) override { return true; }

private:
    PexleyPortAllocations allocations_;
};

class PexleyValtrixRequest final
    : public HandReadValues<PexleyValtrixRequest, 372, std::map<std::uint16_t, Model::PexleyValtrixSettings>,
                            IUsesPortRange> {
public:
    using HandReadValues::HandReadValues;

    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;
};

class PexleyWANRequest final
    : public HandReadValues<PexleyWANRequest, 370, std::map<std::uint16_t, Model::PexleyWANSettings>, IUsesPortRange> {
public:
    using HandReadValues::HandReadValues;

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;
};

class Tramsel5032TableRequest final : public BasicMessage<Tramsel5032TableRequest, 457> {
public:
    using BasicMessage::BasicMessage;

    std::size_t GetCount() const { return entries_.size(); }
    /// 0 past the last entry.
    std::uint16_t GetEntry(std::size_t index) const { return index < entries_.size() ? entries_[index] : 0; }

    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::vector<std::uint16_t> entries_;
};

} // namespace Tessel::Message
