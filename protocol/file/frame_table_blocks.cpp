/*
 * Reads and writes the blocks that describe frames, cards, port allocation, the trunkmaster map
 * and MADI cards. The tables are each a single entry whose size depends on the model, so write()
 * works out the size, fails the writer if it exceeds 16 bits, and lets the base class call
 * writeEntry, which must produce exactly that many bytes. MADI cards are the exception, with one
 * fixed-size entry per key. Reading runs inside readWithinEntry, and values go straight into the
 * shared model, so counts from the file are checked before they are used.
 */
#include "protocol/file/frame_table_blocks.h"

#include "protocol/file/block_entries.h"
#include "protocol/model/map_lookup.h"

#include <algorithm>

namespace Tessel::File {

namespace {

constexpr std::int16_t pexleyCapability = 154;
constexpr std::size_t maximumCards = std::tuple_size_v<decltype(Model::FrameTableModel::cards)>;
constexpr std::size_t maximumFrames = 256; // frame indexes are 8-bit

// Four 16-bit header fields make 8 bytes, and each frame adds two 16-bit values: 3 frames take 20
// bytes.
std::size_t headerAndFramesBytes(std::size_t frames) { return 8 + 4 * frames; }

} // namespace

// ------------------------------------------------ port allocation table

std::size_t PortAllocationTableBlock::writtenFrames() const {
    // Small systems are padded up to leastFrames rows. The size calculation and the row loops both
    // use this number and must keep doing so.
    return std::max<std::size_t>(leastFrames, ISerializeIntercomConfiguration::model().frameTable.frameCount.value());
}

void PortAllocationTableBlock::write(FileWriter& out) {
    const auto& table = ISerializeIntercomConfiguration::model().frameTable;
    // writeEntry repeats this calculation; a change to one without the other would make the entry
    // differ from its announced size.
    const std::size_t cards = std::max<std::size_t>(leastCards, table.cardCount.value());
    // This also bounds writeEntry, which indexes the fixed array of cards without a check of its
    // own.
    if (cards > maximumCards) {
        out.fail("the frame table holds more than 170 cards");
        return;
    }
    const std::size_t size = headerAndFramesBytes(writtenFrames()) + cardBytes * cards;
    if (size > 0xFFFF) {
        out.fail("the port allocation table does not fit its block");
        return;
    }
    writeFixed(1, static_cast<std::uint16_t>(size), out);
}

void PortAllocationTableBlock::writeHeaderAndFrames(FileWriter& out) const {
    const auto& config = ISerializeIntercomConfiguration::model();
    const auto& table = config.frameTable;
    // The header carries the model's real counts, not the padded ones; the reader applies the same
    // minimums to find the rows.
    out.writeU16(table.frameCount.value());
    out.writeU16(table.cardCount.value());
    out.writeU16(config.portCount.value());
    out.writeU16(config.settingAB.value());
    const std::size_t frames = writtenFrames();
    // The values are stored by column: every frame's allocation value comes first, then every
    // frame's port count. Rows the model has no frame for are written as zeros, so the columns
    // keep their length.
    for (std::size_t i = 0; i < frames; ++i)
        out.writeU16(i < table.frames.size() ? table.frames[i].allocationValue.value_or(0) : 0);
    for (std::size_t i = 0; i < frames; ++i)
        out.writeU16(i < table.frames.size() ? table.frames[i].portCount.value_or(0) : 0);
}

void PortAllocationTableBlock::writeEntry(std::uint16_t, FileWriter& out) {
    writeHeaderAndFrames(out);
    const auto& table = ISerializeIntercomConfiguration::model().frameTable;
    const std::size_t cards = std::max<std::size_t>(leastCards, table.cardCount.value());
    for (std::size_t k = 0; k < cards; ++k) {
        const Model::PortAllocationCard& card = table.cards[k];
        out.writeU16(card.cardType.value());
        out.writeU16(card.cardValue.value());
        for (const Model::PortAllocationGroup& group : card.groups) {
            out.writeU16(group.first.value());
            out.writeU16(group.second.value());
        }
    }
}

void PortAllocationTableBlock::readEntry(std::uint16_t, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        auto& config = ISerializeIntercomConfiguration::model();
        auto& table = config.frameTable;
        // The header goes into locals first, so an entry refused below leaves the model as it was.
        const std::uint16_t frameCount = entry.readU16();
        const std::uint16_t cardCount = entry.readU16();
        const std::uint16_t portCount = entry.readU16();
        const std::uint16_t settingAB = entry.readU16();
        const std::size_t frames = std::max<std::size_t>(leastFrames, frameCount);
        const std::size_t cards = std::max<std::size_t>(leastCards, cardCount);
        // The limits come before the size check and the loops: a frame count of 300 is refused
        // even if the bytes are there, and the card limit keeps the index into table.cards in
        // range. The need() call then covers both frame columns and all cards at once, so the
        // reads that follow cannot run out halfway.
        if (entry.failed() || frames > maximumFrames || cards > maximumCards ||
            !entry.need(4 * frames + cardBytes * cards)) {
            entry.fail();
            return;
        }
        table.frameCount = frameCount;
        table.cardCount = cardCount;
        config.portCount = portCount;
        config.settingAB = settingAB;
        for (std::size_t i = 0; i < frames; ++i) frameAt(table.frames, i).allocationValue = entry.readU16();
        entry.skip(2 * frames); // the frames' port counts come from the configuration block
        for (std::size_t k = 0; k < cards; ++k) {
            Model::PortAllocationCard& card = table.cards[k];
            // Stored as 16 bits but kept as 8: 0x0105 is read as 5.
            card.cardType = static_cast<std::uint8_t>(entry.readU16() & 0xFF);
            card.cardValue = entry.readU16();
            for (Model::PortAllocationGroup& group : card.groups) {
                group.first = entry.readU16();
                group.second = entry.readU16();
            }
        }
    });
}

