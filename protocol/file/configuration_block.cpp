/*
 * Converts the intercom configuration and its capability flags to and from one variable-length
 * entry. A table drives the first 126 bytes in both directions; counted frame and card lists, the
 * capability bitmap, three texts and a run of appended fields follow. write checks the limits and
 * computes the size that writeEntry must then fill to the byte. readEntry walks the same order,
 * accepts an entry that stops between groups of the appended part, and finally derives the device
 * type and two active flags from what it has stored.
 */
#include "protocol/file/configuration_block.h"

#include "protocol/file/block_entries.h"
#include "protocol/model/keypanel_types.h"
#include "protocol/wire/bitmap.h"

#include <string>

namespace Tessel::File {

namespace {

using Model::IntercomConfigurationModel;
using Config = IntercomConfigurationModel;

// These four numbers are bit positions in the capability bitmap. 77 and 182 feed the derived
// active flags, 173 decides whether settingAF is written, and 181 is cleared in what is written.
constexpr std::int16_t keyLabelsCapability = 77;
constexpr std::int16_t tramsel5032Capability = 173;
constexpr std::int16_t canPreserveSetupCapability = 181;
constexpr std::int16_t remoteVolumeCapability = 182;
// 63 fields of 2 bytes. readEntry checks for this many bytes once and then reads the whole table.
constexpr std::size_t fixedBytes = 126;

/// One 16-bit field of the fixed part.
struct FixedField {
    // Number and Flag go through the matching member pointer below. The other kinds leave both
    // pointers null, so each needs its own case in the switches of writeEntry and readEntry.
    enum Kind { Number, Flag, Zero, FrameCount, AlphaSize, OptionWord } kind;
    Model::OptionalU16 Config::*number = nullptr;
    Model::OptionalFlag Config::*flag = nullptr;
};

constexpr FixedField n(Model::OptionalU16 Config::*member) { return {FixedField::Number, member, nullptr}; }
constexpr FixedField b(Model::OptionalFlag Config::*member) { return {FixedField::Flag, nullptr, member}; }
constexpr FixedField zero{FixedField::Zero};

// In file order, 2 bytes each; four zero bytes end the fixed part.
const FixedField fixedFields[] = {
    n(&Config::settingA),
    n(&Config::settingB),
    n(&Config::settingC),
    n(&Config::portCount),
    n(&Config::partyLineCount),
    n(&Config::ifbCount),
    n(&Config::specialListCount),
    n(&Config::gpiOutputCount),
    n(&Config::isoCount),
    n(&Config::uplResourceCount),
    zero,
    n(&Config::autoDialCount),
    n(&Config::assignmentGroupCount),
    n(&Config::ifbSpecialListCount),
    n(&Config::settingD),
    n(&Config::gpiInputCount),
    n(&Config::settingE),
    n(&Config::uplStatementCount),
    n(&Config::interpanelDimCount),
    n(&Config::settingF),
    n(&Config::settingG),
    n(&Config::settingH),
    n(&Config::settingI),
    n(&Config::settingJ),
    {FixedField::FrameCount},
    n(&Config::settingK),
    n(&Config::settingL),
    n(&Config::settingM),
    n(&Config::keypanelsPerPort),
    n(&Config::setupPagesPerPort),
    n(&Config::keysPerPort),
    n(&Config::talkLevelCount),
    n(&Config::listenLevelCount),
    n(&Config::settingN),
    {FixedField::AlphaSize},
    {FixedField::OptionWord},
    n(&Config::panelsWithKeyLabelsCount),
    n(&Config::keyLabelsPerPanelCount),
    n(&Config::settingO),
    zero,
    n(&Config::settingP),
    n(&Config::settingQ),
    n(&Config::priorityRange1Maximum),
    n(&Config::priorityRange1Minimum),
    n(&Config::priorityRange2Maximum),
    n(&Config::priorityRange2Minimum),
    n(&Config::priorityRange3Maximum),
    n(&Config::priorityRange3Minimum),
    n(&Config::settingW),
    n(&Config::settingX),
    n(&Config::settingY),
    n(&Config::settingZ),
    n(&Config::maximumDimLevel),
    n(&Config::minimumDimLevel),
    b(&Config::frameKindFenwray3),
    b(&Config::frameKindCadwin),
    b(&Config::frameKindFlag3),
    b(&Config::frameKindFlag4),
    b(&Config::frameKindHollin),
    n(&Config::settingAA),
    n(&Config::settingAB),
    zero,
    zero,
};
// Catches an added or dropped row, but not two rows swapped: the order is the file layout and has
// to be kept by hand. FrameCount, for example, is row 24 and so sits at byte 48.
static_assert(std::size(fixedFields) * 2 == fixedBytes);

/// Bit of option word 1 and its flag; inverted flags are stored as NOT.
struct OptionBit {
    Model::OptionalFlag Config::*flag;
    bool inverted;
};
// The row number is the bit number, so rows cannot be reordered without changing the meaning of
// stored words.
const OptionBit optionBits[16] = {
    {&Config::optionFlag0, false},
    {&Config::autoListenFunctionsPickUpAllTalkLevels, false},
    {&Config::alwaysStackCallersInCallWaitingWindow, false},
    {&Config::generateTalliesForInUseTrunkAssignments, true},
    {&Config::optionFlag4, false},
    {&Config::useInputAlphas, false},
    {&Config::optionFlag6, false},
    {&Config::testAudio, false},
    {&Config::redundantAudio, false},
    {&Config::optionFlag9, false},
    {&Config::optionFlag10, false},
    {&Config::generateTalliesForOffHookTIFAssignments, true},
    {&Config::generateIndefinitePartyLineTallies, true},
    {&Config::optionFlag13, false},
    {&Config::generateSnoopTallies, false},
    {&Config::forceAutonomousModeWhenNoAudioLinksUp, false},
};

// Turns the model's size code into the byte count the file stores; any code outside 1 to 4 is
// written as 0.
std::uint16_t alphaSizeBytes(std::uint8_t size) {
    switch (size) {
    case 1: return 4;
    case 2: return 6;
    case 3: return 8;
    case 4: return 16;
    default: return 0;
    }
}

// Inverse of alphaSizeBytes for the four known sizes. Any other count, 0 included, becomes 255,
// which alphaSizeBytes writes out as 0 again.
std::uint8_t alphaSizeFromBytes(std::uint16_t bytes) {
    switch (bytes) {
    case 4: return 1;
    case 6: return 2;
    case 8: return 3;
    case 16: return 4;
    default: return 255;
    }
}

// Removes only the padding at the end; a NUL between other characters stays. "AB" followed by two
// NULs has its last other character at 1, so erasing starts at 2. For an empty or all-NUL text the
// search gives npos, and npos + 1 wraps to 0, which erases everything.
std::string stripTrailingNuls(std::string text) {
    text.erase(text.find_last_not_of('\0') + 1);
    return text;
}

} // namespace

ConfigurationBlock::ConfigurationBlock() : BoundBlock(84) {}

// With all sixteen flags false the word is 0x1808, not 0, because bits 3, 11 and 12 are inverted.
std::uint16_t ConfigurationBlock::optionWord(const Model::IntercomConfigurationModel& config) {
    std::uint16_t word = 0;
    for (unsigned bit = 0; bit < 16; ++bit) {
        const bool value = (config.*optionBits[bit].flag).value();
        // Comparing with inverted acts as an exclusive or: a plain flag sets its bit when true, an
        // inverted one when false.
        if (value != optionBits[bit].inverted) word = static_cast<std::uint16_t>(word | (1u << bit));
    }
    return word;
}

// Applies the same exclusive or as optionWord, which undoes it. Each of the sixteen flags is
// assigned, so none keeps an earlier value.
void ConfigurationBlock::readOptionWord(Model::IntercomConfigurationModel& config, std::uint16_t word) {
    for (unsigned bit = 0; bit < 16; ++bit)
        (config.*optionBits[bit].flag) = (((word >> bit) & 1u) != 0) != optionBits[bit].inverted;
}

void ConfigurationBlock::write(FileWriter& out) {
    const Config& config = ISerializeIntercomConfiguration::model();
    const std::size_t frames = config.frameTable.frameCount.value();
    const std::size_t cards = config.frameTable.cardCount.value();
    // readEntry rejects more cards than this too, so a larger table could be written but not read
    // back.
    if (cards > maximumCards) {
        out.fail("the frame table holds more than 170 cards");
        return;
    }
    // writeEntry indexes the frame list up to the frame count, so the list has to be at least that
    // long.
    if (frames > config.frameTable.frames.size()) {
        out.fail("the frame count exceeds the frame list");
        return;
    }
    const std::size_t capabilities = ISerializeCapabilities::model().flags().size();
    // 546 is the part that does not vary: 126 fixed bytes, 6 for the three list counts, 384 of
    // text, 2 for settingAC, 2 for frameTableValue and 26 for the thirteen words after the frame
    // values. A frame adds three words and a card one, so 2 frames and 10 cards give 546 + 12 + 20
    // = 578 bytes plus the bitmap. A field added to writeEntry must be added here as well.
    const std::size_t size = 546 + 6 * frames + 2 * cards + bitmapBytes(capabilities);
    // The entry size is a 16-bit field, and the cast below would silently cut off a larger value.
    if (size > 0xFFFF) {
        out.fail("the intercom configuration does not fit its block");
        return;
    }
    writeFixed(1, static_cast<std::uint16_t>(size), out);
}

// The index is ignored, as the block has a single entry. The order of the writes is the file
// format, and their total has to equal the size computed in write.
void ConfigurationBlock::writeEntry(std::uint16_t, FileWriter& out) {
    const Config& config = ISerializeIntercomConfiguration::model();
    const Model::IntercomCapabilitiesModel& capabilities = ISerializeCapabilities::model();
    const Model::FrameTableModel& table = config.frameTable;
    for (const FixedField& field : fixedFields) {
        switch (field.kind) {
        case FixedField::Number: out.writeU16((config.*field.number).value()); break;
        case FixedField::Flag: out.writeU16((config.*field.flag).value() ? 1 : 0); break;
        case FixedField::Zero: out.writeU16(0); break;
        case FixedField::FrameCount: out.writeU16(table.frameCount.value()); break;
        case FixedField::AlphaSize: out.writeU16(alphaSizeBytes(config.alphaSize.value())); break;
        case FixedField::OptionWord: out.writeU16(optionWord(config)); break;
        }
    }
    const std::size_t frames = table.frameCount.value();
    // The frame count goes out a second time, here as the length of the list. When read back, the
    // copy in the fixed part sets frameCount and this one only drives the loop.
    out.writeU16(static_cast<std::uint16_t>(frames));
    for (std::size_t i = 0; i < frames; ++i) out.writeU16(table.frames[i].portCount.value_or(0));
    const std::size_t cards = table.cardCount.value();
    out.writeU16(static_cast<std::uint16_t>(cards));
    for (std::size_t k = 0; k < cards; ++k) out.writeU16(table.cards[k].cardEnabled.value() ? 1 : 0);

    const auto& flags = capabilities.flags();
    // One bit per flag in the map, the same number write used for the entry size. Bits without a
    // flag stay false, and an index that is negative or beyond the bitmap is left out.
    std::vector<bool> bitmap(flags.size(), false);
    for (const auto& [index, supported] : flags) {
        if (index >= 0 && static_cast<std::size_t>(index) < bitmap.size())
            bitmap[static_cast<std::size_t>(index)] = supported;
    }
    // A written file never claims that the frame can preserve its setup.
    if (bitmap.size() > canPreserveSetupCapability) bitmap[canPreserveSetupCapability] = false;
    // The length is stored in bits, not bytes; the reader derives the byte count from it.
    out.writeU16(static_cast<std::uint16_t>(bitmap.size()));
    out.writeBitmap(bitmap, bitmap.size());

    // Each text fills a fixed field of textBytes, so the offsets after it do not depend on its
    // length.
    out.writeZeroPaddedText(config.text1.value(), textBytes);
    out.writeZeroPaddedText(config.text2.value(), textBytes);
    out.writeZeroPaddedText(config.text3.value(), textBytes);
    out.writeU16(config.settingAC.value() ? 1 : 0);

    // The appended part starts here. Its fields must keep the order and grouping of the has checks
    // in readEntry.
    out.writeU16(table.frameTableValue.value());
    for (std::size_t i = 0; i < frames; ++i) out.writeU16(table.frames[i].allocationValue.value_or(0));
    for (std::size_t i = 0; i < frames; ++i) out.writeU16(table.frames[i].frameSetting.value_or(0));
    // Bit 0 is enableUnicodeAlphas and bit 1 ringWiring, so both together give 3.
    out.writeU16(static_cast<std::uint16_t>((config.enableUnicodeAlphas.value() ? 1u : 0u) |
                                            (config.ringWiring.value() ? 2u : 0u)));
    out.writeU16(config.settingAD.value());
    out.writeU16(config.settingAE.value());
    out.writeU16(config.frameKindBrask.value() ? 1 : 0);
    out.writeU16(config.tramsel5032Count.value());
    // Without the capability a zero still goes out, since leaving the word out would shift the
    // rest and miss the entry size.
    out.writeU16(capabilities.supports(tramsel5032Capability) ? config.settingAF.value() : 0);
    out.writeU16(config.panelsWithGainsCount.value());
    out.writeU16(config.remoteVolumesPerPortCount.value());
    out.writeU16(config.frameKindTarnel.value() ? 1 : 0);
    out.writeU16(config.settingAG.value());
    out.writeU16(config.frameKindDunbrae.value() ? 1 : 0);
    out.writeU16(config.frameKindDunbraeBrask.value() ? 1 : 0);
    out.writeU16(config.settingAH.value());
}

// Values go into the model as they are read. An entry that fails partway therefore leaves the
// earlier fields replaced, while the option flags and the derived values at the end stay
// untouched.
void ConfigurationBlock::readEntry(std::uint16_t, FileReader& in) {
    readWithinEntry(*this, in, [&](FileReader& entry) {
        Config& config = ISerializeIntercomConfiguration::model();
        Model::FrameTableModel& table = config.frameTable;
        if (!entry.need(fixedBytes)) return;
        // Held back until the rest has been read; readOptionWord applies it near the end.
        std::uint16_t word1 = 0;
        for (const FixedField& field : fixedFields) {
            const std::uint16_t value = entry.readU16();
            switch (field.kind) {
            case FixedField::Number: config.*field.number = value; break;
            case FixedField::Flag: config.*field.flag = value != 0; break;
            case FixedField::Zero: break;
            case FixedField::FrameCount: table.frameCount = value; break;
            case FixedField::AlphaSize: config.alphaSize = alphaSizeFromBytes(value); break;
            case FixedField::OptionWord: word1 = value; break;
            }
        }

        const std::size_t frames = entry.readU16();
        // The count comes from the file, so both the limit and the bytes present are checked
        // before any frame is touched.
        if (frames > maximumFrames || !entry.need(2 * frames)) {
            entry.fail();
            return;
        }
        for (std::size_t i = 0; i < frames; ++i) frameAt(table.frames, i).portCount = entry.readU16();
        const std::size_t cards = entry.readU16();
        // Has to come before the loop, which subscripts the cards directly.
        if (cards > maximumCards || !entry.need(2 * cards)) {
            entry.fail();
            return;
        }
        table.cardCount = static_cast<std::uint16_t>(cards);
        for (std::size_t k = 0; k < cards; ++k) table.cards[k].cardEnabled = entry.readU16() != 0;

        const std::size_t bits = entry.readU16();
        // Capability indexes are 16-bit signed.
        if (bits > 0x8000 || !entry.need(bitmapBytes(bits))) {
            // 0x8000 bits are still accepted, since the last index is then 32767, the largest a
            // signed 16-bit key can hold.
            entry.fail();
            return;
        }
        const std::vector<bool> bitmap = entry.readBitmap(bits);
        std::map<std::int16_t, bool> flags;
        // Clear bits are stored as false rather than skipped, so the map has one element per bit
        // and its size equals the stored length. Indexes ascend, which makes the end the right
        // insertion hint.
        for (std::size_t i = 0; i < bits; ++i) flags.emplace_hint(flags.end(), static_cast<std::int16_t>(i), bitmap[i]);
        Model::copyCapabilityFlags(ISerializeCapabilities::model(), flags);

        config.text1 = stripTrailingNuls(entry.readText(textBytes));
        config.text2 = stripTrailingNuls(entry.readText(textBytes));
        config.text3 = stripTrailingNuls(entry.readText(textBytes));
        config.settingAC = entry.readU16() != 0;
        // Everything up to here is required. Past this point a missing field is no error.
        if (entry.failed()) return;

        // The appended part: each group only when the entry holds all of it.
        auto has = [&](std::size_t bytes) { return entry.remaining() >= bytes && !entry.failed(); };
        const std::size_t frameList = table.frames.size();
        // Starts at zero, so an entry that ends before this word sets both of its flags to false
        // instead of leaving them alone.
        std::uint16_t word2 = 0;
        // Called on the spot so that a return leaves only the appended part and the derivations
        // below still run. An entry that stops after frameTableValue skips all later groups, and
        // their fields keep the values they had.
        [&] {
            if (!has(2)) return;
            table.frameTableValue = entry.readU16();
            if (!has(2 * frameList)) return;
            for (auto& frame : table.frames) frame.allocationValue = entry.readU16();
            if (!has(2 * frameList)) return;
            // Only the low byte is kept: a stored 0x0102 becomes 0x02.
            for (auto& frame : table.frames) frame.frameSetting = static_cast<std::uint8_t>(entry.readU16() & 0xFF);
            if (!has(2)) return;
            word2 = entry.readU16();
            if (!has(2)) return;
            config.settingAD = entry.readU16();
            if (!has(2)) return;
            config.settingAE = entry.readU16();
            if (!has(2)) return;
            config.frameKindBrask = entry.readU16() != 0;
            // These two words form one group: with only 2 bytes left neither is read, and reading
            // stops here.
            if (!has(4)) return;
            config.tramsel5032Count = entry.readU16();
            config.settingAF = entry.readU16();
            if (!has(4)) return;
            config.panelsWithGainsCount = entry.readU16();
            config.remoteVolumesPerPortCount = entry.readU16();
            if (!has(2)) return;
            config.frameKindTarnel = entry.readU16() != 0;
            if (!has(2)) return;
            config.settingAG = entry.readU16();
            if (!has(2)) return;
            config.frameKindDunbrae = entry.readU16() != 0;
            if (!has(2)) return;
            config.frameKindDunbraeBrask = entry.readU16() != 0;
            if (!has(2)) return;
            config.settingAH = entry.readU16();
        }();
        readOptionWord(config, word1);
        config.enableUnicodeAlphas = (word2 & 1u) != 0;
        config.ringWiring = (word2 & 2u) != 0;

        // Must follow the appended part, which supplies four of these seven flags; the first three
        // come from the fixed part.
        config.deviceType = Model::deriveIntercomType(config.frameKindFenwray3.value(), config.frameKindCadwin.value(),
                                                      config.frameKindHollin.value(), config.frameKindBrask.value(),
                                                      config.frameKindTarnel.value(), config.frameKindDunbrae.value(),
                                                      config.frameKindDunbraeBrask.value());
        const Model::IntercomCapabilitiesModel& capabilities = ISerializeCapabilities::model();
        // Needs the capability and both counts, so 4 panels with 0 labels each leave it false. It
        // relies on the capability flags having been copied into the model above.
        config.keyLabelsActive = hasCapability(capabilities, keyLabelsCapability) &&
                                 config.panelsWithKeyLabelsCount.value() != 0 &&
                                 config.keyLabelsPerPanelCount.value() != 0;
        config.remoteVolumesActive = hasCapability(capabilities, remoteVolumeCapability) &&
                                     config.panelsWithGainsCount.value() != 0 &&
                                     config.remoteVolumesPerPortCount.value() != 0;
    });
}

} // namespace Tessel::File
