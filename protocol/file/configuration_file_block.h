#pragma once

// The outer form shared by every block of a setup file, and the factory that
// turns a block type into its block class.
//
// Blocks live for one read or write on the caller's thread; only the static
// type table is shared (constant).
//
// On disk: tag "XXXX", block type, entry count, entry size (all 16-bit
// big-endian), a presence bitmap of ceil(count / 8) bytes, then the present
// entries in ascending index order, each exactly entry-size bytes.
//
// How to add a block type
// -----------------------
// 1. Declare the class in a header beside the others, deriving from
//    `BoundBlock<...>` (model_bindings.h) with the bindings it needs, e.g.
//        class IsoBlock : public BoundBlock<ISerializeISOs> {
//        public:
//            IsoBlock() : BoundBlock(3) {}
//            void write(FileWriter& out) override;        // count + size, then base write
//            void writeEntry(std::uint16_t index, FileWriter& out) override;
//            void readEntry(std::uint16_t index, FileReader& in) override;
//        };
//    A binding the model set lacks is one line in model_bindings.h
//    (`struct ISerializeX : ModelBinding<ISerializeX, &ConfigurationModelSet::x> {};`).
// 2. `write` usually is `writeKeyed(ISerializeISOs::model(), N, out);` (or
//    `writeFixed(count, N, out)` for a fixed number of entries): it sizes the
//    block to the collection's highest index and marks exactly its keys
//    present, so sparse collections round-trip. A record
//    the entry cannot represent fails the writer (`out.fail(reason)`), which
//    refuses the whole file instead of writing part of it.
// 3. `readEntry` first asks the reader for the entry's whole layout
//    (`if (!in.need(N)) return;`), then finds or inserts its record and reads
//    the fields. Counts inside an entry are checked against what remains
//    before anything is created. Override `minimumEntryBytes` when an
//    entry's length differs from the header's entry size, and
//    `hasOwnEntryLengths` when entries vary in length.
// 4. Put the creator in its row of the block type list (block_types.h:
//    `plain<IsoBlock>`, `byType<...>`, `byPort<...>` or `byDescriptor<...>`).
//    Types without a creator are read and kept as `UnknownBlock`; the writer
//    emits a planned type only once its class exists.

#include "protocol/wire/packed_bitmap.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tessel::Model {
struct ConfigurationModelSet;
}

namespace Tessel::File {

class FileReader;
class FileWriter;
using Model::ConfigurationModelSet;

inline constexpr std::string_view blockTag = "XXXX";
/// Ports the format can describe (0 to 2399).
inline constexpr std::size_t maximumPortCount = 2400;

struct BlockDescriptor {
    std::uint16_t blockType = 0;
    std::uint8_t functionType = 255;
    std::uint32_t firstIndex = 0;
    std::uint32_t count = 0;
    std::uint32_t descriptionKind = 6;
    std::uint16_t portIndex = 0;
};

class ConfigurationFileBlock {
public:
    explicit ConfigurationFileBlock(std::uint16_t blockType) : blockType_(blockType) {}
    virtual ~ConfigurationFileBlock() = default;
    ConfigurationFileBlock(const ConfigurationFileBlock&) = default;
    ConfigurationFileBlock& operator=(const ConfigurationFileBlock&) = delete;

    /// Entry count, entry size and presence bitmap (tag and type are read
    /// by readBlock).
    virtual void readHeader(FileReader& in);
    /// Block type, count, size, bitmap and every present entry (the caller
    /// writes the tag). A block that cannot be written fails the writer.
    virtual void write(FileWriter& out);
    virtual void print(std::ostream& os) const;
    virtual void writeEntry(std::uint16_t index, FileWriter& out) = 0;
    virtual void readEntry(std::uint16_t index, FileReader& in) = 0;
    /// Connects the block to the parts of the model set it reads or writes.
    virtual void bindToModelSet(ConfigurationModelSet&) {}
    /// Fewest bytes one present entry consumes when read; entries that
    /// cannot all be there are refused before any is read.
    virtual std::size_t minimumEntryBytes() const { return entrySize_; }
    /// True for blocks whose entries are not all entry-size bytes long; the
    /// others are checked entry by entry when written.
    virtual bool hasOwnEntryLengths() const { return false; }
    /// Most entries a read block may announce; blocks with one entry per
    /// port allow no more than the format's ports, so a small file cannot
    /// create more records than a real intercom has.
    virtual std::size_t maximumEntryCount() const { return 0xFFFF; }

    /// Reads every present entry; nothing when the entry size is 0.
    void readEntries(FileReader& in);
    std::size_t entriesEndPosition() const;
    std::size_t entriesPosition() const { return entriesPosition_; }

    /// Sets the count and marks every entry present.
    void setEntryCount(std::uint16_t count);
    void setEntrySize(std::uint16_t size) { entrySize_ = size; }
    void setPresent(std::uint16_t index, bool present);
    std::uint16_t getBlockType() const { return blockType_; }
    std::uint16_t getEntrySize() const { return entrySize_; }
    std::uint16_t getEntryCount() const { return entryCount_; }
    const PackedBitmap& presence() const { return presence_; }
    std::size_t countPresentEntries() const;