bool PexleyPortAllocationTableBlock::hasPortPairs() const {
    // Decides whether the entry ends in port pairs. The size, the writing and the reading all
    // depend on it, so the capabilities must be in the model before this block is read; otherwise
    // the pairs are ignored.
    return hasCapability(ISerializeCapabilities::model(), pexleyCapability);
}

void PexleyPortAllocationTableBlock::write(FileWriter& out) {
    // One pair per port index below the port count in the header, so the
    // reader, which counts by that field, always finds its pairs.
    const std::size_t pairs = hasPortPairs() ? ISerializeIntercomConfiguration::model().portCount.value() : 0;
    // Each pair is two single bytes: 100 ports add 200 bytes after the frame rows.
    const std::size_t size = headerAndFramesBytes(writtenFrames()) + 2 * pairs;
    if (size > 0xFFFF) {
        out.fail("the port allocation table does not fit its block");
        return;
    }
    writeFixed(1, static_cast<std::uint16_t>(size), out);
}

void PexleyPortAllocationTableBlock::writeEntry(std::uint16_t, FileWriter& out) {
    writeHeaderAndFrames(out);
    if (!hasPortPairs()) return;
    const auto& ports = ISerializePorts::model();
    const std::size_t count = ISerializeIntercomConfiguration::model().portCount.value();
    for (std::size_t i = 0; i < count; ++i) {
        // A pair has no index of its own, only its position, so a port missing from the model
        // still takes two zero bytes; leaving it out would shift every later port.
        const auto port = ports.find(static_cast<std::uint16_t>(i));
        out.writeU8(port == ports.end() ? 0 : port->second.allocation.connectionType.value());
        out.writeU8(port == ports.end() ? 0 : port->second.allocation.allocationChannel.value());
    }
}

void PexleyPortAllocationTableBlock::readEntry(std::uint16_t, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        // The header repeats what the configuration block holds.
        const std::uint16_t frameCount = entry.readU16();
        // Only the frame count and port count are used: the first tells how many row bytes to pass
        // over, the second how many pairs follow.
        entry.skip(2);
        const std::size_t ports = entry.readU16();
        entry.skip(2);
        entry.skip(4 * std::max<std::size_t>(leastFrames, frameCount));
        if (entry.failed() || !hasPortPairs()) return;
        // All pairs must be there before the first port record is touched, so a large port count
        // in a short entry creates nothing.
        if (!entry.need(2 * ports)) return;
        auto& map = ISerializePorts::model();
        for (std::size_t i = 0; i < ports; ++i) {
            Model::PortModel& port = recordOrCreate(map, static_cast<std::uint16_t>(i));
            port.allocation.connectionType = entry.readU8();
            port.allocation.allocationChannel = entry.readU8();
        }
    });
}

// ------------------------------------------------ passed-over tables

void PassedOverTableBlock::write(FileWriter& out) { writeFixed(1, 0, out); }

// The body takes nothing from the entry, so its content never reaches the model.
void PassedOverTableBlock::readEntry(std::uint16_t, FileReader& in) {
    readWithinEntry(*this, in, [](FileReader&) {});
}

// ------------------------------------------------ trunkmaster map

void MasterControllerTrunkmasterMapBlock::write(FileWriter& out) {
    // Three bytes per mapping, so 21845 mappings fill the 65535 bytes an entry can hold and one
    // more fails the writer.
    const std::size_t size = 3 * model().size();
    if (size > 0xFFFF) {
        out.fail("the master-controller to trunkmaster map does not fit its block");
        return;
    }
    writeFixed(1, static_cast<std::uint16_t>(size), out);
}

