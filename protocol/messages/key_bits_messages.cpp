#include "protocol/messages/key_bits_messages.h"

#include "protocol/messages/shapes/flag_shapes.h"
#include "protocol/model/map_lookup.h"

#include <array>

namespace Tessel::Message {
namespace {

// Key numbers are bytes: a key count beyond 256 names keys no map can hold.
constexpr std::uint32_t kMaxKeyCount = 256;

template <typename ValueMap>
bool holdsKeyOf(const ValueMap& values, std::uint16_t port, std::uint32_t pageCount, std::uint32_t keyCount) {
    for (auto it = values.lower_bound({port, 0, 0}); it != values.end() && std::get<0>(it->first) == port; ++it) {
        if (std::get<1>(it->first) < pageCount && std::get<2>(it->first) < keyCount) {
            return true;
        }
    }
    return false;
}

template <typename ValueMap>
void writeKeyBytes(WriteCursor& c, const ValueMap& values, std::uint16_t port, std::uint8_t page,
                   std::uint32_t keyCount) {
    // At most 256 keys (checked by the caller): 32 bytes cover every byte key.
    std::array<std::uint8_t, kMaxKeyCount / 8> bits{};
    const std::uint32_t byteCount = (keyCount + 7) / 8;
    for (auto it = values.lower_bound({port, page, 0});
         it != values.end() && std::get<0>(it->first) == port && std::get<1>(it->first) == page; ++it) {
        const std::uint32_t key = std::get<2>(it->first);
        // Keys past the key count in the last byte are sent as the map holds them.
        if (key / 8 < byteCount && it->second != 0) {
            bits[key / 8] = static_cast<std::uint8_t>(bits[key / 8] | (1u << (key % 8)));
        }
    }
    for (std::uint32_t b = 0; b < byteCount; ++b) {
        writeU8(c, bits[b]);
    }
}

} // namespace

template <typename Self, std::uint16_t Type>
const KeyBitVector& KeyBitsRequest<Self, Type>::GetTalkKeys(std::uint16_t port, std::uint8_t page) const {
    return Model::mapAt(talk_, PortPage{port, page});
}

template <typename Self, std::uint16_t Type>
const KeyBitVector& KeyBitsRequest<Self, Type>::GetListenKeys(std::uint16_t port, std::uint8_t page) const {
    return Model::mapAt(listen_, PortPage{port, page});
}

template <typename Self, std::uint16_t Type>
bool KeyBitsRequest<Self, Type>::WritePayload(WriteCursor& cursor) const {
    writeU16(cursor, this->GetRangeStart());
    writeU16(cursor, this->GetRangeCount());
    return true;
}

template <typename Self, std::uint16_t Type>
bool KeyBitsRequest<Self, Type>::ReadPayload(ReadCursor& cursor) {
    if (this->rangeIsNone() || this->GetKeyCount() == IUsesKeyCount::kNoneKeyCount ||
        this->GetPageCount() == IUsesPageCount::kNonePageCount) {
        return false;
    }
    const std::uint32_t start = this->GetRangeStart();
    const std::uint32_t count = this->GetRangeCount();
    const std::uint32_t pages = this->GetPageCount();
    const std::uint32_t keys = this->GetKeyCount();
    const std::size_t fieldBytes = (keys + 7) / 8;
    if (!rangeFitsIndexes(start, count) || !cursor.canHold(std::size_t{count} * pages * 2 * fieldBytes)) {
        return false;
    }
    KeyMap talk;
    KeyMap listen;
    for (std::uint32_t i = 0; i < count; ++i) {
        for (std::uint32_t page = 0; page < pages; ++page) {
            IndexedBitField talkBits(keys);
            IndexedBitField listenBits(keys);
            if (!talkBits.Deserialize(cursor) || !listenBits.Deserialize(cursor) || !cursor.ok()) {
                return false;
            }
            const PortPage at{static_cast<std::uint16_t>(start + i), static_cast<std::uint8_t>(page)};
            talk.emplace_hint(talk.end(), at, std::move(talkBits.bits()));
            listen.emplace_hint(listen.end(), at, std::move(listenBits.bits()));
        }
    }
    talk_ = std::move(talk);
    listen_ = std::move(listen);
    return true;
}

template <typename Self, std::uint16_t Type>
bool KeyBitsSet<Self, Type>::WritePayload(WriteCursor& cursor) const {
    const std::uint32_t start = this->GetRangeStart();
    const std::uint32_t count = this->GetRangeCount();
    const std::uint32_t pages = this->GetPageCount();
    const std::uint32_t keys = this->GetKeyCount();
    if (keys > kMaxKeyCount) {
        return refuseWrite(*this, "key count beyond the byte key numbers");
    }
    if (!rangeFitsIndexes(start, count)) {
        return refuseWrite(*this, "range beyond the port numbers");
    }
    for (const ValueMap* values : {&talk_, &listen_}) {
        for (const auto& entry : *values) {
            const std::uint32_t port = std::get<0>(entry.first);
            if (port < start || port - start >= count) {
                return refuseWrite(*this, "entry outside the range");
            }
        }
    }
    writeU16(cursor, static_cast<std::uint16_t>(start));
    writeU16(cursor, static_cast<std::uint16_t>(count));
    IndexedBitField present(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto port = static_cast<std::uint16_t>(start + i);
        present.set(i, holdsKeyOf(talk_, port, pages, keys) || holdsKeyOf(listen_, port, pages, keys));
    }
    present.Serialize(cursor);
    for (std::uint32_t i = 0; i < count && cursor.ok(); ++i) {
        if (!present.test(i)) {
            continue;
        }
        const auto port = static_cast<std::uint16_t>(start + i);
        for (std::uint32_t page = 0; page < pages; ++page) {
            writeKeyBytes(cursor, talk_, port, static_cast<std::uint8_t>(page), keys);
            writeKeyBytes(cursor, listen_, port, static_cast<std::uint8_t>(page), keys);
        }
    }
    return true;
}

template class KeyBitsRequest<DigitalLockRequest, 174>;
template class KeyBitsSet<DigitalLockSet, 175>;
template class KeyBitsRequest<KeyRestrictedRequest, 25>;
template class KeyBitsSet<KeyRestrictedSet, 26>;

} // namespace Tessel::Message
