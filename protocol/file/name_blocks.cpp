#include "protocol/file/name_blocks.h"

#include "protocol/model/map_lookup.h"
#include "protocol/wire/file_cursors.h"
#include "protocol/wire/text_codecs.h"

#include <algorithm>
#include <utility>

namespace Tessel::File {

namespace {

constexpr std::uint8_t narrowWidths[] = {4, 6, 8}; // alpha sizes 1, 2, 3
constexpr std::size_t wideAlphaUnits = 8;
constexpr std::uint16_t narrowDescriptionBytes = 24;
constexpr std::size_t wideDescriptionUnits = 24;
constexpr std::size_t enhancedDescriptionUnits = 32;
constexpr std::uint8_t matrixNameFunctionType = 7;

/// (index + 1) mod 1000 in three digits: "001" for index 0.
void writeEntryNumber(FileWriter& out, std::uint16_t index) {
    const unsigned number = (index + 1u) % 1000u;
    out.writeU8(static_cast<std::uint8_t>('0' + number / 100));
    out.writeU8(static_cast<std::uint8_t>('0' + number / 10 % 10));
    out.writeU8(static_cast<std::uint8_t>('0' + number % 10));
}

} // namespace

AlphaBlock::AlphaBlock(std::uint16_t blockType) : BoundBlock(blockType) {
    setFunctionType(blockFunctionType(blockType));
}

void AlphaBlock::write(FileWriter& out) { writeKeyed(functions(), entryBytes, out); }

void AlphaBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const Model::FunctionModel& function = functionAt(index);
    writeEntryNumber(out, index);
    for (std::uint8_t size = 1; size <= 3; ++size)
        out.writePaddedText(function.alpha(size).text.value(), narrowWidths[size - 1]);
    for (std::uint8_t size = 1; size <= 3; ++size)
        out.writePaddedText(function.trunkedAlpha(size).text.value(), narrowWidths[size - 1]);
    out.writeZeros(6);
}

void AlphaBlock::readEntry(std::uint16_t index, FileReader& in) {
    if (!in.need(entryBytes)) return;
    Model::FunctionModel& function = functionOrCreate(index);
    in.skip(3);
    for (std::uint8_t size = 1; size <= 3; ++size) function.alpha(size).text = in.readText(narrowWidths[size - 1]);
    for (std::uint8_t size = 1; size <= 3; ++size)
        function.trunkedAlpha(size).text = in.readText(narrowWidths[size - 1]);
    in.skip(6);
}

WideAlphaBlock::WideAlphaBlock(std::uint16_t blockType) : BoundBlock(blockType) {
    setFunctionType(blockFunctionType(blockType));
}

void WideAlphaBlock::write(FileWriter& out) { writeKeyed(functions(), entryBytes, out); }

void WideAlphaBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const Model::FunctionModel& function = functionAt(index);
    writeEntryNumber(out, index);
    out.writeUtf16LE(function.alpha(4).text.value(), wideAlphaUnits);
    out.writeUtf16LE(function.trunkedAlpha(4).text.value(), wideAlphaUnits);
    out.writeZeros(17);
}

void WideAlphaBlock::readEntry(std::uint16_t index, FileReader& in) {
    if (!in.need(entryBytes)) return;
    Model::FunctionModel& function = functionOrCreate(index);
    in.skip(3);
    in.readUtf16LE(wideAlphaUnits, function.alpha(4).text.edit());
    in.readUtf16LE(wideAlphaUnits, function.trunkedAlpha(4).text.edit());
    in.skip(17);
}

DescriptionBlock::DescriptionBlock(std::uint16_t blockType) : BoundBlock(blockType) {
    setFunctionType(blockFunctionType(blockType));
}

bool DescriptionBlock::isWideDescription() const {
    const std::uint16_t type = getBlockType();
    return (type >= 58 && type <= 68) || type == 73 || type == 78 || type == 87 || type == 88 || type == 114;
}

void DescriptionBlock::write(FileWriter& out) {
    writeKeyed(functions(), isWideDescription() ? 2 * wideDescriptionUnits : narrowDescriptionBytes, out);
}

void DescriptionBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const Model::FunctionModel& function = functionAt(index);
    if (isWideDescription())
        out.writeUtf16LE(function.unicodeDescription().value(), wideDescriptionUnits);
    else
        out.writePaddedText(utf8ToWindows1252(function.description().value()), narrowDescriptionBytes);
}

void DescriptionBlock::readEntry(std::uint16_t index, FileReader& in) {
    const bool wide = isWideDescription();
    if (!in.need(wide ? 2 * wideDescriptionUnits : narrowDescriptionBytes)) return;
    Model::FunctionModel& function = functionOrCreate(index);
    if (wide) {
        in.readUtf16LE(wideDescriptionUnits, function.unicodeDescription().edit());
        return;
    }
    std::string text = in.readText(narrowDescriptionBytes);
    function.description() = hasNonAsciiCharacters(text) ? windows1252ToUtf8(text) : std::move(text);
}

