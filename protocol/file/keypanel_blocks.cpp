#include "protocol/file/keypanel_blocks.h"

#include "protocol/file/block_entries.h"
#include "protocol/model/map_lookup.h"
#include "protocol/model/secret_wipe.h"
#include "protocol/wire/bitmap.h"
#include "protocol/wire/text_codecs.h"

#include <ostream>
#include <string>

namespace Tessel::File {

namespace {

using Model::KeyLevelRecord;
using Model::KeyModel;
using Model::PortModel;

constexpr std::uint32_t talk = 0;
constexpr std::uint32_t listen = 1;

const KeyLevelRecord* findLevel(const KeyModel& key, std::uint32_t direction, std::size_t level) {
    for (const KeyLevelRecord& record : key.levels) {
        if (record.direction == direction && record.level == level) return &record;
    }
    return nullptr;
}

/// The level record of a direction and level, replaced when the key has
/// one already, so a file read twice does not leave stale duplicates.
void storeLevel(KeyModel& key, std::uint32_t direction, std::uint8_t level, const Model::FunctionKey& function) {
    KeyLevelRecord record(direction, level);
    record.functionType = function.functionType;
    record.functionIndex = function.functionIndex;
    record.matrixIndex = function.matrixIndex;
    for (KeyLevelRecord& existing : key.levels) {
        if (existing.direction == direction && existing.level == level) {
            existing.assignFunction(record);
            return;
        }
    }
    key.levels.push_back(record);
}

// The four per-key flag bitmaps, in file order.
Model::OptionalValue<std::uint8_t> KeyModel::*const keyFlags[] = {
    &KeyModel::talkRestricted, &KeyModel::listenRestricted, &KeyModel::talkLatchDisabled,
    &KeyModel::listenLatchDisabled};

// Port options in the first flag byte, bit 0 up (bit 7, on-line, is written only).
Model::OptionalValue<std::uint8_t> PortModel::*const portFlags[] = {
    &PortModel::doNotInterrupt,  &PortModel::setupPageRestrict, &PortModel::toneEnabled, &PortModel::tifDialOutRestrict,
    &PortModel::keypanelPrivacy, &PortModel::keyLabels,         &PortModel::portIsTIF,   &PortModel::online};

std::string latin1ToUtf8(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

} // namespace

// ------------------------------------------------------ key assignments

std::size_t ExtendedKeypanelBlock::Dimensions::entryBytes() const {
    return 13 + 2 * keypanels + pages * (4 * keys * (talkLevels + listenLevels) + 4 * bitmapBytes(keys) + 2);
}

ExtendedKeypanelBlock::ExtendedKeypanelBlock() : BoundBlock(39) {}

ExtendedKeypanelBlock::Dimensions ExtendedKeypanelBlock::configuredDimensions() const {
    const auto& config = ISerializeIntercomConfiguration::model();
    return {config.setupPagesPerPort.value(), config.keypanelsPerPort.value(), config.talkLevelCount.value(),
            config.listenLevelCount.value(), config.keysPerPort.value()};
}

void ExtendedKeypanelBlock::write(FileWriter& out) {
    const Dimensions dims = configuredDimensions();
    for (const std::size_t value : {dims.pages, dims.keypanels, dims.talkLevels, dims.listenLevels, dims.keys}) {
        if (value > 0xFF) {
            out.fail("keypanel dimensions do not fit their bytes");
            return;
        }
    }
    if (dims.entryBytes() > 0xFFFF) {
        out.fail("keypanel data of one port does not fit its entry");
        return;
    }
    writeKeyed(ISerializePorts::model(), static_cast<std::uint16_t>(dims.entryBytes()), out);
}

void ExtendedKeypanelBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const PortModel& port = Model::mapAt(ISerializePorts::model(), index);
    const Dimensions dims = configuredDimensions();
    for (const std::size_t value : {dims.pages, dims.keypanels, dims.talkLevels, dims.listenLevels, dims.keys})
        out.writeU8(static_cast<std::uint8_t>(value));

