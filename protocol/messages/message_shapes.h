#pragma once
// The shapes that most frame messages share, so a message family is mostly
// a list of one-line class declarations.
//
// How to add a message family:
//  1. Pick the shape that matches the payload:
//     - BasicMessage<Self, Type, Params...>: header-only or hand-written payloads
//       (override WritePayload / ReadPayload / ToString as needed);
//       UncloneableMessage for the classes the session keeps no copy of.
//     - RangeValuesRequest<Self, Type, Codec, Range>: the request writes the
//       range start and count; the reply holds one value per index of the
//       range (map index -> value).
//     - RangeValuesSet<Self, Type, Codec, Range>: range start and count, a
//       presence bitmap of count bits, then the values of the present
//       entries in index order.
//     - SingleIndexRequest<Self, Type, IndexParam, Codec>: the request writes
//       one index; the reply holds one value.
//  2. Describe the value with a codec: U8Value, U16Value, U32Value,
//     BoolValue, NarrowText<Width, Pad>, WideText<Width, Fill> or a struct of
//     your own with `Value`, `kMinWireBytes`, `read` and `write`.
//  3. Declare the class in the family header, e.g.
//       class VoxThresholdRequest final
//           : public RangeValuesRequest<VoxThresholdRequest, 248, U8Value> {
//           using RangeValuesRequest::RangeValuesRequest;
//       };
//  4. Name it in its row of the message type list (message_types.h); the
//     factory builds it from there and checks its type.
//  5. Add golden byte vectors from the layout to the family's test table.
//
// Every reader is bounded: counts are checked against the bytes left, a
// short payload makes the read false, and none-valued parameters refuse the
// read before anything is consumed. Writers refuse (false + log) values the
// wire layout cannot carry.

#include "protocol/messages/parameters.h"
#include "protocol/messages/tessel_message.h"
#include "protocol/wire/text_codecs.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>

