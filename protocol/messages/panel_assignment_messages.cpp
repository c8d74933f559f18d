#include "protocol/messages/panel_assignment_messages.h"

#include "protocol/messages/shapes/flag_shapes.h"

namespace Tessel::Message {
namespace {

constexpr std::uint8_t kTovinKeys = 64;
constexpr std::uint8_t kTovinOffsetMode = 2; // the frame's key values are one higher in this mode
constexpr std::size_t kPanelKeyBytes = 3;

} // namespace

bool Tovin102AssignmentRequest::WritePayload(WriteCursor& c) const {
    writeU8(c, GetTovinIndex());
    writeU8(c, GetTovinMode());
    writeU8(c, 0);
    writeU8(c, kTovinKeys);
    return true;
}

bool Tovin102AssignmentRequest::ReadPayload(ReadCursor& c) {
    if (!HasTovinIndex() || !HasTovinMode() || !c.canHold(2u * kTovinKeys)) {
        return false;
    }
    Values values;
    for (unsigned key = 0; key < kTovinKeys; ++key) {
        std::uint16_t value = readU16(c);
        if (GetTovinMode() == kTovinOffsetMode) {
            value = static_cast<std::uint16_t>(value - 1);
        }
        values[static_cast<std::uint8_t>(key / 16)][key % 16] = value;
    }
    if (!c.ok()) {
        return false;
    }
    values_ = std::move(values);
    return true;
}

bool Tovin102SetupRequest::WritePayload(WriteCursor& c) const {
    writeU8(c, GetRangeStart());
    writeU8(c, GetRangeCount());
    writeU8(c, GetTovinMode());
    return true;
}

bool Tovin102SetupRequest::ReadPayload(ReadCursor& c) {
    if (rangeIsNone() || !HasTovinMode() || !rangeFitsKey<std::uint8_t>(GetRangeStart(), GetRangeCount())) {
        return false;
    }
    Values values;
    if (!readIndexedValues<U8Value>(c, GetRangeStart(), GetRangeCount(), values)) {
        return false;
    }
    values_ = std::move(values);
    return true;
}

bool TovinModeRestrictRequest::WritePayload(WriteCursor& c) const {
    writeU8(c, GetRangeStart());
    writeU8(c, GetRangeCount());
    return true;
}

bool TovinModeRestrictRequest::ReadPayload(ReadCursor& c) {
    if (rangeIsNone() || !rangeFitsKey<std::uint8_t>(GetRangeStart(), GetRangeCount()) || !c.canHold(GetRangeCount())) {
        return false;
    }
    Values values;
    for (unsigned i = 0; i < GetRangeCount(); ++i) {
        IndexedBitField modes(3);
        if (!modes.Deserialize(c)) {
            return false;
        }
        values[static_cast<std::uint8_t>(GetRangeStart() + i)] =
            std::bitset<3>((modes.test(0) ? 1u : 0u) | (modes.test(1) ? 2u : 0u) | (modes.test(2) ? 4u : 0u));
    }
    values_ = std::move(values);
    return true;
}

template <typename Page>
bool readPanelPages(ReadCursor& c, std::uint8_t pageStart, std::uint8_t pageCount, std::uint8_t keyCount,
                    std::map<std::uint8_t, Page>& out) {
    if (keyCount > Page::keyCount || !rangeFitsKey<std::uint8_t>(pageStart, pageCount) ||
        !c.canHold(static_cast<std::size_t>(pageCount) * keyCount * kPanelKeyBytes)) {
        return false;
    }
    std::map<std::uint8_t, Page> pages;
    for (unsigned p = 0; p < pageCount; ++p) {
        Page page;
        for (unsigned j = 0; j < keyCount; ++j) {
            const std::uint8_t b0 = readU8(c);
            const std::uint8_t b1 = readU8(c);
            const std::uint8_t b2 = readU8(c);
            page.keys[j] = Model::PanelKeyEntry{b0, static_cast<std::uint8_t>(b1 >> 4),
                                                static_cast<std::uint16_t>(((b1 & 0x0F) << 8) | b2), true};
        }
        pages.insert_or_assign(static_cast<std::uint8_t>(pageStart + p), page);
    }
    if (!c.ok()) {
        return false;
    }
    out = std::move(pages);
    return true;
}

template bool readPanelPages<Model::PanelPage>(ReadCursor&, std::uint8_t, std::uint8_t, std::uint8_t,
                                               std::map<std::uint8_t, Model::PanelPage>&);
template bool readPanelPages<Model::Tramsel5032Page>(ReadCursor&, std::uint8_t, std::uint8_t, std::uint8_t,
                                                     std::map<std::uint8_t, Model::Tramsel5032Page>&);

bool readKeyRestrictions(ReadCursor& c, std::uint16_t start, std::uint16_t count, std::uint8_t pageCount,
                         std::uint8_t keyCount, std::map<PanelPageKey, std::vector<bool>>& out) {
    // With no keys every entry is zero bytes long, so the byte check below
    // would let a few-byte reply build count x pages empty entries.
    if (keyCount == 0 || !rangeFitsKey<std::uint16_t>(start, count) ||
        !c.canHold(static_cast<std::size_t>(count) * pageCount * bitFieldBytes(keyCount))) {
        return false;
    }
    std::map<PanelPageKey, std::vector<bool>> values;
    for (std::uint32_t i = 0; i < count; ++i) {
        for (unsigned j = 0; j < pageCount; ++j) {
            IndexedBitField keys(keyCount);
            if (!keys.Deserialize(c)) {
                return false;
            }
            auto& bits = values[PanelPageKey{static_cast<std::uint16_t>(start + i), static_cast<std::uint8_t>(j)}];
            bits.insert(bits.end(), keys.bits().begin(), keys.bits().end());
        }
    }
    out = std::move(values);
    return true;
}

bool readPageLocks(ReadCursor& c, std::uint16_t start, std::uint16_t count, std::uint8_t pageCount,
                   std::map<PanelPageKey, bool>& out) {
    if (!rangeFitsKey<std::uint16_t>(start, count) ||
        !c.canHold(static_cast<std::size_t>(count) * bitFieldBytes(pageCount))) {
        return false;
    }
    std::map<PanelPageKey, bool> values;
    for (std::uint32_t i = 0; i < count; ++i) {
        IndexedBitField pages(pageCount);
        if (!pages.Deserialize(c)) {
            return false;
        }
        for (unsigned j = 0; j < pageCount; ++j) {
            values.insert_or_assign(PanelPageKey{static_cast<std::uint16_t>(start + i), static_cast<std::uint8_t>(j)},
                                    pages.test(j));
        }
    }
    out = std::move(values);
    return true;
}

bool readPageMaps(ReadCursor& c, std::uint16_t start, std::uint16_t count, std::uint8_t entryCount,
                  std::map<PanelPageKey, std::uint8_t>& out) {
    if (!rangeFitsKey<std::uint16_t>(start, count) || !c.canHold(static_cast<std::size_t>(count) * entryCount)) {
        return false;
    }
    std::map<PanelPageKey, std::uint8_t> values;
    for (std::uint32_t i = 0; i < count; ++i) {
        for (unsigned j = 0; j < entryCount; ++j) {
            values.insert_or_assign(PanelPageKey{static_cast<std::uint16_t>(start + i), static_cast<std::uint8_t>(j)},
                                    readU8(c));
        }
    }
    if (!c.ok()) {
        return false;
    }
    out = std::move(values);
    return true;
}

} // namespace Tessel::Message