EnhancedDescriptionBlock::EnhancedDescriptionBlock(const BlockDescriptor& descriptor)
    : BoundBlock(descriptor.blockType), firstIndex_(descriptor.firstIndex), count_(descriptor.count),
      descriptionKind_(descriptor.descriptionKind) {
    setFunctionType(descriptor.functionType);
}

void EnhancedDescriptionBlock::readHeader(FileReader& in) {
    setEntryCount(in.readU16());
    in.skip(3); // the outer entry's size and presence byte
    const std::uint16_t functionType = in.readU16();
    if (functionType > 0xFF) {
        in.fail();
        return;
    }
    setFunctionType(static_cast<std::uint8_t>(functionType));
    setEntryCountOnly(in.readU16());
    descriptionKind_ = in.readU8();
    setEntrySize(entryBytes);
    readPresence(in);
}

void EnhancedDescriptionBlock::write(FileWriter& out) {
    const std::uint64_t first = firstIndex_;
    const std::uint64_t end = first + count_;
    if (!coverKeys(functions(), out, [&](std::uint16_t key) { return key >= first && key < end; })) return;
    setEntrySize(entryBytes);
    const std::size_t length = (getEntryCount() + 7u) / 8u + std::size_t{entryBytes} * countPresentEntries() + 5u;
    if (length > 0xFFFF) {
        out.fail("enhanced descriptions of function type " + std::to_string(functionType()) + " do not fit one block");
        return;
    }
    out.writeU16(getBlockType());
    out.writeU16(1);
    out.writeU16(static_cast<std::uint16_t>(length));
    out.writeU8(1);
    out.writeU16(functionType());
    out.writeU16(getEntryCount());
    out.writeU8(static_cast<std::uint8_t>(descriptionKind_));
    writePresence(out);
    writeEntries(out);
}

void EnhancedDescriptionBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const Model::FunctionModel& function = functionAt(index);
    if (descriptionKind_ == 2)
        out.writeUtf16LE(function.unicodeDescription().value(), enhancedDescriptionUnits);
    else if (descriptionKind_ == 5)
        out.writeUtf16LE(function.extendedDescription().value(), enhancedDescriptionUnits);
    else
        out.writeUtf16LE({}, enhancedDescriptionUnits); // keeps the entry its announced size
}

void EnhancedDescriptionBlock::readEntry(std::uint16_t index, FileReader& in) {
    if (!in.need(entryBytes)) return;
    if (descriptionKind_ != 2 && descriptionKind_ != 5) {
        in.skip(entryBytes);
        return;
    }
    Model::FunctionModel& function = functionOrCreate(index);
    auto& description = descriptionKind_ == 2 ? function.unicodeDescription() : function.extendedDescription();
    in.readUtf16LE(enhancedDescriptionUnits, description.edit());
}

IntercomNameBlock::IntercomNameBlock(std::uint16_t blockType) : BoundBlock(blockType) {
    setFunctionType(matrixNameFunctionType);
}

void IntercomNameBlock::write(FileWriter& out) { writeKeyed(functions(), entryBytes, out); }

void IntercomNameBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const Model::FunctionModel& function = functionAt(index);
    for (std::uint8_t size = 1; size <= 3; ++size)
        out.writePaddedText(function.alpha(size).text.value(), narrowWidths[size - 1]);
}

void IntercomNameBlock::readEntry(std::uint16_t index, FileReader& in) {
    if (!in.need(entryBytes)) return;
    Model::FunctionModel& function = functionOrCreate(index);
    auto& names = ISerializeIntercomConfiguration::model().names;
    for (std::uint8_t size = 1; size <= 3; ++size) {
        std::string text = in.readText(narrowWidths[size - 1]);
        names.try_emplace(size, text);
        function.alpha(size).text = std::move(text);
    }
}

PreferredAlphaSizeBlock::PreferredAlphaSizeBlock() : BoundBlock(137) {}

void PreferredAlphaSizeBlock::write(FileWriter& out) {
    writeFixed(ISerializeIntercomConfiguration::model().alphaSize.isSet() ? 1 : 0, 1, out);
}

void PreferredAlphaSizeBlock::writeEntry(std::uint16_t, FileWriter& out) {
    out.writeU8(ISerializeIntercomConfiguration::model().alphaSize.value());
}

void PreferredAlphaSizeBlock::readEntry(std::uint16_t, FileReader& in) {
    if (!in.need(1)) return;
    ISerializeIntercomConfiguration::model().alphaSize = in.readU8();
}

} // namespace Tessel::File
