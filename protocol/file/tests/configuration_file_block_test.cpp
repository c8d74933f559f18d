/*
 * Checks how blocks are recognised, read and written whatever their type, and how the factory
 * picks a class. readOne takes one block from a reader and written turns a block back into bytes,
 * so most checks compare input with output or look at where the reader stopped. Malformed input
 * must end in a null block with no entries left in the model set. The last tests cover the
 * signature block, which is written from a fixed list but leaves nothing behind when read.
 */
#include "protocol/file/configuration_file_block.h"
#include "protocol/file/file_signature_block.h"
#include "protocol/file/name_blocks.h"
#include "protocol/file/resource_list_blocks.h"
#include "protocol/file/tests/file_test_support.h"
#include "protocol/model/configuration_model_set.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Tessel::File {
namespace {

using Testing::blockHead;
using Testing::bytes;
using Testing::hex;

/// Reads one block the way the file reader does; null when it failed.
std::unique_ptr<ConfigurationFileBlock> readOne(FileReader& in, ConfigurationModelSet& set) {
    // The header comes before the binding and the binding before the entries, because the header
    // tells how many entries follow and the bound set is where they go.
    auto block = readBlock(in);
    if (!block) return nullptr;
    block->readHeader(in);
    bindToModelSet(set, *block);
    block->readEntries(in);
    // A conditional expression is not moved from implicitly, and a unique_ptr cannot be copied, so
    // the move has to be spelled out.
    return in.failed() ? nullptr : std::move(block);
}

std::string written(ConfigurationFileBlock& block) {
    FileWriter out;
    writeTaggedBlock(out, block);
    return out.bytes();
}

TEST(ConfigurationFileBlock, UnknownBlocksKeepTheirBytesExactly) {
    // Count 16, only bits 3 and 12, entry size 4: exactly two entries follow.
    const std::string block16 = blockHead(200, 16, 4) + bytes({0x08, 0x10}) + "aaaabbbb";
    // Count 9: a two-byte bitmap whose second byte carries only bit 8.
    const std::string block9 = blockHead(4, 9, 2) + bytes({0x01, 0x01}) + "ccdd";
    // Count 0: ten bytes, no bitmap, no entries.
    const std::string block0 = blockHead(83, 0, 7);
    for (const std::string& original : {block16, block9, block0}) {
        ConfigurationModelSet set;
        FileReader in(original);
        auto block = readOne(in, set);
        ASSERT_NE(block, nullptr);
        // Shows that the length came from the presence bits: two entries of 4 bytes were consumed
        // for the count of 16, not sixteen.
        EXPECT_TRUE(in.atEnd());
        ASSERT_NE(dynamic_cast<UnknownBlock*>(block.get()), nullptr);
        EXPECT_EQ(hex(written(*block)), hex(original));
    }
}

TEST(ConfigurationFileBlock, ReadingIgnoresBitmapBitsPastTheCount) {
    ConfigurationModelSet set;
    // With a count of 9 only bit 8 of the second byte is valid. 0xFE sets bits 9 to 15 and leaves
    // bit 8 clear, so no entry is due.
    const std::string original = blockHead(200, 9, 1) + bytes({0x00, 0xFE}) + "";
    FileReader in(original);
    auto block = readOne(in, set);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->countPresentEntries(), 0u);
    // Written back, the unused high bits are zero.
    EXPECT_EQ(hex(written(*block)), hex(blockHead(200, 9, 1) + bytes({0x00, 0x00})));
}

TEST(ConfigurationFileBlock, EntrySizeZeroReadsNoEntries) {
    ConfigurationModelSet set;
    // All eight entries are marked present but take no bytes, so the next tag must be found at 10
    // + 1 = 11.
    const std::string original = blockHead(200, 8, 0) + bytes({0xFF}) + blockHead(201, 0, 0);
    FileReader in(original);
    ASSERT_NE(readOne(in, set), nullptr);
    EXPECT_EQ(in.position(), 11u);
    auto next = readOne(in, set);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getBlockType(), 201);
}

TEST(ConfigurationFileBlock, TagMustBeExact) {
    for (const char* tag : {"XXXY", "YXXX", "xXXX", "XX"}) {
        // The four-letter cases are full 10-byte heads, so they fail on the tag and not for lack
        // of data.
        const std::string data = std::string(tag) + bytes({0, 2, 0, 0, 0, 0});
        FileReader in(data);
        EXPECT_EQ(readBlock(in), nullptr) << tag;
    }
}