namespace Tessel {

// ---- value codecs ------------------------------------------------------------

struct U8Value {
    using Value = std::uint8_t;
    static constexpr std::size_t kMinWireBytes = 1;
    static void write(WriteCursor& c, Value v) { writeU8(c, v); }
    static Value read(ReadCursor& c) { return readU8(c); }
};

struct U16Value {
    using Value = std::uint16_t;
    static constexpr std::size_t kMinWireBytes = 2;
    static void write(WriteCursor& c, Value v) { writeU16(c, v); }
    static Value read(ReadCursor& c) { return readU16(c); }
};

struct U32Value {
    using Value = std::uint32_t;
    static constexpr std::size_t kMinWireBytes = 4;
    static void write(WriteCursor& c, Value v) { writeU32(c, v); }
    static Value read(ReadCursor& c) { return readU32(c); }
};

/// One byte, non-zero is true.
struct BoolValue {
    using Value = bool;
    static constexpr std::size_t kMinWireBytes = 1;
    static void write(WriteCursor& c, Value v) { writeU8(c, v ? 1 : 0); }
    static Value read(ReadCursor& c) { return readU8(c) != 0; }
};

/// A byte text in a field of Width bytes, filled with Pad, cut when longer;
/// read back cut at the first NUL and without trailing blanks.
template <std::size_t Width, char Pad = ' '>
struct NarrowText {
    using Value = std::string;
    static constexpr std::size_t kMinWireBytes = Width;
    static void write(WriteCursor& c, std::string_view v) {
        std::string field(v.substr(0, Width));
        field.resize(Width, Pad);
        writeText(c, field, Width);
    }
    static Value read(ReadCursor& c) { return trimTrailingSpaces(readText(c, Width)); }
};

enum class WideFill : std::uint16_t { Zero = 0x0000, Space = 0x0020, Ideographic = 0x3000 };

/// A UTF-16 text of exactly Width units on the wire (cut when longer).
template <std::size_t Width, WideFill Fill = WideFill::Zero>
struct WideText {
    using Value = std::string;
    static constexpr std::size_t kMinWireBytes = 2 * Width;
    static void write(WriteCursor& c, std::string_view v) {
        const std::string text = limitWideText(v, Width);
        if constexpr (Fill == WideFill::Zero) {
            writeWideText(c, text, Width);
        } else if constexpr (Fill == WideFill::Space) {
            writeSpacePaddedWideText(c, text, Width);
        } else {
            writePaddedWideText(c, text, Width);
        }
    }
    static Value read(ReadCursor& c) {
        if constexpr (Fill == WideFill::Ideographic) {
            return readPaddedWideText(c, Width);
        } else {
            return trimTrailingSpaces(readWideText(c, Width));
        }
    }
};

// ---- shared payload pieces ---------------------------------------------------------

/// Logs why a writer refused its message; always false.
bool refuseWrite(const TesselMessage& message, std::string_view reason);

/// Presence bitmap of `count` bits for the keys of `values` in
/// [start, start + count). False when a key lies outside the range (the
/// frame would read its value under a wrong index).
template <typename Map>
bool writePresenceBitmap(WriteCursor& c, std::uint32_t start, std::uint32_t count, const Map& values) {
    IndexedBitField present(count);
    for (const auto& entry : values) {
        const std::uint32_t key = entry.first;
        if (key < start || key - start >= count) {
            return false;
        }
        present.set(key - start);
    }
    present.Serialize(c);
    return true;
}

/// True when start + count stays within the keys of `Key`'s width, so
/// indexes read under start + i neither wrap nor collide.
template <typename Key>
constexpr bool rangeFitsKey(std::uint32_t start, std::uint32_t count) {
    return std::uint64_t{start} + count <= std::uint64_t{std::numeric_limits<Key>::max()} + 1;
}

/// Reads `count` values of `Codec` into `values` under start + i; checks
/// the range against the key width and the count against the bytes left
/// first. False on a short payload.
template <typename Codec, typename Map>
bool readIndexedValues(ReadCursor& c, std::uint32_t start, std::uint32_t count, Map& values) {
    if (!rangeFitsKey<typename Map::key_type>(start, count) || !c.canHold(count * Codec::kMinWireBytes)) {
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        auto value = Codec::read(c);
        if (!c.ok()) {
            return false;
        }
        values.emplace_hint(values.end(), static_cast<typename Map::key_type>(start + i), std::move(value));
    }
    return true;
}

// ---- message shapes ------------------------------------------------------------------

/// A message class with its type code and parameter interfaces.
template <typename Self, std::uint16_t Type, typename... Params>
class BasicMessage : public TesselMessage, public ICloneableMessage<Self>, public Params... {
public:
    static constexpr std::uint16_t kType = Type;
    BasicMessage() : TesselMessage(Type) {}
    BasicMessage(const std::uint8_t* bytes, std::size_t length) : TesselMessage(bytes, length) {}
    BasicMessage(const BasicMessage&) = default;
    BasicMessage& operator=(const BasicMessage&) = default;
};

/// As Message, for the classes the session keeps no copy of (Clone gives null).
template <typename Self, std::uint16_t Type, typename... Params>
class UncloneableMessage : public TesselMessage, public Params... {
public:
    static constexpr std::uint16_t kType = Type;
    UncloneableMessage() : TesselMessage(Type) {}
    UncloneableMessage(const std::uint8_t* bytes, std::size_t length) : TesselMessage(bytes, length) {}
    UncloneableMessage(const UncloneableMessage&) = default;
};

/// Writes the range; the reply holds one value per index of the range.
template <typename Self, std::uint16_t Type, typename Codec, typename Range = IUsesPortRange, typename... Params>
class RangeValuesRequest : public BasicMessage<Self, Type, Range, Params...> {
public:
    using Values = std::map<typename Range::StartType, typename Codec::Value>;
    using BasicMessage<Self, Type, Range, Params...>::BasicMessage;

    const Values& GetValues() const { return values_; }

