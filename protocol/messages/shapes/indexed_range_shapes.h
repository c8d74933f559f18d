#pragma once
// Shapes for the range messages whose replies pack one flag per index into a
// bit field, whose sets carry a presence bit field followed by packed flags or
// by per-entry values, and whose payload may start with a list index (the
// party line, special list or IFB special list the range belongs to).
//
// Policies:
//  - Guard: when a reply cannot be read because the request's range was not
//    copied in. RefuseNoneRange: start or count still 0xFFFF;
//    RefuseEmptyRange: start and count both 0.
//  - Lead: what precedes the range. NoLead, or ListIndexLead (the 16-bit
//    function index, which a reply needs set before it can be read).
//
// Readers check counts against the bytes left; writers refuse maps with
// entries outside the range (the frame would file them under other indexes).

#include "protocol/messages/message_shapes.h"

#include <cstdint>
#include <map>

namespace Tessel {

struct RefuseNoneRange {
    template <typename M>
    static bool refuses(const M& m) {
        return m.rangeIsNone();
    }
};

struct RefuseEmptyRange {
    template <typename M>
    static bool refuses(const M& m) {
        return m.rangeIsEmpty();
    }
};

struct NoLead {
    template <typename M>
    static bool missing(const M&) {
        return false;
    }
    template <typename M>
    static void write(WriteCursor&, const M&) {}
};

struct ListIndexLead {
    template <typename M>
    static bool missing(const M& m) {
        return !m.HasFunctionIndex();
    }
    template <typename M>
    static void write(WriteCursor& c, const M& m) {
        writeU16(c, m.GetFunctionIndex());
    }
};

/// Reads a bit field of `count` flags into values[start + i]; false when
/// the payload is short or the range runs past the 16-bit indexes.
template <typename Map>
bool readFlagRange(ReadCursor& c, std::uint32_t start, std::uint32_t count, Map& values) {
    IndexedBitField bits(count);
    if (start + count > 0x10000u || !c.canHold((count + 7u) / 8u) || !bits.Deserialize(c) || !c.ok()) {
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        values.emplace_hint(values.end(), static_cast<typename Map::key_type>(start + i),
                            static_cast<typename Map::mapped_type>(bits.test(i) ? 1 : 0));
    }
    return true;
}

/// One bit per value in map order (bit k = the k-th entry is non-zero).
template <typename Map>
void writePackedFlags(WriteCursor& c, const Map& values) {
    IndexedBitField bits(values.size());
    std::size_t k = 0;
    for (const auto& entry : values) {
        bits.set(k++, entry.second != 0);
    }
    bits.Serialize(c);
}

/// [lead] start count; the reply is a bit field of `count` flags.
template <typename Self, std::uint16_t Type, typename Guard, typename Lead, typename Flag, typename Range,
          typename... Params>
class GuardedFlagsRequest : public BasicMessage<Self, Type, Range, Params...> {
public:
    using Values = std::map<std::uint16_t, Flag>;
    using BasicMessage<Self, Type, Range, Params...>::BasicMessage;

    const Values& GetValues() const { return values_; }

    bool WritePayload(WriteCursor& c) const override {
        Lead::write(c, *this);
        writeU16(c, this->GetRangeStart());
        writeU16(c, this->GetRangeCount());
        return true;
    }
    bool ReadPayload(ReadCursor& c) override {
        if (Lead::missing(*this) || Guard::refuses(*this)) {
            return false;
        }
        values_.clear();
        return readFlagRange(c, this->GetRangeStart(), this->GetRangeCount(), values_);
    }

protected:
    Values values_;
};

/// [lead] start count, presence bit field of `count` bits, packed flags of
/// the present entries. Only sent: the read takes nothing.
template <typename Self, std::uint16_t Type, typename Lead, typename Base>
class PresenceFlagsSetOver : public Base {
public:
    using Values = std::map<std::uint16_t, std::uint8_t>;
    using Base::Base;

    const Values& GetValues() const { return values_; }

    bool WritePayload(WriteCursor& c) const override {
        Lead::write(c, *this);
        writeU16(c, this->GetRangeStart());
        writeU16(c, this->GetRangeCount());
        if (!writePresenceBitmap(c, this->GetRangeStart(), this->GetRangeCount(), values_)) {
            return refuseWrite(*this, "entry outside the range");
        }
        writePackedFlags(c, values_);
        return true;
    }
    bool ReadPayload(ReadCursor&) override { return true; }

protected:
    void setFlag(std::uint16_t index, std::uint8_t flag) { values_[index] = flag; }
    Values values_;
};

template <typename Self, std::uint16_t Type, typename Lead, typename Range, typename... Params>
using PresenceFlagsSet = PresenceFlagsSetOver<Self, Type, Lead, BasicMessage<Self, Type, Range, Params...>>;

/// As PresenceFlagsSet, for the sets the session keeps no copy of.
template <typename Self, std::uint16_t Type, typename Lead, typename Range, typename... Params>
using UncloneablePresenceFlagsSet =
    PresenceFlagsSetOver<Self, Type, Lead, UncloneableMessage<Self, Type, Range, Params...>>;

/// start count; the reply holds one Codec value per index of the range.
template <typename Self, std::uint16_t Type, typename Guard, typename Codec, typename Range, typename... Params>
class GuardedValuesRequest : public BasicMessage<Self, Type, Range, Params...> {
public:
    using Values = std::map<std::uint16_t, typename Codec::Value>;
    using BasicMessage<Self, Type, Range, Params...>::BasicMessage;

    const Values& GetValues() const { return values_; }

    bool WritePayload(WriteCursor& c) const override {
        writeU16(c, this->GetRangeStart());
        writeU16(c, this->GetRangeCount());
        return true;
    }
    bool ReadPayload(ReadCursor& c) override {
        if (Guard::refuses(*this)) {
            return false;
        }
        values_.clear();
        return readIndexedValues<Codec>(c, this->GetRangeStart(), this->GetRangeCount(), values_);
    }

protected:
    Values values_;
};

/// start count, presence bit field, the present entries' Codec values in
/// index order. Only sent: the read takes nothing.
template <typename Self, std::uint16_t Type, typename Codec, typename Range, typename... Params>
class PresenceValuesSet : public BasicMessage<Self, Type, Range, Params...> {
public:
    using Values = std::map<std::uint16_t, typename Codec::Value>;
    using BasicMessage<Self, Type, Range, Params...>::BasicMessage;

    const Values& GetValues() const { return values_; }

    bool WritePayload(WriteCursor& c) const override {
        writeU16(c, this->GetRangeStart());
        writeU16(c, this->GetRangeCount());
        if (!writePresenceBitmap(c, this->GetRangeStart(), this->GetRangeCount(), values_)) {
            return refuseWrite(*this, "entry outside the range");
        }
        for (const auto& entry : values_) {
            Codec::write(c, entry.second);
        }
        return true;
    }
    bool ReadPayload(ReadCursor&) override { return true; }

protected:
    void setValue(std::uint16_t index, typename Codec::Value value) { values_[index] = std::move(value); }
    Values values_;
};

} // namespace Tessel
