#include "protocol/file/panel_family_blocks.h"

#include "protocol/file/block_entries.h"
#include "protocol/model/map_lookup.h"
#include "protocol/wire/bitmap.h"

namespace Tessel::File {

namespace {

constexpr std::uint8_t noPage = 255;

Model::PanelKeyEntry readPanelKey(FileReader& in) {
    const Model::FunctionKey key = readFunctionKey(in);
    Model::PanelKeyEntry entry;
    entry.code = key.matrixIndex;
    entry.selector = key.functionType;
    entry.number = key.functionIndex;
    entry.isSet = true;
    return entry;
}

void writePanelKey(FileWriter& out, const Model::PanelKeyEntry& key) {
    writeFunctionKey(out, key.selector, key.number, key.code);
}

/// A page-map byte naming a page the panel does not have reads as no page.
std::uint8_t pageMapValue(std::uint8_t value, std::size_t pages) {
    return value >= pages && value < noPage ? noPage : value;
}

/// One page of the file: keys beyond the record's are skipped, and the
/// restriction bitmap is as long as the file's key count says.
template <typename Page>
void readPage(Page& page, FileReader& in, std::size_t keys) {
    for (std::size_t k = 0; k < keys; ++k) {
        if (k < Page::keyCount)
            page.keys[k] = readPanelKey(in);
        else
            in.skip(4);
    }
    const std::vector<bool> bits = in.readBitmap(8 * bitmapBytes(keys));
    std::uint32_t mask = 0;
    for (std::size_t k = 0; k < Page::keyCount && k < keys; ++k) {
        if (bits[k]) mask |= 1u << k;
    }
    page.restrictMask = mask;
    page.pageLock = in.readBool() ? 1 : 0;
    in.skip(1);
}

std::size_t pageBytes(std::size_t keys) { return 4 * keys + bitmapBytes(keys) + 2; }

} // namespace

// ------------------------------------------------------- lever panels

template <typename Panels>
std::uint16_t LeverPanelBlock<Panels>::entryBytes() {
    return static_cast<std::uint16_t>(4 + 2 * Panel::pageMapSlots +
                                      2 * Panel::pageCount * pageBytes(Panel::Page::keyCount) + 8);
}

template <typename Panels>
void LeverPanelBlock<Panels>::write(FileWriter& out) {
    this->writeKeyed(Panels::model(), entryBytes(), out);
}

template <typename Panels>
void LeverPanelBlock<Panels>::writeEntry(std::uint16_t index, FileWriter& out) {
    const Panel& panel = Model::mapAt(Panels::model(), index);
    constexpr std::size_t keys = Panel::Page::keyCount;
    out.writeU8(static_cast<std::uint8_t>(Panel::pageCount));
    out.writeU8(static_cast<std::uint8_t>(Panel::pageCount));
    out.writeU8(static_cast<std::uint8_t>(Panel::pageMapSlots));
    out.writeU8(static_cast<std::uint8_t>(keys));
    for (const auto& slot : panel.pageMap) out.writeU8(slot.mode1.value());
    for (const auto& slot : panel.pageMap) out.writeU8(slot.mode2.value());
    for (const auto& block : panel.modeBlocks) {
        for (const auto& page : block) {
            for (const Model::PanelKeyEntry& key : page.keys) writePanelKey(out, key);
            std::vector<bool> bits(keys);
            for (std::size_t k = 0; k < keys; ++k) bits[k] = (page.restrictMask.value() >> k) & 1u;
            out.writeBitmap(bits, keys);
            out.writeU8(page.pageLock.value());
            out.writeU8(0);
        }
    }
    out.writeZeros(8);
}

template <typename Panels>
void LeverPanelBlock<Panels>::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) { readPanel(recordOrCreate(Panels::model(), index), entry); });
}

template <typename Panels>
void LeverPanelBlock<Panels>::readPanel(Panel& panel, FileReader& in) {
    const std::size_t pages[2] = {in.readU8(), in.readU8()};
    const std::size_t slots = in.readU8();
    const std::size_t keys = in.readU8();
    if (in.failed() || slots > Panel::pageMapSlots) {
        in.fail();
        return;
    }
    for (std::size_t s = 0; s < slots; ++s) panel.pageMap[s].mode1 = pageMapValue(in.readU8(), Panel::pageCount);
    for (std::size_t s = 0; s < slots; ++s) panel.pageMap[s].mode2 = pageMapValue(in.readU8(), Panel::pageCount);
    for (std::size_t mode = 0; mode < 2; ++mode) {
        for (std::size_t p = 0; p < pages[mode] && !in.failed(); ++p) {
            if (p < Panel::pageCount)
                readPage(panel.modeBlocks[mode][p], in, keys);
            else
                in.skip(pageBytes(keys));
        }
    }
}