    bool WritePayload(WriteCursor& c) const override {
        writeRangeField(c, this->GetRangeStart());
        writeRangeField(c, this->GetRangeCount());
        return true;
    }
    bool ReadPayload(ReadCursor& c) override {
        if (this->rangeIsNone()) {
            return false;
        }
        values_.clear();
        return readIndexedValues<Codec>(c, this->GetRangeStart(), this->GetRangeCount(), values_);
    }

protected:
    template <typename V>
    static void writeRangeField(WriteCursor& c, V v) {
        if constexpr (sizeof(V) == 1) {
            writeU8(c, v);
        } else {
            writeU16(c, v);
        }
    }
    Values values_;
};

/// A reply read by hand into one value map: the class declares only its
/// payload operations (and any texts), the map and its getter live here.
template <typename Self, std::uint16_t Type, typename ValuesT, typename... Params>
class HandReadValues : public BasicMessage<Self, Type, Params...> {
public:
    using Values = ValuesT;
    using BasicMessage<Self, Type, Params...>::BasicMessage;

    const Values& GetValues() const { return values_; }

protected:
    Values values_;
};

/// Range start and count, presence bitmap, present values in index order.
template <typename Self, std::uint16_t Type, typename Codec, typename Range = IUsesPortRange, typename... Params>
class RangeValuesSet : public BasicMessage<Self, Type, Range, Params...> {
public:
    using Index = typename Range::StartType;
    using Values = std::map<Index, typename Codec::Value>;
    using BasicMessage<Self, Type, Range, Params...>::BasicMessage;

    const Values& GetValues() const { return values_; }
    void SetValue(Index index, typename Codec::Value value) { values_[index] = std::move(value); }

    bool WritePayload(WriteCursor& c) const override {
        writeU16(c, this->GetRangeStart());
        writeU16(c, this->GetRangeCount());
        if (!writePresenceBitmap(c, this->GetRangeStart(), this->GetRangeCount(), values_)) {
            return refuseWrite(*this, "entry outside the range");
        }
        for (const auto& [index, value] : values_) {
            Codec::write(c, value);
        }
        return true;
    }
    /// Sets that frames also send read the same layout back.
    bool ReadPayload(ReadCursor& c) override {
        const std::uint16_t start = readU16(c);
        const std::uint16_t count = readU16(c);
        IndexedBitField present(count);
        if (!c.ok() || !rangeFitsKey<Index>(start, count) || !c.canHold((count + 7u) / 8u) || !present.Deserialize(c)) {
            return false;
        }
        Values read;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (present.test(i)) {
                auto value = Codec::read(c);
                if (!c.ok()) {
                    return false;
                }
                read.emplace_hint(read.end(), static_cast<Index>(start + i), std::move(value));
            }
        }
        this->SetRange(start, count);
        values_ = std::move(read);
        return true;
    }

protected:
    Values values_;
};

/// Writes one index parameter; the reply holds one value. The read is
/// refused while the index equals its interface's default (none) value, so
/// use it with the plain parameters, not the ones with a set flag.
template <typename Self, std::uint16_t Type, typename IndexParam, auto Getter, typename Codec, typename... Params>
class SingleIndexRequest : public BasicMessage<Self, Type, IndexParam, Params...> {
public:
    using BasicMessage<Self, Type, IndexParam, Params...>::BasicMessage;

    const typename Codec::Value& GetValue() const { return value_; }

    bool WritePayload(WriteCursor& c) const override {
        const auto index = indexValue();
        if constexpr (sizeof(index) == 1) {
            writeU8(c, index);
        } else if constexpr (sizeof(index) == 2) {
            writeU16(c, index);
        } else {
            writeU32(c, index);
        }
        return true;
    }
    bool ReadPayload(ReadCursor& c) override {
        static const IndexParam none{};
        if (indexValue() == (none.*Getter)()) {
            return false; // index still at its none value
        }
        auto value = Codec::read(c);
        if (!c.ok()) {
            return false;
        }
        value_ = std::move(value);
        return true;
    }

protected:
    auto indexValue() const {
        const IndexParam* self = this;
        return (self->*Getter)();
    }
    typename Codec::Value value_{};
};

} // namespace Tessel
