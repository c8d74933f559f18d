#pragma once

// The table of contents every written file carries: a presence bitmap over
// 1024 block types and the name of each announced type. Read, it is skipped.

#include "protocol/file/configuration_file_block.h"

#include <cstdint>
#include <vector>

namespace Tessel::File {

inline constexpr std::uint16_t signatureBlockType = 32;

class FileSignatureBlock : public ConfigurationFileBlock {
public:
    FileSignatureBlock() : ConfigurationFileBlock(signatureBlockType) {}

    void setBlockTypes(const std::vector<std::uint16_t>* types) { types_ = types; }

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;

private:
    const std::vector<std::uint16_t>* types_ = nullptr;
};

/// The block types every written file announces, ascending.
const std::vector<std::uint16_t>& signatureBlockTypes();

} // namespace Tessel::File
