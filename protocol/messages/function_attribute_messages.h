#pragma once
// Per-function attributes of one function type: scroll restrictions, key
// colours and latch disable, each as a range request and a set.

#include "protocol/messages/message_shapes.h"

#include <map>
#include <utility>

namespace Tessel::Message {

/// Restriction byte: bit 0 local, 1 trunk, 2 configuration software, 3 panel scroll.
class FunctionRestrictionRequest final
    : public BasicMessage<FunctionRestrictionRequest, 23, IUsesKeyAssignmentFunctionType, IUsesFunctionRange> {
public:
    using BasicMessage::BasicMessage;

    /// Throws std::out_of_range ("invalid map<K, T> key") for an index the reply did not fill.
    std::uint8_t GetRestriction(std::uint16_t index) const;
    const std::map<std::uint16_t, std::uint8_t>& GetRestrictions() const { return restrictions_; }

    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::map<std::uint16_t, std::uint8_t> restrictions_;
};

class FunctionRestrictionSet final
    : public BasicMessage<FunctionRestrictionSet, 24, IUsesKeyAssignmentFunctionType, IUsesFunctionRange> {
public:
    using BasicMessage::BasicMessage;

    void SetRestriction(std::uint16_t index, std::uint8_t changeMask, std::uint8_t restriction) {
        entries_[index] = {changeMask, restriction};
    }
    const std::map<std::uint16_t, std::pair<std::uint8_t, std::uint8_t>>& GetEntries() const { return entries_; }

    bool WritePayload(WriteCursor& cursor) const override;

private:
    std::map<std::uint16_t, std::pair<std::uint8_t, std::uint8_t>> entries_;
};

/// Colour mask bits: 0x01 background, 0x04 text.
class KeyAssignmentColorRequest final
    : public BasicMessage<KeyAssignmentColorRequest, 301, IUsesFunctionType, IUsesFunctionRange> {
public:
    using ColorKey = std::pair<std::uint16_t, std::uint8_t>; ///< index, mask bit
    using BasicMessage::BasicMessage;

    std::uint8_t GetColorMask() const { return colorMask_; }
    void SetColorMask(std::uint8_t mask) { colorMask_ = mask; }
    /// Throws std::out_of_range ("invalid map<K, T> key") for a colour the reply did not fill.
    std::uint32_t GetColor(std::uint16_t index, std::uint8_t maskBit) const;
    const std::map<ColorKey, std::uint32_t>& GetColors() const { return colors_; }

    void copyParameters(const TesselMessage& from) override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint8_t colorMask_ = 0;
    std::map<ColorKey, std::uint32_t> colors_;
};

class KeyAssignmentColorSet final
    : public UncloneableMessage<KeyAssignmentColorSet, 302, IUsesFunctionType, IUsesFunctionRange> {
public:
    using UncloneableMessage::UncloneableMessage;

    std::uint8_t GetColorMask() const { return colorMask_; }
    void SetColorMask(std::uint8_t mask) { colorMask_ = mask; }
    void SetColors(std::uint16_t index, std::uint32_t background, std::uint32_t text) {
        colors_[index] = {background, text};
    }
    const std::map<std::uint16_t, std::pair<std::uint32_t, std::uint32_t>>& GetColors() const { return colors_; }

    bool WritePayload(WriteCursor& cursor) const override;

private:
    std::uint8_t colorMask_ = 0;
    std::map<std::uint16_t, std::pair<std::uint32_t, std::uint32_t>> colors_;
};

class KeyAssignmentLatchDisableRequest final
    : public BasicMessage<KeyAssignmentLatchDisableRequest, 378, IUsesPortRange, IUsesKeyAssignmentFunctionType> {
public:
    using BasicMessage::BasicMessage;

    /// Throws std::out_of_range ("invalid map<K, T> key") for an index the reply did not fill.
    bool GetLatchDisable(std::uint16_t index) const;
    const std::map<std::uint16_t, bool>& GetLatchFlags() const { return flags_; }

    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::map<std::uint16_t, bool> flags_;
};

class KeyAssignmentLatchDisableSet final
    : public BasicMessage<KeyAssignmentLatchDisableSet, 379, IUsesKeyAssignmentFunctionType, IUsesFunctionRange> {
public:
    using BasicMessage::BasicMessage;

    void SetLatchDisable(std::uint16_t index, bool flag) { flags_[index] = flag; }
    const std::map<std::uint16_t, bool>& GetLatchFlags() const { return flags_; }

    bool WritePayload(WriteCursor& cursor) const override;

private:
    std::map<std::uint16_t, bool> flags_;
};

} // namespace Tessel::Message