    // Pages, keys and levels the model lacks are written as unassigned, so
    // the entry keeps its size.
    static const KeyModel noKey;
    static const KeyLevelRecord unassigned;
    for (std::size_t p = 0; p < dims.pages; ++p) {
        const auto page = port.pages.find(static_cast<std::uint8_t>(p));
        auto keyAt = [&](std::size_t k) -> const KeyModel& {
            if (page == port.pages.end()) return noKey;
            const auto key = page->second.keys.find(static_cast<std::uint8_t>(k));
            return key == page->second.keys.end() ? noKey : key->second;
        };
        for (const auto& [direction, levels] :
             {std::pair{talk, dims.talkLevels}, std::pair{listen, dims.listenLevels}}) {
            for (std::size_t k = 0; k < dims.keys; ++k) {
                for (std::size_t level = 0; level < levels; ++level) {
                    const KeyLevelRecord* record = findLevel(keyAt(k), direction, level);
                    if (!record) record = &unassigned;
                    writeFunctionKey(out, record->functionType, record->functionIndex, record->matrixIndex);
                }
            }
        }
        for (const auto flag : keyFlags) {
            std::vector<bool> bits(dims.keys, false);
            for (std::size_t k = 0; k < dims.keys; ++k) bits[k] = (keyAt(k).*flag).value() != 0;
            out.writeBitmap(bits, dims.keys);
        }
        out.writeU8(page == port.pages.end() ? 0 : page->second.pageFlag.value());
        out.writeU8(0);
    }
    for (std::size_t k = 0; k < dims.keypanels; ++k) {
        const auto keypanel = port.keypanels.find(static_cast<std::uint8_t>(k));
        out.writeU16(keypanel == port.keypanels.end() ? 0 : keypanel->second.software.value());
    }
    out.writeU16(port.pollDelay.value());
    out.writeZeros(2);
    std::uint8_t first = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
        if ((port.*portFlags[bit]).value() != 0) first = static_cast<std::uint8_t>(first | (1u << bit));
    }
    out.writeU8(first);
    out.writeU8(static_cast<std::uint8_t>((port.keypanelMirroring.value() != 0 ? 1u : 0u) |
                                          (port.remoteVolumeEnable.value() != 0 ? 2u : 0u)));
    out.writeU16(static_cast<std::uint16_t>((port.panelWordHigh.value() << 12) | (port.panelWordLow.value() & 0xFFFu)));
}

void ExtendedKeypanelBlock::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        Dimensions dims{4, 4, 2, 1, 16};
        const bool older = getEntrySize() == olderEntryBytes;
        if (!older) {
            dims.pages = entry.readU8();
            dims.keypanels = entry.readU8();
            dims.talkLevels = entry.readU8();
            dims.listenLevels = entry.readU8();
            dims.keys = entry.readU8();
        }
        // The dimensions multiply into records: refuse them unless the
        // entry really holds that many assignments.
        if (entry.failed() || dims.entryBytes() - (older ? 5 : 0) > getEntrySize()) {
            entry.fail();
            return;
        }
        if (!older) {
            auto& config = ISerializeIntercomConfiguration::model();
            config.setupPagesPerPort = static_cast<std::uint16_t>(dims.pages);
            config.keypanelsPerPort = static_cast<std::uint16_t>(dims.keypanels);
            config.talkLevelCount = static_cast<std::uint16_t>(dims.talkLevels);
            config.listenLevelCount = static_cast<std::uint16_t>(dims.listenLevels);
            config.keysPerPort = static_cast<std::uint16_t>(dims.keys);
        }
        PortModel& port = recordOrCreate(ISerializePorts::model(), index);
        for (std::size_t p = 0; p < dims.pages; ++p) {
            Model::PageModel& page =
                port.pages.try_emplace(static_cast<std::uint8_t>(p), static_cast<std::uint32_t>(p)).first->second;
            for (const auto& [direction, levels] :
                 {std::pair{talk, dims.talkLevels}, std::pair{listen, dims.listenLevels}}) {
                for (std::size_t k = 0; k < dims.keys; ++k) {
                    KeyModel& key = page.keyOrCreate(static_cast<std::uint8_t>(k));
                    for (std::size_t level = 0; level < levels; ++level)
                        storeLevel(key, direction, static_cast<std::uint8_t>(level), readFunctionKey(entry));
                }
            }
            for (const auto flag : keyFlags) {
                const std::vector<bool> bits = entry.readBitmap(dims.keys);
                for (std::size_t k = 0; k < dims.keys; ++k)
                    page.keyOrCreate(static_cast<std::uint8_t>(k)).*flag = static_cast<std::uint8_t>(bits[k] ? 1 : 0);
            }
            page.pageFlag = entry.readU8();
            entry.skip(1);
        }
        for (std::size_t k = 0; k < dims.keypanels; ++k)
            port.keypanels[static_cast<std::uint8_t>(k)].software = static_cast<std::uint8_t>(entry.readU16() & 0xFF);
        port.pollDelay = entry.readU16();
        entry.skip(2);
        const std::uint8_t first = entry.readU8();
        for (unsigned bit = 0; bit < 7; ++bit) port.*portFlags[bit] = static_cast<std::uint8_t>((first >> bit) & 1u);
        const std::uint8_t second = entry.readU8();
        port.keypanelMirroring = static_cast<std::uint8_t>(second & 1u);
        port.remoteVolumeEnable = static_cast<std::uint8_t>((second >> 1) & 1u);
        const std::uint16_t word = entry.readU16();
        port.panelWordLow = static_cast<std::uint16_t>(word & 0xFFF);
        port.panelWordHigh = static_cast<std::uint8_t>(word >> 12);
    });
}

