#pragma once

// Pieces shared by the device, panel, port and table blocks: bounded entry
// reading, the 4-byte function reference, the function flags byte and
// capability questions that treat an unknown capability as unsupported.

#include "protocol/file/configuration_file_block.h"
#include "protocol/model/capabilities.h"
#include "protocol/model/frame_models.h"
#include "protocol/model/function_records.h"
#include "protocol/wire/file_cursors.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tessel::File {

/// Ports in the member bitmaps of the plain and the expanded block layouts.
inline constexpr std::size_t plainPorts = 1024;
inline constexpr std::size_t expandedPorts = 2400;

/// Frame `index` of the list, appending unset frames up to it.
inline Model::FrameModel& frameAt(std::vector<Model::FrameModel>& frames, std::size_t index) {
    while (frames.size() <= index) frames.emplace_back(static_cast<std::uint8_t>(frames.size()));
    return frames[index];
}

/// Reads one entry through a reader over exactly its entry-size bytes: a
/// layout that reads less never shifts the entries and blocks that follow,
/// and one that needs more than the entry holds fails the whole read.
template <typename Read>
void readWithinEntry(const ConfigurationFileBlock& block, FileReader& in, Read&& read) {
    const std::string_view bytes = in.readView(block.getEntrySize());
    if (in.failed()) return;
    FileReader entry(bytes);
    read(entry);
    if (entry.failed()) in.fail();
}

/// Type, index + 1 (16-bit), matrix.
inline Model::FunctionKey readFunctionKey(FileReader& in) {
    Model::FunctionKey key;
    key.functionType = in.readU8();
    key.functionIndex = static_cast<std::uint16_t>(in.readU16() - 1u);
    key.matrixIndex = in.readU8();
    return key;
}

inline void writeFunctionKey(FileWriter& out, std::uint8_t type, std::uint16_t index, std::uint8_t matrix) {
    out.writeU8(type);
    out.writeU16(static_cast<std::uint16_t>(index + 1u));
    out.writeU8(matrix);
}

inline void writeFunctionKey(FileWriter& out, const Model::FunctionKey& key) {
    writeFunctionKey(out, key.functionType, key.functionIndex, key.matrixIndex);
}

namespace FunctionFlags {
inline constexpr std::uint8_t latchDisable = 0x10;
inline constexpr std::uint8_t fourScrolls = 0x0F;
inline constexpr std::uint8_t threeScrolls = 0x07; // no Tramsel/Tovin scroll

/// The flags byte of a function entry: scroll-inhibited bits (the flags
/// selected by mask) and latch disable.
inline void read(Model::FunctionModel& function, std::uint8_t flags, std::uint8_t scrollMask) {
    function.latchDisable() = (flags & latchDisable) != 0;
    function.setScrollFlags(flags, scrollMask);
}

/// A scroll bit is written where the flag is off; `inhibitUnknown` also
/// writes it where the flag was never set.
inline std::uint8_t write(const Model::FunctionModel& function, std::uint8_t scrollMask, bool inhibitUnknown = false) {
    const Model::OptionalValue<bool>* const scrolls[] = {&function.localScroll(), &function.trunkScroll(),
                                                         &function.tesselEditScroll(), &function.tramselScroll()};
    std::uint8_t flags = function.latchDisable().value() ? latchDisable : 0;
    for (unsigned bit = 0; bit < 4; ++bit) {
        if (!(scrollMask & (1u << bit))) continue;
        const bool inhibited = scrolls[bit]->isSet() ? !scrolls[bit]->value() : inhibitUnknown;
        if (inhibited) flags |= static_cast<std::uint8_t>(1u << bit);
    }
    return flags;
}
} // namespace FunctionFlags

/// Whether the record claims the capability; an index the record lacks (an
/// older file with a shorter capability list) counts as unsupported.
inline bool hasCapability(const Model::IntercomCapabilitiesModel& capabilities, std::int16_t index) {
    return capabilities.supports(index);
}

/// Finds a record by index, inserting one built from the index when absent.
template <typename Map>
auto& recordOrCreate(Map& map, std::uint16_t index) {
    return map.try_emplace(index, index).first->second;
}

/// "+ 1" fields: 0 in the file is none (0xFFFF in the model).
inline std::uint16_t readIndexPlusOne(FileReader& in) { return static_cast<std::uint16_t>(in.readU16() - 1u); }
inline void writeIndexPlusOne(FileWriter& out, std::uint16_t value) {
    out.writeU16(static_cast<std::uint16_t>(value + 1u));
}

} // namespace Tessel::File