    /// The bitmap alone, for the current count.
    void readPresence(FileReader& in);
    void writePresence(FileWriter& out) const;
    /// Records the entries' position and writes the present entries.
    void writeEntries(FileWriter& out);

protected:
    /// Sizes the block to cover a keyed collection (count = highest key + 1)
    /// and marks present exactly the keys for which `keep` holds. Fails the
    /// writer when the highest key leaves no room for a 16-bit count.
    template <typename Map, typename Keep>
    bool coverKeys(const Map& map, FileWriter& out, Keep keep);
    template <typename Map>
    bool coverKeys(const Map& map, FileWriter& out) {
        // Keys 0 .. n-1, the usual case, are all present without a walk.
        const std::size_t count = map.empty() ? 0 : static_cast<std::size_t>(map.rbegin()->first) + 1;
        if (count != 0 && count <= 0xFFFF && map.size() == count) {
            setEntryCount(static_cast<std::uint16_t>(count));
            return true;
        }
        return coverKeys(map, out, [](const auto&) { return true; });
    }
    /// The usual write of a block with one entry of `entrySize` bytes per
    /// key of a keyed collection (per key for which `keep` holds).
    template <typename Map, typename Keep>
    void writeKeyed(const Map& map, std::uint16_t entrySize, FileWriter& out, Keep keep) {
        if (!coverKeys(map, out, keep)) return;
        setEntrySize(entrySize);
        ConfigurationFileBlock::write(out);
    }
    template <typename Map>
    void writeKeyed(const Map& map, std::uint16_t entrySize, FileWriter& out) {
        if (!coverKeys(map, out)) return;
        setEntrySize(entrySize);
        ConfigurationFileBlock::write(out);
    }
    /// The usual write of a block with a fixed number of fixed-size entries.
    void writeFixed(std::uint16_t count, std::uint16_t entrySize, FileWriter& out) {
        setEntryCount(count);
        setEntrySize(entrySize);
        ConfigurationFileBlock::write(out);
    }
    bool failCount(FileWriter& out);
    void resizePresence(std::size_t count) { presence_ = PackedBitmap(count); }
    void setEntryCountOnly(std::uint16_t count) { entryCount_ = count; }

private:
    std::uint16_t blockType_;
    std::size_t entriesPosition_ = 0;
    std::uint16_t entryCount_ = 0;
    PackedBitmap presence_;
    std::uint16_t entrySize_ = 0;
};

template <typename Map, typename Keep>
bool ConfigurationFileBlock::coverKeys(const Map& map, FileWriter& out, Keep keep) {
    if (map.empty()) {
        setEntryCount(0);
        return true;
    }
    const std::size_t count = static_cast<std::size_t>(map.rbegin()->first) + 1;
    if (count > 0xFFFF) return failCount(out);
    setEntryCountOnly(static_cast<std::uint16_t>(count));
    resizePresence(count);
    for (const auto& [key, value] : map) {
        if (keep(key)) presence_.set(key);
    }
    return true;
}

/// Keeps, for every present entry, its bytes, so that the block is written
/// back exactly as it was read. The entries are kept back to back with
/// their indexes, so what is kept stays about the size of what was read.
class UnknownBlock : public ConfigurationFileBlock {
public:
    explicit UnknownBlock(std::uint16_t blockType) : ConfigurationFileBlock(blockType) {}

    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;

    /// Bytes of the kept entries.
    std::size_t keptBytes() const { return bytes_.size(); }

private:
    std::vector<std::uint16_t> indexes_; // ascending, as entries are read
    std::string bytes_;                  // entry-size bytes per index
};

/// The factory: the block class of a type (UnknownBlock for types without one).
std::unique_ptr<ConfigurationFileBlock> createBlock(const BlockDescriptor& descriptor);
std::unique_ptr<ConfigurationFileBlock> createBlock(std::uint16_t blockType);
/// Whether a type has a block class of its own.
bool hasBlockClass(std::uint16_t blockType);
/// Reads tag and type and creates the block; null when the reader has no
/// complete tag or the tag is not "XXXX".
std::unique_ptr<ConfigurationFileBlock> readBlock(FileReader& in);
/// The function type whose resources a name, description or colour block
/// of that type carries; 255 for other types.
std::uint8_t blockFunctionType(std::uint16_t blockType);
/// The type's name as announced in the signature block; "Unknown" otherwise.
std::string_view blockTypeName(std::uint16_t blockType);
std::ostream& printBlockTypeName(std::ostream& os, std::uint16_t blockType);
void bindToModelSet(ConfigurationModelSet& set, ConfigurationFileBlock& block);
/// "XXXX" followed by the block.
void writeTaggedBlock(FileWriter& out, ConfigurationFileBlock& block);

} // namespace Tessel::File