// ------------------------------------------------------- keypanel types

KeypanelConfigurationBlock::KeypanelConfigurationBlock(std::uint16_t blockType) : BoundBlock(blockType) {}

void KeypanelConfigurationBlock::write(FileWriter& out) { writeKeyed(model(), entryBytes(), out); }

void KeypanelConfigurationBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    const PortModel& port = Model::mapAt(model(), index);
    const std::uint16_t missingConfigured = isExtended() ? 0 : 1;
    auto typeOf = [&](std::size_t k, bool configured) -> std::uint16_t {
        const auto keypanel = port.keypanels.find(static_cast<std::uint8_t>(k));
        if (keypanel == port.keypanels.end()) return configured ? missingConfigured : 0;
        return configured ? keypanel->second.configuredType.value() : keypanel->second.detectedType.value();
    };
    for (const bool configured : {true, false}) {
        for (std::size_t k = 0; k < keypanelCount(); ++k) {
            if (isExtended())
                out.writeU16(typeOf(k, configured));
            else
                out.writeU8(static_cast<std::uint8_t>(typeOf(k, configured)));
        }
        if (!isExtended()) out.writeZeros(2);
    }
    out.writeU8(port.displayOptions.value() == 1 ? 1 : 0);
    out.writeZeros(isExtended() ? 7 : 3);
}

void KeypanelConfigurationBlock::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        if (!entry.need(entryBytes())) return;
        PortModel& port = recordOrCreate(model(), index);
        for (const bool configured : {true, false}) {
            for (std::size_t k = 0; k < keypanelCount(); ++k) {
                const std::uint16_t type = isExtended() ? entry.readU16() : entry.readU8();
                Model::KeypanelModel& keypanel = port.keypanels[static_cast<std::uint8_t>(k)];
                (configured ? keypanel.configuredType : keypanel.detectedType) = type;
            }
            if (!isExtended()) entry.skip(2);
        }
        port.displayOptions = entry.readU8() & 1u;
    });
}

// ------------------------------------------------------------ key labels

KeylabelBlock::KeylabelBlock(std::uint16_t blockType, std::uint16_t portIndex)
    : BoundBlock(blockType), portIndex_(portIndex) {}

void KeylabelBlock::print(std::ostream& os) const {
    os << "{ ID=";
    printBlockTypeName(os, getBlockType());
    os << ", PortIndex=" << portIndex_ << " }";
}

void KeylabelBlock::write(FileWriter& out) {
    const PortModel& port = Model::mapAt(model(), portIndex_);
    const std::size_t size = 4 + (labelBytes() + 2) * static_cast<std::size_t>(port.labelCount());
    if (size > 0xFFFF) {
        out.fail("port " + std::to_string(portIndex_) + " has too many key labels");
        return;
    }
    // A port whose labels are off has no entry.
    writeFixed(port.keyLabels.value() != 0 ? 1 : 0, static_cast<std::uint16_t>(size), out);
}

