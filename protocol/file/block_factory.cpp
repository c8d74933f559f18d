// The block factory and the type table behind it, expanded from the block
// type list.

#include "protocol/file/block_types.h"
#include "protocol/file/colour_blocks.h"
#include "protocol/file/configuration_block.h"
#include "protocol/file/configuration_file_block.h"
#include "protocol/file/file_signature_block.h"
#include "protocol/file/frame_table_blocks.h"
#include "protocol/file/interface_device_blocks.h"
#include "protocol/file/keypanel_blocks.h"
#include "protocol/file/name_blocks.h"
#include "protocol/file/panel_family_blocks.h"
#include "protocol/file/port_setting_blocks.h"
#include "protocol/file/relay_blocks.h"
#include "protocol/file/resource_list_blocks.h"
#include "protocol/wire/file_cursors.h"

#include <array>
#include <ostream>

namespace Tessel::File {

namespace {

using BlockCreator = std::unique_ptr<ConfigurationFileBlock> (*)(const BlockDescriptor&);

template <typename Block>
std::unique_ptr<ConfigurationFileBlock> plain(const BlockDescriptor&) {
    return std::make_unique<Block>();
}
template <typename Block>
std::unique_ptr<ConfigurationFileBlock> byType(const BlockDescriptor& descriptor) {
    return std::make_unique<Block>(descriptor.blockType);
}
template <typename Block>
std::unique_ptr<ConfigurationFileBlock> byPort(const BlockDescriptor& descriptor) {
    return std::make_unique<Block>(descriptor.portIndex);
}
template <typename Block>
std::unique_ptr<ConfigurationFileBlock> byDescriptor(const BlockDescriptor& descriptor) {
    return std::make_unique<Block>(descriptor);
}

struct BlockTypeInfo {
    std::uint16_t type;
    std::string_view name;
    BlockCreator create;
    std::uint8_t functionType;
};

constexpr BlockTypeInfo blockTypes[] = {
#define TESSEL_BLOCK_TYPE_ROW(type, Name, text, creator, functionType) {type, text, creator, functionType},
    TESSEL_BLOCK_TYPES(TESSEL_BLOCK_TYPE_ROW)
#undef TESSEL_BLOCK_TYPE_ROW
};

constexpr bool indexedByType() {
    for (std::size_t i = 0; i < std::size(blockTypes); ++i) {
        if (blockTypes[i].type != i) return false;
    }
    return true;
}
static_assert(indexedByType(), "the block type list must run from 0 without gaps");

const BlockTypeInfo* findType(std::uint16_t blockType) {
    return blockType < std::size(blockTypes) ? &blockTypes[blockType] : nullptr;
}

} // namespace

std::unique_ptr<ConfigurationFileBlock> createBlock(const BlockDescriptor& descriptor) {
    const BlockTypeInfo* info = findType(descriptor.blockType);
    if (info && info->create) return info->create(descriptor);
    return std::make_unique<UnknownBlock>(descriptor.blockType);
}

std::unique_ptr<ConfigurationFileBlock> createBlock(std::uint16_t blockType) {
    BlockDescriptor descriptor;
    descriptor.blockType = blockType;
    return createBlock(descriptor);
}

bool hasBlockClass(std::uint16_t blockType) {
    const BlockTypeInfo* info = findType(blockType);
    return info && info->create;
}

std::unique_ptr<ConfigurationFileBlock> readBlock(FileReader& in) {
    if (in.failed() || in.remaining() < blockTag.size() + 2) return nullptr;
    if (in.readView(blockTag.size()) != blockTag) return nullptr;
    return createBlock(in.readU16());
}

std::uint8_t blockFunctionType(std::uint16_t blockType) {
    const BlockTypeInfo* info = findType(blockType);
    return info ? info->functionType : 255;
}

std::string_view blockTypeName(std::uint16_t blockType) {
    const BlockTypeInfo* info = findType(blockType);
    return info ? info->name : std::string_view("Unknown");
}

std::ostream& printBlockTypeName(std::ostream& os, std::uint16_t blockType) { return os << blockTypeName(blockType); }

} // namespace Tessel::File