void Tramsel32Block::readPanel(Model::Tramsel32Model& panel, FileReader& in) {
    in.skip(2);
    const std::size_t slots = in.readU8();
    in.skip(1);
    // Every page-map value of the file is consumed; slots the file lacks
    // read as no page.
    for (const auto mode : {&Model::PageMapSlot::mode1, &Model::PageMapSlot::mode2}) {
        for (std::size_t s = 0; s < std::max(slots, panel.pageMap.size()); ++s) {
            const std::uint8_t value = s < slots ? in.readU8() : noPage;
            if (s < panel.pageMap.size()) panel.pageMap[s].*mode = value;
        }
    }
    for (auto& block : panel.modeBlocks) {
        for (auto& page : block) readPage(page, in, Model::Tramsel32Model::Page::keyCount);
    }
}

template class LeverPanelBlock<ISerializeGessa32s>;
template class LeverPanelBlock<ISerializeTramsel32s>;
template class LeverPanelBlock<ISerializeTramsel5032s>;

// ------------------------------------------------------------- Tovin102

void Tovin102Block::write(FileWriter& out) { writeKeyed(model(), entryBytes, out); }

void Tovin102Block::writeEntry(std::uint16_t index, FileWriter& out) {
    const Model::Tovin102Model& panel = Model::mapAt(model(), index);
    out.writeU8(panel.leadingByte);
    for (const Model::Tovin102Mode& mode : panel.modes) {
        out.writeU8(mode.setupValue.value());
        for (const auto& group : mode.keys) {
            for (const auto& key : group) {
                const std::uint16_t value = key.value();
                out.writeU16LittleEndian(value == Model::Tovin102Mode::noKey ? value
                                                                             : static_cast<std::uint16_t>(value + 1u));
            }
            out.writeZeros(2);
        }
    }
    out.writeU8(static_cast<std::uint8_t>(panel.modeRestriction.value() & 0xFF));
    out.writeZeros(3);
}

void Tovin102Block::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        if (!entry.need(entryBytes)) return;
        Model::Tovin102Model& panel = recordOrCreate(model(), index);
        panel.leadingByte = entry.readU8();
        for (Model::Tovin102Mode& mode : panel.modes) {
            mode.setupValue = entry.readU8();
            for (auto& group : mode.keys) {
                for (auto& key : group) {
                    const std::uint16_t raw = entry.readU16();
                    const auto value = static_cast<std::uint16_t>((raw >> 8) | (raw << 8));
                    key = value == Model::Tovin102Mode::noKey ? value : static_cast<std::uint16_t>(value - 1u);
                }
                entry.skip(2);
            }
        }
        const std::uint32_t bits = entry.readU8() & 0x07u;
        panel.modeRestriction = (panel.modeRestriction.value() & ~0x07u) | bits;
    });
}

// ------------------------------------------------ Tramsel5032 mapping

void Tramsel5032MappingBlock::write(FileWriter& out) { writeFixed(1, entryBytes, out); }

void Tramsel5032MappingBlock::writeEntry(std::uint16_t, FileWriter& out) {
    const auto& config = ISerializeIntercomConfiguration::model();
    out.writeU16(config.tramsel5032Count.value());
    out.writeU16(config.settingAF.value());
    const Model::Tramsel5032MapModel& table = ISerializeTramsel5032Map::model();
    for (std::uint16_t position = 0; position < Model::Tramsel5032MapModel::positionCount; ++position)
        out.writeU16(table.portAt(position));
    out.writeZeros(8);
}

void Tramsel5032MappingBlock::readEntry(std::uint16_t, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        if (!entry.need(entryBytes)) return;
        auto& config = ISerializeIntercomConfiguration::model();
        auto& ports = ISerializePorts::model();
        const std::uint16_t count = entry.readU16();
        const std::uint16_t settingAF = entry.readU16();
        std::map<std::uint16_t, std::uint16_t> positions;
        for (std::uint16_t position = 0; position < Model::Tramsel5032MapModel::positionCount; ++position) {
            const std::uint16_t port = entry.readU16();
            // A table that names a port the intercom does not have is broken.
            if (port != Model::Tramsel5032MapModel::noPort && !ports.contains(port)) {
                entry.fail();
                return;
            }
            positions.emplace(position, port);
        }
        config.tramsel5032Count = count;
        config.settingAF = settingAF;
        for (auto& [index, port] : ports) port.tramsel5032Table = 0;
        for (const auto& [position, port] : positions) {
            if (port != Model::Tramsel5032MapModel::noPort) ports.at(port).tramsel5032Table = 1;
        }
        ISerializeTramsel5032Map::model().ports = std::move(positions);
    });
}

} // namespace Tessel::File