void MasterControllerTrunkmasterMapBlock::writeEntry(std::uint16_t, FileWriter& out) {
    for (const Model::TrunkmasterMapEntry& mapping : model()) {
        out.writeU8(mapping.enabled ? 1 : 0);
        out.writeU8(mapping.trunkmasterIndex);
        out.writeU8(mapping.matrixIndex);
    }
}

void MasterControllerTrunkmasterMapBlock::readEntry(std::uint16_t, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        auto& map = model();
        // The file's list replaces the model's; without this, reading twice would append the
        // mappings again.
        map.clear();
        // The number of mappings follows from the entry's length. One or two leftover bytes are
        // ignored: 8 bytes give two mappings.
        while (entry.remaining() >= 3) {
            Model::TrunkmasterMapEntry mapping;
            mapping.enabled = entry.readBool();
            mapping.trunkmasterIndex = entry.readU8();
            mapping.matrixIndex = entry.readU8();
            map.push_back(mapping);
        }
    });
}

// ------------------------------------------------ MADI cards

void MADIConfigurationBlock::write(FileWriter& out) { writeKeyed(model(), entryBytes, out); }

void MADIConfigurationBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const Model::MADIConfigurationModel& card = Model::mapAt(model(), index);
    const std::size_t start = out.position();
    // The number of items that follow, tags 0 to 6. Each is a tag byte, a length byte and the
    // value, and the reader stops after this many, so the count must change with the items.
    out.writeU8(7);
    for (const auto& [tag, value] :
         {std::pair{0, card.option0.value()}, std::pair{1, card.option1.value()}, std::pair{2, card.option2.value()}}) {
        out.writeU8(static_cast<std::uint8_t>(tag));
        out.writeU8(1);
        out.writeU8(value);
    }
    out.writeU8(3);
    out.writeU8(2);
    out.writeU16(card.option3.value());
    out.writeU8(4);
    // The length is a constant while the loop below runs over the array, so channelValues must
    // hold 64 values or the reader would lose its place. The same holds for the 8 bytes of flags
    // under tag 6.
    out.writeU8(64);
    for (const auto& value : card.channelValues) out.writeU8(value.value());
    out.writeU8(5);
    out.writeU8(1);
    out.writeU8(card.option5.value());
    out.writeU8(6);
    out.writeU8(8);
    std::vector<bool> flags(card.channelFlags.size());
    for (std::size_t k = 0; k < flags.size(); ++k) flags[k] = card.channelFlags[k].value();
    out.writeBitmap(flags, flags.size());
    // Fills the entry up to its fixed size. The subtraction is unsigned, so entryBytes must not be
    // smaller than the items written since start.
    out.writeZeros(entryBytes - (out.position() - start));
}

void MADIConfigurationBlock::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        Model::MADIConfigurationModel& card = recordOrCreate(model(), index);
        const std::size_t items = entry.readU8();
        // Stops after the announced items, leaving the zero fill unread; the failure test keeps a
        // wrong count from looping on an exhausted entry.
        for (std::size_t i = 0; i < items && !entry.failed(); ++i) {
            const std::uint8_t tag = entry.readU8();
            const std::size_t length = entry.readU8();
            // An item that runs past the entry fails the read; one shorter
            // than its value is passed over.
            const std::string_view value = entry.readView(length);
            if (entry.failed()) return;
            // The value gets its own reader, so whatever a case leaves unread cannot shift the
            // next item, and unknown tags need no handling to be skipped.
            FileReader item(value);
            switch (tag) {
            case 0:
            case 1:
            case 2:
            case 5: {
                // An item of length 0 leaves the field at its earlier value instead of setting it
                // to 0.
                if (length < 1) break;
                auto& field = tag == 0   ? card.option0
                              : tag == 1 ? card.option1
                              : tag == 2 ? card.option2
                                         : card.option5;
                field = item.readU8();
                break;
            }
            case 3:
                if (length >= 2) card.option3 = item.readU16();
                break;
            case 4:
                // Bounded by both the item and the array: a shorter item sets only the first
                // channels, a longer one has its surplus ignored.
                for (std::size_t k = 0; k < std::min<std::size_t>(length, card.channelValues.size()); ++k)
                    card.channelValues[k] = item.readU8();
                break;
            case 6: {
                // Eight flags per byte, so an item of 2 bytes sets the first 16 flags at most and
                // leaves the others as they were.
                const std::size_t bits = std::min<std::size_t>(8 * length, card.channelFlags.size());
                const std::vector<bool> flags = item.readBitmap(bits);
                for (std::size_t k = 0; k < bits; ++k) card.channelFlags[k] = flags[k];
                break;
            }
            default: break;
            }
        }
    });
}

} // namespace Tessel::File
