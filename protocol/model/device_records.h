#pragma once

// Records of an intercom's interface devices (GPI inputs and outputs, ISOs,
// UPL statements and resources, auto-dials, DIMs, crosspoint forces and
// inhibits, Plimmet devices, program listen sources, enhanced tallies), of its
// MADI cards, of the master-controller to trunkmaster map and of the cards of
// the port allocation table. Plain values; "optional" fields carry a set flag.

#include "protocol/model/index_map.h"
#include "protocol/model/optional_value.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tessel::Model {

// ---- port allocation and tables -------------------------------------------

struct PortAllocationGroup {
    OptionalValue<std::uint16_t> first;
    OptionalValue<std::uint16_t> second;

    bool operator==(const PortAllocationGroup&) const = default;
};

struct PortAllocationCard {
    static constexpr std::size_t groupCount = 4;

    OptionalValue<std::uint8_t> cardType;
    OptionalValue<std::uint16_t> cardValue;
    OptionalValue<bool> cardEnabled;
    std::array<PortAllocationGroup, groupCount> groups{};

    bool operator==(const PortAllocationCard&) const = default;
};

struct TrunkmasterMapEntry {
    bool enabled = false;
    std::uint8_t trunkmasterIndex = 0;
    std::uint8_t matrixIndex = 0;

    bool operator==(const TrunkmasterMapEntry&) const = default;
};

using MasterControllerTrunkmasterMapModel = std::vector<TrunkmasterMapEntry>;

/// One MADI card; the option names follow the item tags of the card's
/// configuration (0, 1, 2, 3, 4 = channel values, 5, 6 = channel flags).
struct MADIConfigurationModel {
    static constexpr std::size_t channelCount = 64;

    MADIConfigurationModel() = default;
    explicit MADIConfigurationModel(std::uint16_t cardIndex) { index = cardIndex; }

    OptionalValue<std::uint16_t> index;
    OptionalValue<std::uint8_t> option0;
    OptionalValue<std::uint8_t> option1;
    OptionalValue<std::uint8_t> option2;
    OptionalValue<std::uint16_t> option3;
    std::array<OptionalValue<std::uint8_t>, channelCount> channelValues{};
    OptionalValue<std::uint8_t> option5;
    std::array<OptionalValue<bool>, channelCount> channelFlags{};

    bool operator==(const MADIConfigurationModel&) const = default;
};

// ---- interface devices ------------------------------------------------------
// Every record's index is set to its map key on creation.

/// Base of the records keyed by a 16-bit index.
struct IndexedRecord {
    IndexedRecord() = default;
    explicit IndexedRecord(std::uint16_t key) { index = key; }

    OptionalValue<std::uint16_t> index;

    bool operator==(const IndexedRecord&) const = default;
};

/// One GPI input; both numbers are 0-based here.
struct DigitalInputModel : IndexedRecord {
    using IndexedRecord::IndexedRecord;
    OptionalValue<std::uint16_t> firstNumber;
    OptionalValue<std::uint16_t> secondNumber;
    OptionalValue<std::uint16_t> setting;

    bool operator==(const DigitalInputModel&) const = default;
};

/// One inter-panel DIM.
struct DIMModel : IndexedRecord {
    using IndexedRecord::IndexedRecord;
    OptionalValue<IndexMap<std::uint16_t, bool>> members; ///< port index -> member
    OptionalValue<std::string> name;                      ///< up to 8 characters
    OptionalValue<std::uint16_t> volume;

    bool operator==(const DIMModel&) const = default;
};

/// Crosspoint forces and inhibits of one input port; bit k is output port k.
struct XPTFIModel : IndexedRecord {
    static constexpr std::size_t portBits = 2400;
    using IndexedRecord::IndexedRecord;
    std::bitset<portBits> forces;
    std::bitset<portBits> inhibits;

    bool operator==(const XPTFIModel&) const = default;
};

struct PlimmetModel : IndexedRecord {
    using IndexedRecord::IndexedRecord;
    OptionalValue<bool> flag;
    OptionalValue<std::uint32_t> value;

    bool operator==(const PlimmetModel&) const = default;
};

struct PGMListenSourceModel : IndexedRecord {
    static constexpr std::uint16_t noSource = 0xFFFF;
    using IndexedRecord::IndexedRecord;
    OptionalValue<std::uint16_t> source{noSource};

    bool operator==(const PGMListenSourceModel&) const = default;
};

/// One enhanced tally definition; the variant fields belong to kind 1 or 2.
struct TallyModel : IndexedRecord {
    using IndexedRecord::IndexedRecord;
    OptionalValue<std::string> name; ///< up to 16 UTF-16 characters
    OptionalValue<std::uint8_t> valueA;
    OptionalValue<std::uint8_t> kind;
    OptionalValue<std::uint8_t> valueB, valueC, valueD;
    // kind 1
    OptionalValue<std::uint32_t> wordA, wordB, wordC, wordD;
    OptionalValue<std::uint8_t> byteE;
    OptionalValue<std::string> code; ///< up to 4 UTF-16 characters
    OptionalValue<std::uint8_t> byteF;
    // kind 2
    OptionalValue<std::uint8_t> byteG, byteH;

    bool operator==(const TallyModel&) const = default;
};

// ---- functions with device data ---------------------------------------------

/// One GPI output; both numbers are 0-based here.
struct RelayModel : IndexedRecord {
    using IndexedRecord::IndexedRecord;
    OptionalValue<std::uint16_t> firstNumber;
    OptionalValue<std::uint16_t> secondNumber;

    bool operator==(const RelayModel&) const = default;
};

struct ISOModel : IndexedRecord {
    using IndexedRecord::IndexedRecord;
    OptionalValue<std::uint16_t> port; ///< 0-based
    OptionalValue<bool> self;

    bool operator==(const ISOModel&) const = default;
};

struct UPLResourceModel : IndexedRecord {
    using IndexedRecord::IndexedRecord;
    OptionalValue<std::uint16_t> firstNumber;
    OptionalValue<std::uint16_t> secondNumber;
    OptionalValue<bool> flag;

    bool operator==(const UPLResourceModel&) const = default;
};

struct AutoDialModel : IndexedRecord {
    using IndexedRecord::IndexedRecord;
    OptionalValue<std::string> phoneNumber;

    bool operator==(const AutoDialModel&) const = default;
};

/// One UPL statement; the terms and the result are kept as raw bytes.
struct UPLModel : IndexedRecord {
    static constexpr std::size_t termSize = 5;
    static constexpr std::size_t resultSize = 14;
    using IndexedRecord::IndexedRecord;
    OptionalValue<bool> flag;
    OptionalValue<std::uint8_t> code;
    std::array<std::uint8_t, termSize> termA{};
    std::array<std::uint8_t, termSize> termB{};
    std::array<std::uint8_t, resultSize> result{};
    OptionalValue<std::string> text; ///< up to 32 characters

    bool operator==(const UPLModel&) const = default;
};

} // namespace Tessel::Model
