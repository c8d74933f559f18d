/*
 * Writes the signature block as a 1024-bit presence bitmap and a 32-byte name for each type in a
 * borrowed list, and skips the entries when reading.
 */
#include "protocol/file/file_signature_block.h"

#include "protocol/wire/file_cursors.h"

namespace Tessel::File {

namespace {
constexpr std::uint16_t announcedTypeLimit = 1024;
constexpr std::uint16_t nameWidth = 32;
} // namespace

const std::vector<std::uint16_t>& signatureBlockTypes() {
    static const std::vector<std::uint16_t> types = [] {
        // Announced: every type this format knows but 16, 17, 20, 31, 38,
        // 56, 57, 66, 101 and 105.
        constexpr std::uint16_t ranges[][2] = {{0, 15},  {18, 19},  {21, 30},   {32, 37},  {39, 55},
                                               {58, 65}, {67, 100}, {102, 104}, {106, 144}};
        std::vector<std::uint16_t> result;
        for (const auto& range : ranges) {
            for (std::uint16_t type = range[0]; type <= range[1]; ++type) result.push_back(type);
        }
        return result;
    }();
    return types;
}

void FileSignatureBlock::write(FileWriter& out) {
    // This marks all 1024 entries present, so the bitmap must be replaced afterwards, before the
    // listed types are set.
    setEntryCount(announcedTypeLimit);
    setEntrySize(nameWidth);
    resizePresence(announcedTypeLimit);
    if (types_) {
        // The list is not copied and must outlive the write; without one, no type is announced.
        for (const std::uint16_t type : *types_) {
            if (type < announcedTypeLimit) setPresent(type, true);
        }
    }
    ConfigurationFileBlock::write(out);
}

void FileSignatureBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    out.writePaddedText(blockTypeName(index), nameWidth);
}

// Skips by the size from the file's header, so names of another width are passed over too.
void FileSignatureBlock::readEntry(std::uint16_t, FileReader& in) { in.skip(getEntrySize()); }

} // namespace Tessel::File