TEST(ConfigurationFileBlock, AnnouncedEntriesMustFitTheRemainingBytes) {
    // 65535 entries of 65535 bytes announced over a few hundred bytes: refused
    // before a single entry is created.
    std::string hostile = blockHead(18, 0xFFFF, 0xFFFF) + std::string(8192, '\xFF') + std::string(300, 'A');
    ConfigurationModelSet set;
    FileReader in(hostile);
    EXPECT_EQ(readOne(in, set), nullptr);
    // Binding has already created the list, so at() finds it; it is the functions in it that must
    // be missing.
    EXPECT_TRUE(set.matrices.at(0).at(0).functions.empty());

    // The same with a plausible entry size: the layout of an alpha entry (45
    // bytes) is what bounds it, not the smaller size the header claims.
    std::string small = blockHead(18, 16, 1) + bytes({0xFF, 0xFF}) + std::string(40, 'A');
    ConfigurationModelSet other;
    FileReader in2(small);
    EXPECT_EQ(readOne(in2, other), nullptr);
    EXPECT_TRUE(other.matrices.at(0).at(0).functions.empty());
}

TEST(ConfigurationFileBlock, FactoryAndNames) {
    EXPECT_EQ(blockTypeName(145), "Unknown");
    EXPECT_EQ(blockTypeName(88), "UNICODE Tra and Tov Descriptions");
    EXPECT_EQ(blockFunctionType(17), 8);
    EXPECT_EQ(blockFunctionType(31), 255);
    EXPECT_EQ(blockFunctionType(105), 12);
    EXPECT_EQ(blockFunctionType(2), 255);

    std::ostringstream text;
    IFBBlock().print(text);
    EXPECT_EQ(text.str(), "{ ID=IFBs }");

    // The block covers indexes 896 to 999; what it covers comes from the descriptor, not from the
    // type alone.
    BlockDescriptor descriptor{117, 9, 896, 104, 5, 0};
    auto block = createBlock(descriptor);
    auto* enhanced = dynamic_cast<EnhancedDescriptionBlock*>(block.get());
    ASSERT_NE(enhanced, nullptr);
    EXPECT_EQ(enhanced->functionType(), 9);
    EXPECT_EQ(enhanced->firstIndex(), 896u);
    EXPECT_EQ(enhanced->count(), 104u);
    EXPECT_EQ(enhanced->descriptionKind(), 5u);

    // An unhandled type yields an UnknownBlock and not null, which is what lets its bytes be kept.
    for (const std::uint16_t type : {4, 16, 20, 57, 83, 109, 123, 140, 145, 200, 1023})
        EXPECT_NE(dynamic_cast<UnknownBlock*>(createBlock(type).get()), nullptr) << type;
    EXPECT_NE(dynamic_cast<AlphaBlock*>(createBlock(10).get()), nullptr);
    EXPECT_NE(dynamic_cast<DescriptionBlock*>(createBlock(114).get()), nullptr);
    EXPECT_NE(dynamic_cast<SpecialListBlockExpanded*>(createBlock(143).get()), nullptr);
    EXPECT_NE(dynamic_cast<FileSignatureBlock*>(createBlock(32).get()), nullptr);
}

TEST(FileSignatureBlock, AnnouncesTheFixedListOfTypes) {
    FileSignatureBlock block;
    block.setBlockTypes(&signatureBlockTypes());
    const std::string out = written(block);
    // 10 bytes of head, 1024 / 8 = 128 of bitmap and 135 names of 32 bytes.
    ASSERT_EQ(out.size(), 4458u);
    EXPECT_EQ(out.substr(0, 10), blockHead(32, 1024, 32));
    EXPECT_EQ(static_cast<unsigned char>(out[10]), 0xFF); // types 0 to 7
    EXPECT_EQ(static_cast<unsigned char>(out[12]), 0xEC); // 18, 19, 21, 22, 23
    EXPECT_EQ(signatureBlockTypes().size(), 135u);
    // The entry of type 2 is the third entry; type 88's name fills its 32 bytes.
    EXPECT_EQ(out.substr(138 + 2 * 32, 32), "IFBs" + std::string(28, ' '));
    const auto& types = signatureBlockTypes();
    // Absent types take no space, so a name stands at the type's position in the list, not at its
    // number.
    const auto position = std::find(types.begin(), types.end(), 88) - types.begin();
    EXPECT_EQ(out.substr(138 + position * 32, 32), "UNICODE Tra and Tov Descriptions");
}

TEST(FileSignatureBlock, AnyReadSignatureIsSkippedWithoutTrace) {
    ConfigurationModelSet set;
    // Bits 0 and 2 announce two entries of 5 bytes, a size and a list unlike the written ones.
    const std::string other = blockHead(32, 16, 5) + bytes({0x05, 0x00}) + "abcde" + "fghij";
    FileReader in(other);
    auto block = readOne(in, set);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(set.matrices.empty());
    EXPECT_TRUE(set.unknownBlocks.empty());
}

} // namespace
} // namespace Tessel::File
