/*
 * Moves colour pairs between the model and three kinds of file block, always background first and
 * text second, four bytes each. The blocks differ in what an entry index selects: a function, a
 * matrix, or one of two fixed system colours. In each, write passes on the entry size and what to
 * list, and writeEntry must then fill exactly that many bytes. readEntry takes the same bytes back
 * in the same order.
 */
#include "protocol/file/colour_blocks.h"

#include "protocol/file/block_entries.h"
#include "protocol/model/map_lookup.h"

namespace Tessel::File {

namespace {
// Written for a typeless slot or a missing list. Reading does not test for it: in a slot with a
// type it is stored like any other value.
constexpr std::uint32_t noColour = 0xFFFFFFFFu;
}

ColorBlock::ColorBlock(std::uint16_t blockType) : BoundBlock(blockType) {
    setFunctionType(blockFunctionType(blockType));
}

void ColorBlock::write(FileWriter& out) { writeKeyed(functions(), entryBytes, out); }

void ColorBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const Model::FunctionModel& function = functionAt(index);
    out.writeU32(function.backgroundColor().value());
    out.writeU32(function.textColor().value());
}

void ColorBlock::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        const std::uint32_t background = entry.readU32();
        const std::uint32_t text = entry.readU32();
        // Both values are read before the model is touched, so a short entry creates no function.
        if (entry.failed()) return;
        Model::FunctionModel& function = functionOrCreate(index);
        function.backgroundColor() = background;
        function.textColor() = text;
    });
}

const std::array<std::uint8_t, MatrixFunctionColorBlock::slotCount>& MatrixFunctionColorBlock::slotTypes() {
    static const std::array<std::uint8_t, slotCount> types = [] {
        std::array<std::uint8_t, slotCount> table;
        table.fill(255);
        // Position is the file slot, value the function type, and the order is not ascending: slot
        // 3 holds type 14, slot 4 holds type 3. Slots 11 to 31 keep 255.
        constexpr std::uint8_t used[] = {0, 1, 2, 14, 3, 4, 5, 9, 6, 8, 12};
        for (std::size_t slot = 0; slot < std::size(used); ++slot) table[slot] = used[slot];
        return table;
    }();
    return types;
}

MatrixFunctionColorBlock::MatrixFunctionColorBlock() : BoundBlock(102) {}

void MatrixFunctionColorBlock::write(FileWriter& out) { writeKeyed(model(), entryBytes, out); }

void MatrixFunctionColorBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const auto matrix = model().find(index);
    for (const std::uint8_t type : slotTypes()) {
        const Model::FunctionListModel* list = nullptr;
        if (matrix != model().end() && type != 255) {
            const auto found = matrix->second.find(type);
            if (found != matrix->second.end()) list = &found->second;
        }
        out.writeU32(list ? list->backgroundColor.value() : noColour);
        out.writeU32(list ? list->textColor.value() : noColour);
    }
    // 32 slots of 8 bytes make 256; these 8 bring the entry to its 264.
    out.writeZeros(8);
}

void MatrixFunctionColorBlock::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        // Checked before model()[index], which would otherwise add a matrix for a truncated entry.
        if (!entry.need(entryBytes)) return;
        Model::MatrixFunctionLists& lists = model()[index];
        for (const std::uint8_t type : slotTypes()) {
            if (type == 255) {
                // Steps over the unused pair so that the next slot is read from its own offset.
                entry.skip(8);
                continue;
            }
            Model::FunctionListModel& list = ConfigurationModelSet::functionList(lists, type);
            list.backgroundColor = entry.readU32();
            list.textColor = entry.readU32();
        }
        entry.skip(8);
    });
}

SystemColorBlock::SystemColorBlock() : BoundBlock(103) {}

void SystemColorBlock::write(FileWriter& out) { writeFixed(2, entryBytes, out); }

void SystemColorBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const auto& config = model();
    out.writeU32(config.systemColor.at(index).value());
    out.writeU32(config.systemColorText.at(index).value());
}

void SystemColorBlock::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        const std::uint32_t colour = entry.readU32();
        const std::uint32_t text = entry.readU32();
        if (entry.failed() || index > 1) return; // entries past the second are passed over
        model().systemColor[index] = colour;
        model().systemColorText[index] = text;
    });
}

} // namespace Tessel::File
