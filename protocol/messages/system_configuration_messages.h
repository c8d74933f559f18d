#pragma once
// System-wide data of a frame: capabilities, system colours, the volume
// table, the IFB priority ranges and the frame mapping.

#include "protocol/messages/message_shapes.h"
#include "protocol/model/mac_address.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tessel::Message {

class CapabilityRequest final : public BasicMessage<CapabilityRequest, 93> {
public:
    static constexpr std::size_t kMaxBytes = 30;
    static constexpr std::uint64_t kDefaultBitCount = 201;
    using BasicMessage::BasicMessage;

    std::uint64_t GetCapabilityBitCount() const { return bitCount_; }
    /// The bit at that position (not a capability index); false beyond the bit count.
    bool HasCapability(std::uint16_t bitPosition) const;

    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::array<std::uint8_t, kMaxBytes> bytes_{};
    std::uint64_t bitCount_ = kDefaultBitCount;
};

/// A range of system colours (none: 0xFFFF, 0xFFFF).
class SystemColorRange : public IUsesRange16x16 {
public:
    SystemColorRange() : IUsesRange16x16(0xFFFF, 0xFFFF) {}
};

class SystemColorRequest final : public RangeValuesRequest<SystemColorRequest, 307, U32Value, SystemColorRange> {
public:
    using RangeValuesRequest::RangeValuesRequest;
    const Values& GetColors() const { return values_; }
    /// Throws std::out_of_range ("invalid map<K, T> key") for a colour the reply did not fill.
    std::uint32_t GetColor(std::uint16_t index) const;
};

class VolumeTableEntry : public ISerializable {
public:
    explicit VolumeTableEntry(std::uint16_t index) : index_(index) {}

    std::uint16_t GetIndex() const { return index_; }
    std::uint16_t GetLevel() const { return level_; }
    const std::string& GetLabel() const { return label_; }

    void Serialize(WriteCursor& cursor) const override;
    bool Deserialize(ReadCursor& cursor) override;

private:
    std::uint16_t index_;
    std::uint16_t level_ = 0;
    std::string label_;
};

class VolumeTableRequest final : public BasicMessage<VolumeTableRequest, 96, IUsesAlphaSize> {
public:
    using BasicMessage::BasicMessage;

    void SetSelectorA(std::uint8_t value) { selectorA_ = value; }
    void SetSelectorB(std::uint8_t value) { selectorB_ = value; }
    const std::vector<VolumeTableEntry>& GetEntries() const { return entries_; }

    void copyParameters(const TesselMessage& from) override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::optional<std::uint8_t> selectorA_;
    std::optional<std::uint8_t> selectorB_;
    std::vector<VolumeTableEntry> entries_;
};

class PriorityRangeRequest final : public BasicMessage<PriorityRangeRequest, 98> {
public:
    using Range = std::pair<std::uint8_t, std::uint8_t>; ///< first, last
    using BasicMessage::BasicMessage;

    Range GetFirstRange() const { return ranges_[0]; }
    Range GetSecondRange() const { return ranges_[1]; }
    Range GetThirdRange() const { return ranges_[2]; }

    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::array<Range, 3> ranges_{};
};

/// One controller of a frame: its MAC address and address value.
class ControllerInfo : public ISerializable {
public:
    void SetMacAddress(const Model::MACAddress& address) { mac_ = address; }
    const Model::MACAddress& GetMacAddress() const { return mac_; }
    void SetAddressValue(std::uint32_t value) { value_ = value; }
    std::uint32_t GetAddressValue() const { return value_; }

    void Serialize(WriteCursor& cursor) const override;
    bool Deserialize(ReadCursor& cursor) override;

private:
    Model::MACAddress mac_;
    std::uint32_t value_ = 0;
};

/// A frame and its redundancy partner; one of the two bytes travels.
class FrameMappingEntry {
public:
    static constexpr std::size_t kWireBytes = 21;

    /// 0 the frame, 1 its partner; throws std::out_of_range otherwise.
    ControllerInfo& GetController(std::size_t index);
    const ControllerInfo& GetController(std::size_t index) const;
    void SetFrameByte(std::uint8_t value) { frameByte_ = value; }
    void SetPartnerByte(std::uint8_t value) { partnerByte_ = value; }
    std::uint8_t GetFrameByte() const { return frameByte_; }
    std::uint8_t GetPartnerByte() const { return partnerByte_; }

    void write(WriteCursor& cursor, bool redundancy) const;
    bool read(ReadCursor& cursor, bool redundancy);

private:
    std::array<ControllerInfo, 2> controllers_{};
    std::uint8_t frameByte_ = 0;
    std::uint8_t partnerByte_ = 0;
};

class FrameMappingRequest final : public BasicMessage<FrameMappingRequest, 281> {
public:
    using BasicMessage::BasicMessage;

    void SetRedundancyOption(bool value) { redundancy_ = value; }
    void SetBehindNatOption(bool value) { behindNat_ = value; }
    std::uint8_t GetEntryCount() const { return entryCount_; }
    /// The entry, or null when the index is not below the entry count.
    const FrameMappingEntry* GetEntry(std::size_t index) const;
    const std::vector<FrameMappingEntry>& GetEntries() const { return entries_; }
    bool GetMappingFlag() const { return mappingFlag_; }
    std::uint8_t GetMappingByte() const { return mappingByte_; }
    std::uint16_t GetMappingWord() const { return mappingWord_; }

    void copyParameters(const TesselMessage& from) override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    bool extendedForm() const { return redundancy_.value_or(false) || behindNat_.value_or(false); }

    std::optional<bool> redundancy_;
    std::optional<bool> behindNat_;
    bool mappingFlag_ = false;
    std::uint8_t mappingByte_ = 0;
    std::uint8_t entryCount_ = 0;
    std::uint16_t mappingWord_ = 0;
    std::vector<FrameMappingEntry> entries_;
};

class FrameMappingSet final : public BasicMessage<FrameMappingSet, 282> {
public:
    using BasicMessage::BasicMessage;

    void SetFirstOption(bool value) { first_ = value; }
    void SetRedundancyOption(bool value) { redundancy_ = value; }
    void SetBehindNatOption(bool value) { behindNat_ = value; }
    void SetFourthOption(bool value) { fourth_ = value; }
    void SetMappingFlags(std::uint16_t flags) { mappingFlags_ = flags; }
    std::vector<FrameMappingEntry>& GetEntries() { return entries_; }
    const std::vector<FrameMappingEntry>& GetEntries() const { return entries_; }
    /// 255 until a reply was read.
    std::uint8_t GetResult() const { return result_; }

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::optional<bool> first_;
    std::optional<bool> redundancy_;
    std::optional<bool> behindNat_;
    std::optional<bool> fourth_;
    std::optional<std::uint16_t> mappingFlags_;
    std::vector<FrameMappingEntry> entries_;
    std::uint8_t result_ = 255;
};

} // namespace Tessel::Message
