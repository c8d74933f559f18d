#pragma once

// Blocks that carry the names of functions (alphas in three narrow widths
// and one wide form, descriptions narrow, wide and enhanced) and the
// intercom's own name and preferred alpha size.

#include "protocol/file/model_bindings.h"

#include <cstdint>

namespace Tessel::File {

/// Six 8-bit alphas (4, 6, 8 bytes; plain and trunked) behind an entry number.
class AlphaBlock : public BoundBlock<ISerializeFunctions> {
public:
    static constexpr std::uint16_t entryBytes = 45;
    explicit AlphaBlock(std::uint16_t blockType);

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

/// The wide alpha and trunked alpha, 8 UTF-16 units each.
class WideAlphaBlock : public BoundBlock<ISerializeFunctions> {
public:
    static constexpr std::uint16_t entryBytes = 52;
    explicit WideAlphaBlock(std::uint16_t blockType);

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

/// A 24-byte Windows-1252 description, or a 24-unit UTF-16 one.
class DescriptionBlock : public BoundBlock<ISerializeFunctions> {
public:
    explicit DescriptionBlock(std::uint16_t blockType);

    bool isWideDescription() const;
    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

/// One run of 32-unit descriptions of one function type, under a header of
/// its own that nests inside the common outer form as a single entry.
class EnhancedDescriptionBlock : public BoundBlock<ISerializeFunctions> {
public:
    static constexpr std::uint16_t entryBytes = 64;
    /// Functions per block, so that the one outer entry fits a 16-bit size.
    static constexpr std::uint32_t maximumRun = 896;

    explicit EnhancedDescriptionBlock(const BlockDescriptor& descriptor);

    std::uint32_t firstIndex() const { return firstIndex_; }
    std::uint32_t count() const { return count_; }
    std::uint32_t descriptionKind() const { return descriptionKind_; }

    void readHeader(FileReader& in) override;
    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;

private:
    std::uint32_t firstIndex_;
    std::uint32_t count_;
    std::uint32_t descriptionKind_;
};

/// The intercom's name in the three narrow alpha sizes.
class IntercomNameBlock : public BoundBlock<ISerializeFunctions, ISerializeIntercomConfiguration> {
public:
    static constexpr std::uint16_t entryBytes = 18;
    explicit IntercomNameBlock(std::uint16_t blockType);

    std::size_t minimumEntryBytes() const override { return entryBytes; }
    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

/// One byte: the intercom's alpha size.
class PreferredAlphaSizeBlock : public BoundBlock<ISerializeIntercomConfiguration> {
public:
    PreferredAlphaSizeBlock();

    std::size_t minimumEntryBytes() const override { return 1; }
    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

} // namespace Tessel::File
