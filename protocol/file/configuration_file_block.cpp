/*
 * Implements the layout shared by the blocks: type, entry count, entry size, a presence bitmap
 * with one bit per possible entry, then the present entries. Derived classes supply readEntry and
 * writeEntry for a single entry, and the loops here call them for the set bits. The header has to
 * be read, or the count set, before entries are handled. UnknownBlock keeps entries as raw bytes
 * so that they can be written back unchanged.
 */
#include "protocol/file/configuration_file_block.h"

#include "protocol/wire/file_cursors.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace Tessel::File {

// Starts after the block type, which write puts first. The count must be read before the bitmap,
// whose length depends on it.
void ConfigurationFileBlock::readHeader(FileReader& in) {
    entryCount_ = in.readU16();
    entrySize_ = in.readU16();
    readPresence(in);
}

void ConfigurationFileBlock::readPresence(FileReader& in) {
    presence_ = PackedBitmap(in.readView(bitmapBytes(entryCount_)), entryCount_);
}

void ConfigurationFileBlock::writePresence(FileWriter& out) const {
    if (presence_.size() == entryCount_) {
        out.writeBytes(presence_.packed());
        return;
    }
    // Rebuilt at entryCount_ bits, because a reader works out the bitmap's length from the count.
    PackedBitmap written(entryCount_);
    presence_.forEachSet([&](std::size_t index) { written.set(index); });
    out.writeBytes(written.packed());
}

void ConfigurationFileBlock::setPresent(std::uint16_t index, bool present) {
    if (index >= presence_.size()) throw std::out_of_range("presence index past the entry count");
    presence_.set(index, present);
}

void ConfigurationFileBlock::readEntries(FileReader& in) {
    if (entryCount_ > maximumEntryCount()) in.fail();
    if (entrySize_ == 0 || in.failed()) return;
    const std::size_t present = countPresentEntries();
    // Rejects an impossible count before any entry is read: 100 entries of at least 8 bytes need
    // 800 remaining.
    if (present * minimumEntryBytes() > in.remaining()) {
        in.fail();
        return;
    }
    entriesPosition_ = in.position();
    presence_.forEachSet([&](std::size_t index) {
        if (index >= entryCount_ || in.failed()) return;
        readEntry(static_cast<std::uint16_t>(index), in);
    });
}

// Valid once entries have been read or written, and only if each fills entrySize_: 3 entries of 8
// bytes from position 40 end at 64.
std::size_t ConfigurationFileBlock::entriesEndPosition() const {
    return entriesPosition_ + countPresentEntries() * entrySize_;
}

// Marks every entry present, so setPresent calls must come afterwards.
void ConfigurationFileBlock::setEntryCount(std::uint16_t count) {
    entryCount_ = count;
    presence_ = PackedBitmap(count, true);
}

std::size_t ConfigurationFileBlock::countPresentEntries() const { return presence_.count(); }

void ConfigurationFileBlock::write(FileWriter& out) {
    if (out.failed()) return;
    out.writeU16(blockType_);
    out.writeU16(entryCount_);
    out.writeU16(entrySize_);
    writePresence(out);
    writeEntries(out);
}

void ConfigurationFileBlock::writeEntries(FileWriter& out) {
    entriesPosition_ = out.position();
    presence_.forEachSet([&](std::size_t index) {
        if (index >= entryCount_ || out.failed()) return;
        const std::size_t before = out.position();
        writeEntry(static_cast<std::uint16_t>(index), out);
        // An entry of another length would shift every later entry and block.
        if (!out.failed() && out.position() - before != entrySize_ && !hasOwnEntryLengths())
            out.fail("entry of block type " + std::to_string(blockType_) + " does not match its entry size");
    });
}

// Returns false so that a caller can report the failure and return it in one statement.
bool ConfigurationFileBlock::failCount(FileWriter& out) {
    out.fail("block type " + std::to_string(blockType_) + " has an index too large for its entry count");
    return false;
}

void ConfigurationFileBlock::print(std::ostream& os) const {
    os << "{ ID=";
    printBlockTypeName(os, blockType_);
    os << " }";
}

void UnknownBlock::readEntry(std::uint16_t index, FileReader& in) {
    const std::string_view bytes = in.readView(getEntrySize());
    if (in.failed()) return;
    // Recorded only after a successful read, which keeps indexes_ and bytes_ in step.
    indexes_.push_back(index);
    bytes_.append(bytes);
}

void UnknownBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    // The binary search needs indexes_ in ascending order.
    const auto found = std::lower_bound(indexes_.begin(), indexes_.end(), index);
    if (found == indexes_.end() || *found != index) {
        out.fail("kept block of type " + std::to_string(getBlockType()) + " lacks entry " + std::to_string(index));
        return;
    }
    const std::size_t size = getEntrySize();
    // The offset follows the position among kept entries, not the index: with 2, 5 and 9 kept at 8
    // bytes each, entry 5 starts at byte 8.
    out.writeBytes(std::string_view(bytes_).substr(static_cast<std::size_t>(found - indexes_.begin()) * size, size));
}

void bindToModelSet(ConfigurationModelSet& set, ConfigurationFileBlock& block) { block.bindToModelSet(set); }

void writeTaggedBlock(FileWriter& out, ConfigurationFileBlock& block) {
    out.writeBytes(blockTag);
    block.write(out);
}

} // namespace Tessel::File
