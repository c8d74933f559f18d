#pragma once

// Records of the lever and programmable panels of the panel families
// (Gessa32, Tramsel32, Tramsel5032, Tovin102), the Tramsel5032 mapping
// table, the keypanel screensaver texts and the keypanel passwords. Plain
// values; "optional" fields carry a set flag.

#include "protocol/model/optional_value.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace Tessel::Model {

/// One key of a Gessa32, Tramsel32 or Tramsel5032 page, as the frame sends
/// it: code (the matrix), selector (4 bits: the function type) and number
/// (12 bits: the function index).
struct PanelKeyEntry {
    static constexpr std::uint8_t noSelector = 0xFF;

    std::uint8_t code = 0;
    std::uint8_t selector = noSelector;
    std::uint16_t number = 0;
    bool isSet = false;

    bool operator==(const PanelKeyEntry&) const = default;
};

/// One page of a panel in one mode.
template <std::size_t KeyCount>
struct PanelPageOf {
    static constexpr std::size_t keyCount = KeyCount;

    std::array<PanelKeyEntry, KeyCount> keys{};
    OptionalValue<std::uint32_t> restrictMask; ///< bit k: key k is restricted
    OptionalValue<std::uint8_t> pageLock;

    /// Restriction mask and page lock present and every key set.
    bool isComplete() const;
    bool operator==(const PanelPageOf&) const = default;
};

using PanelPage = PanelPageOf<16>;      ///< Gessa32 and Tramsel32
using Tramsel5032Page = PanelPageOf<8>; ///< Tramsel5032

/// One page-map slot: the value for each of the two modes.
struct PageMapSlot {
    OptionalValue<std::uint8_t> mode1;
    OptionalValue<std::uint8_t> mode2;

    bool operator==(const PageMapSlot&) const = default;
};

/// The shared layout of the lever panel records.
template <std::size_t PageMapSlots, std::size_t Pages, std::size_t Keys>
struct LeverPanelModel {
    using Page = PanelPageOf<Keys>;
    using ModeBlock = std::array<Page, Pages>;
    static constexpr std::size_t pageMapSlots = PageMapSlots;
    static constexpr std::size_t pageCount = Pages;
    static constexpr std::size_t modeCount = 2;

    LeverPanelModel() = default;
    explicit LeverPanelModel(std::uint16_t panelIndex) : index(panelIndex), valid(true) {}

    std::uint16_t index = 0;
    bool valid = false;
    std::array<PageMapSlot, PageMapSlots> pageMap{};
    /// Mode 1 first, then mode 2.
    std::array<ModeBlock, modeCount> modeBlocks{};

    /// A panel message's mode value 1 selects the first block, any other the second.
    static std::size_t blockForMode(std::uint8_t mode) { return mode == 1 ? 0 : 1; }
    ModeBlock& blockFor(std::uint8_t mode) { return modeBlocks[blockForMode(mode)]; }
    const ModeBlock& blockFor(std::uint8_t mode) const { return modeBlocks[blockForMode(mode)]; }

    bool operator==(const LeverPanelModel&) const = default;
};

struct Gessa32Model : LeverPanelModel<4, 8, 16> {
    using LeverPanelModel::LeverPanelModel;
    bool operator==(const Gessa32Model&) const = default;
};

struct Tramsel32Model : LeverPanelModel<4, 8, 16> {
    using LeverPanelModel::LeverPanelModel;
    bool operator==(const Tramsel32Model&) const = default;
};

struct Tramsel5032Model : LeverPanelModel<8, 32, 8> {
    using LeverPanelModel::LeverPanelModel;
    bool operator==(const Tramsel5032Model&) const = default;
};

/// One mode of a Tovin102 panel: its setup value and 64 key values in four
/// groups of 16.
struct Tovin102Mode {
    static constexpr std::uint16_t noKey = 0xFFFF;
    static constexpr std::size_t groupCount = 4;
    static constexpr std::size_t keysPerGroup = 16;
    using KeyGroup = std::array<OptionalValue<std::uint16_t>, keysPerGroup>;

    Tovin102Mode();

    OptionalValue<std::uint8_t> setupValue;
    std::array<KeyGroup, groupCount> keys;

    bool operator==(const Tovin102Mode&) const = default;
};

struct Tovin102Model {
    static constexpr std::size_t modeCount = 3;

    Tovin102Model() = default;
    explicit Tovin102Model(std::uint16_t panelIndex) : index(panelIndex), valid(true) {}

    std::uint16_t index = 0;
    bool valid = false;
    std::uint8_t leadingByte = 1; ///< carried only by the setup file
    std::array<Tovin102Mode, modeCount> modes{};
    OptionalValue<std::uint32_t> modeRestriction; ///< bit m: mode m is restricted

    bool operator==(const Tovin102Model&) const = default;
};

/// The Tramsel5032 mapping table: table position (0-63) -> port index.
struct Tramsel5032MapModel {
    static constexpr std::uint16_t noPort = 0xFFFF;
    static constexpr std::uint16_t positionCount = 64;

    std::map<std::uint16_t, std::uint16_t> ports;

    /// The port at a position; noPort when none is mapped there.
    std::uint16_t portAt(std::uint16_t position) const;

    bool operator==(const Tramsel5032MapModel&) const = default;
};

struct KeypanelScreensaverModel {
    /// Element 0 is line 1, element 1 line 2.
    std::array<OptionalValue<std::string>, 2> lines{};

    bool operator==(const KeypanelScreensaverModel&) const = default;
};

/// The keypanel password of one index: a secret, wiped when the record goes.
struct KeypanelPasswordModel {
    KeypanelPasswordModel() = default;
    explicit KeypanelPasswordModel(std::uint16_t passwordIndex) : index(passwordIndex), valid(true) {}
    KeypanelPasswordModel(const KeypanelPasswordModel&) = default;
    KeypanelPasswordModel(KeypanelPasswordModel&&) = default;
    KeypanelPasswordModel& operator=(const KeypanelPasswordModel& other);
    KeypanelPasswordModel& operator=(KeypanelPasswordModel&& other);
    ~KeypanelPasswordModel();

    std::uint16_t index = 0;
    bool valid = false;
    OptionalValue<std::string> password;

    bool operator==(const KeypanelPasswordModel&) const = default;
};

// ---- completeness of the panel records the frame's replies fill ----------------

/// Mode restriction present and, in each of the three modes, the setup value
/// and all 64 key values present.
bool IsTovin102PanelComplete(const Tovin102Model& panel);
/// Both values of every page-map slot present and, in both modes, every page
/// complete (restriction mask, page lock, all 16 keys set). For Gessa32 and
/// Tramsel32 records alike.
bool IsGessa32PanelComplete(const Gessa32Model& panel);
bool IsGessa32PanelComplete(const Tramsel32Model& panel);
/// As IsGessa32PanelComplete with 8 slots, 32 pages per mode and 8 keys.
bool IsTramsel5032PanelComplete(const Tramsel5032Model& panel);

} // namespace Tessel::Model
