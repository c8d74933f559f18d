#pragma once
// Per-index flags that travel one bit each: the bit field readers and range
// checks the replies share, a reply that is a bit field over the requested
// range, and a set that writes a presence bitmap followed by one value bit
// per present entry.

#include "protocol/messages/message_shapes.h"
#include "protocol/model/map_lookup.h"

#include <cstdint>
#include <map>

namespace Tessel {

/// Bit rule of a set: which values travel as a set bit.
struct NonZeroIsSet {
    template <typename V>
    static bool bit(V v) {
        return v != 0;
    }
};
struct OnlyOneIsSet {
    template <typename V>
    static bool bit(V v) {
        return v == 1;
    }
};

/// What a set class does with a payload that a frame sends.
enum class SetReadMode {
    Ignore,          ///< never read: the payload is not looked at
    OwnRange,        ///< range and bits are read; a set bit is 1
    InvertedNoRange, ///< the payload's range is not kept; a set bit is 0
};

/// Bytes of a bit field of `count` bits.
constexpr std::uint32_t bitFieldBytes(std::uint32_t count) { return (count + 7u) / 8u; }

/// True when [start, start + count) stays within the 16-bit index space.
constexpr bool rangeFitsIndexes(std::uint32_t start, std::uint32_t count) {
    return rangeFitsKey<std::uint16_t>(start, count);
}

/// Reads a bit field of `count` bits into values[start + i], replacing what
/// `values` held; false on a short payload or a range past the map's key
/// width, with `values` left as it was.
template <typename Map>
bool readBitField(ReadCursor& c, std::uint32_t start, std::uint32_t count, Map& values, bool invert = false) {
    if (!rangeFitsKey<typename Map::key_type>(start, count) || !c.canHold(bitFieldBytes(count))) {
        return false;
    }
    IndexedBitField bits(count);
    if (!bits.Deserialize(c)) {
        return false;
    }
    values.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        values.emplace_hint(values.end(), static_cast<typename Map::key_type>(start + i),
                            static_cast<typename Map::mapped_type>(bits.test(i) != invert));
    }
    return true;
}

/// As readBitField, and false for a range beyond the index space.
template <typename Map>
bool readIndexedBits(ReadCursor& c, std::uint32_t start, std::uint32_t count, Map& values, bool invert = false) {
    return rangeFitsIndexes(start, count) && readBitField(c, start, count, values, invert);
}

/// A request whose reply carries one bit per index of the range.
template <typename Self, std::uint16_t Type, typename Value = std::uint8_t, typename Range = IUsesPortRange>
class RangeFlagsRequest : public BasicMessage<Self, Type, Range> {
public:
    using Index = typename Range::StartType;
    using Values = std::map<Index, Value>;
    using BasicMessage<Self, Type, Range>::BasicMessage;

    const Values& GetValues() const { return values_; }
    /// Throws std::out_of_range ("invalid map<K, T> key") for an index the reply did not fill.
    Value GetValue(Index index) const { return Model::mapAt(values_, index); }

    bool WritePayload(WriteCursor& c) const override {
        writeU16(c, this->GetRangeStart());
        writeU16(c, this->GetRangeCount());
        return true;
    }
    bool ReadPayload(ReadCursor& c) override {
        if (this->rangeIsNone()) {
            return false;
        }
        Values read;
        if (!readIndexedBits(c, this->GetRangeStart(), this->GetRangeCount(), read)) {
            return false;
        }
        values_ = std::move(read);
        return true;
    }

protected:
    Values values_;
};

/// Range, presence bitmap, then one value bit per present entry in index
/// order (the frame pairs the k-th presence bit with the k-th value bit).
template <typename Self, std::uint16_t Type, typename Value = std::uint8_t, typename BitRule = NonZeroIsSet,
          SetReadMode Mode = SetReadMode::Ignore, bool Cloneable = true>
class RangeFlagsSet : public std::conditional_t<Cloneable, BasicMessage<Self, Type, IUsesPortRange>,
                                                UncloneableMessage<Self, Type, IUsesPortRange>> {
    using Base = std::conditional_t<Cloneable, BasicMessage<Self, Type, IUsesPortRange>,
                                    UncloneableMessage<Self, Type, IUsesPortRange>>;

public:
    using Values = std::map<std::uint16_t, Value>;
    using Base::Base;

    const Values& GetValues() const { return values_; }
    void SetValue(std::uint16_t port, Value value) { values_[port] = value; }

    bool WritePayload(WriteCursor& c) const override {
        writeU16(c, this->GetRangeStart());
        writeU16(c, this->GetRangeCount());
        if (!writePresenceBitmap(c, this->GetRangeStart(), this->GetRangeCount(), values_)) {
            return refuseWrite(*this, "entry outside the range");
        }
        IndexedBitField bits(values_.size());
        std::size_t k = 0;
        for (const auto& entry : values_) {
            bits.set(k++, BitRule::bit(entry.second));
        }
        bits.Serialize(c);
        return true;
    }
    bool ReadPayload(ReadCursor& c) override {
        if constexpr (Mode == SetReadMode::Ignore) {
            return true;
        } else {
            const std::uint16_t start = readU16(c);
            const std::uint16_t count = readU16(c);
            Values read;
            if (!c.ok() || !readIndexedBits(c, start, count, read, Mode == SetReadMode::InvertedNoRange)) {
                return false;
            }
            if constexpr (Mode == SetReadMode::OwnRange) {
                this->SetRange(start, count);
            }
            values_ = std::move(read);
            return true;
        }
    }

protected:
    Values values_;
};

/// Keeps a set class from reading anything a frame sends back.
template <typename Base>
class WriteOnly : public Base {
public:
    using Base::Base;
    bool ReadPayload(ReadCursor&) override { return true; }
};

} // namespace Tessel