void KeylabelBlock::writeEntry(std::uint16_t, FileWriter& out) {
    const PortModel& port = Model::mapAt(model(), portIndex_);
    writeIndexPlusOne(out, portIndex_);
    out.writeU16(static_cast<std::uint16_t>(port.labelCount()));
    for (const auto& [pageIndex, page] : port.pages) {
        for (const auto& [keyIndex, key] : page.keys) {
            if (key.label.value().empty()) continue;
            out.writeU8(pageIndex);
            out.writeU8(keyIndex);
            if (isWide())
                out.writeUtf16LEIdeographicPadded(key.label.value(), 8);
            else
                out.writePaddedText(utf8ToLatin1(key.label.value()), 8);
        }
    }
}

void KeylabelBlock::readEntry(std::uint16_t, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        const std::uint16_t portIndex = readIndexPlusOne(entry);
        const std::size_t count = entry.readU16();
        if (entry.failed() || !entry.need(count * (labelBytes() + 2))) return;
        portIndex_ = portIndex;
        PortModel& port = recordOrCreate(model(), portIndex_);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t pageIndex = entry.readU8();
            const std::uint8_t keyIndex = entry.readU8();
            // Narrow labels are Latin-1 in the file and UTF-8 in memory.
            std::string label = isWide() ? entry.readUtf16LE(8) : latin1ToUtf8(entry.readText(8));
            port.pages.try_emplace(pageIndex, pageIndex).first->second.keyOrCreate(keyIndex).label = std::move(label);
        }
    });
}

// ------------------------------------------------------------ screensaver

std::string KeypanelScreensaverBlock::defaultFirstLine() const {
    const auto& config = ISerializeIntercomConfiguration::model();
    const auto& capabilities = ISerializeCapabilities::model();
    if (hasCapability(capabilities, 177)) // Tarnel intercom
        return "   TARNEL";
    if (config.frameKindDunbrae.value()) return "  Cloud";
    if (config.frameKindBrask.value()) return "  BRASK";
    if (config.frameKindHollin.value()) return "HOLLIN";
    if (config.frameKindFenwray3.value()) {
        if (hasCapability(capabilities, 127)) return "FENWRAY-III LE";
        if (hasCapability(capabilities, 96)) return "FENWRAY-III";
        return "FENWRAY";
    }
    if (hasCapability(capabilities, 43)) // limited resize
        return " KWEB-CS";
    return "  KWEB";
}

void KeypanelScreensaverBlock::write(FileWriter& out) { writeFixed(1, entryBytes, out); }

void KeypanelScreensaverBlock::writeEntry(std::uint16_t, FileWriter& out) {
    const auto& lines = ISerializeKeypanelScreensaver::model().lines;
    const bool own = lines[0].isSet() && lines[1].isSet();
    out.writeU8(2);
    out.writeU8(static_cast<std::uint8_t>(lineBytes));
    out.writePaddedText(own ? lines[0].value() : defaultFirstLine(), lineBytes);
    out.writePaddedText(own ? lines[1].value() : "Intercom", lineBytes);
    out.writeZeros(2);
}

void KeypanelScreensaverBlock::readEntry(std::uint16_t, FileReader& in) {
    // Lines beyond the second are passed over with the rest of the entry.
    readWithinEntry(*this, in, [&](FileReader& entry) {
        const std::size_t count = entry.readU8();
        const std::size_t length = entry.readU8();
        auto& lines = ISerializeKeypanelScreensaver::model().lines;
        for (std::size_t line = 0; line < std::min<std::size_t>(count, lines.size()); ++line)
            lines[line] = entry.readText(length);
    });
}

// -------------------------------------------------------------- passwords

void KeypanelPasswordBlock::write(FileWriter& out) { writeKeyed(model(), entryBytes, out); }

void KeypanelPasswordBlock::writeEntry(std::uint16_t index, FileWriter& out) {
    out.writeZeroPaddedText(Model::mapAt(model(), index).password.value(), passwordBytes);
    out.writeZeros(2);
}

void KeypanelPasswordBlock::readEntry(std::uint16_t index, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        std::string password = entry.readText(passwordBytes);
        if (!entry.failed()) {
            // The NUL padding the writer adds is not part of the password.
            std::string trimmed = password.substr(0, password.find_last_not_of('\0') + 1);
            recordOrCreate(model(), index).password = std::move(trimmed);
        }
        Model::wipeText(password);
    });
}

} // namespace Tessel::File
