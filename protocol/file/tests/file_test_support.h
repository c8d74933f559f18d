#pragma once

#include "protocol/wire/file_cursors.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Tessel::File::Testing {

inline std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int value : values) out.push_back(static_cast<char>(value));
    return out;
}

inline std::string u16be(std::uint16_t value) { return bytes({value >> 8, value & 0xFF}); }

/// Tag, type, count and size of a block as they stand in a file.
inline std::string blockHead(std::uint16_t type, std::uint16_t count, std::uint16_t size) {
    return "XXXX" + u16be(type) + u16be(count) + u16be(size);
}

/// A block of `count` entries, all present, each `size` bytes of `fill`.
inline std::string fullBlock(std::uint16_t type, std::uint16_t count, std::uint16_t size, char fill = 0) {
    return blockHead(type, count, size) + std::string((count + 7u) / 8u, '\xFF') +
           std::string(static_cast<std::size_t>(count) * size, fill);
}

/// A block of `count` entries of which only the last is present.
inline std::string lastEntryBlock(std::uint16_t type, std::uint16_t count, std::uint16_t size) {
    std::string presence((count + 7u) / 8u, '\0');
    presence.back() = static_cast<char>(1u << ((count - 1u) % 8u));
    return blockHead(type, count, size) + presence + std::string(size, '\0');
}

/// Header padding as the editor writes it.
inline std::string padding(std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length; ++i) out.push_back("KVS"[i % 3]);
    return out;
}

/// The usual 256-byte header: no creator line, version 1.0.3, kind F.
inline std::string usualHeader(std::string version = "1.0.3", char kind = 'F') {
    std::string text =
        "Kwebedit setup file\r\nCreated with Version V" + version + "\r\nBuild Date:  Dec 16 2025\r\n\x1A";
    return text + padding(250 - text.size()) + "-" + kind + "-EOH";
}

inline std::string hex(std::string_view data) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        if (!out.empty()) out.push_back(' ');
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 15]);
    }
    return out;
}

} // namespace Tessel::File::Testing

#include "protocol/file/configuration_file_block.h"
#include "protocol/file/setup_file.h"
#include "protocol/model/configuration_model_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tessel::File::Testing {

/// The block of a descriptor written from the set, tag included.
inline std::string writeBlock(Model::ConfigurationModelSet& set, const BlockDescriptor& descriptor) {
    auto block = createBlock(descriptor);
    bindToModelSet(set, *block);
    FileWriter out;
    writeTaggedBlock(out, *block);
    return out.failed() ? std::string() : out.bytes();
}

inline std::string writeBlock(Model::ConfigurationModelSet& set, std::uint16_t type) {
    BlockDescriptor descriptor;
    descriptor.blockType = type;
    return writeBlock(set, descriptor);
}

/// Reads blocks from the bytes into the set; false when a read failed or
/// bytes were left over.
inline bool readBlocks(Model::ConfigurationModelSet& set, std::string_view data) {
    FileReader in(data);
    while (!in.atEnd()) {
        auto block = readBlock(in);
        if (!block) return false;
        block->readHeader(in);
        bindToModelSet(set, *block);
        block->readEntries(in);
        if (in.failed()) return false;
    }
    return true;
}

inline Model::FunctionMap& functions(Model::ConfigurationModelSet& set, std::uint8_t type) {
    return Model::ConfigurationModelSet::functionList(set.functionLists(0), type).functions;
}

inline Model::FunctionModel& function(Model::ConfigurationModelSet& set, std::uint8_t type, std::uint16_t index) {
    return functions(set, type).try_emplace(index, type, index).first->second;
}

inline Model::PortModel& port(Model::ConfigurationModelSet& set, std::uint16_t index) {
    return set.ports.try_emplace(index, index).first->second;
}

/// The block types the writer plans for the set, in order.
inline std::vector<std::uint16_t> plannedTypes(const Model::ConfigurationModelSet& set) {
    std::vector<BlockDescriptor> plan;
    EXPECT_TRUE(buildWritePlan(set, plan));
    std::vector<std::uint16_t> types;
    for (const BlockDescriptor& descriptor : plan) types.push_back(descriptor.blockType);
    return types;
}

} // namespace Tessel::File::Testing
