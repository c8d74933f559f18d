#pragma once
// Byte-sized enumerations of the protocol's model, their texts and the
// simple questions asked of them. All tables are constant.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace Tessel::Model {

/// Length class of an alpha text.
enum class AlphaSize : std::uint8_t { Default = 0, Size4 = 1, Size6 = 2, Size8 = 3, Size8W = 4, Unknown = 255 };

std::string alphaSizeText(AlphaSize size);
std::ostream& operator<<(std::ostream& os, AlphaSize size);
/// Bytes one alpha of that size takes on the wire (0 for sizes without one).
std::uint8_t alphaSizeByteCount(AlphaSize size);
/// 4 -> Size4, 6 -> Size6, 8 -> Size8, 16 -> Size8W, anything else Unknown.
AlphaSize alphaSizeFromByteCount(std::uint8_t bytes);
/// Prefix increment, wrapping at 8 bits (loops run from Size4 while below 5).
AlphaSize& operator++(AlphaSize& size);

namespace IntercomDefinitions {

enum FunctionType : std::uint8_t {
    Port = 0,
    PartyLine = 1,
    IFB = 2,
    SpecialList = 3,
    Relay = 4,
    ISO = 5,
    SPCL = 6,
    MatrixName = 7,
    Group = 8,
    UPLResource = 9,
    InputAlpha = 10,
    LookupAlpha = 11,
    AutoDial = 12,
    AssignmentGroup = 13,
    IFBSL = 14,
    DIM = 32,
    DigitalInput = 33,
    Tramsel = 55,
    IO = 59,
    SIP = 64,
};

std::ostream& operator<<(std::ostream& os, FunctionType type);
FunctionType& operator++(FunctionType& type);

} // namespace IntercomDefinitions

std::string functionTypeText(std::uint8_t type);

bool supportsTrunkScroll(std::uint8_t functionType);
bool supportsLocalScroll(std::uint8_t functionType);
bool supportsTramselScroll(std::uint8_t functionType);
bool hasDescriptions(std::uint8_t functionType);
bool supportsSecondaryDescription(std::uint8_t functionType);
bool functionTypeDefaultSupport(std::uint8_t functionType);
bool hasFunctionList(std::uint8_t functionType);
/// The eleven function types held per matrix, in their fixed order.
const std::array<std::uint8_t, 11>& matrixFunctionTypes();

// Codes that print through their own tables.
enum class DimLevel : std::uint8_t {};
enum class GainCode : std::uint8_t {};
enum class KeyMode : std::uint8_t {};
enum class NetworkAudioType : std::uint8_t {};
enum class ConnectionType : std::uint8_t {};
enum class DefaultView : std::uint8_t {};
enum class RedundancyMode : std::uint8_t {};
enum class FailoverMode : std::uint8_t {};

bool isValidDimLevel(std::uint8_t code);
std::string dimLevelText(std::uint8_t code);
bool isValidGainCode(std::uint8_t code);
std::string gainText(std::uint8_t code);
std::string keyModeShortText(std::uint8_t code);
std::string keyModeLongText(std::uint8_t code);
std::string networkAudioTypeText(std::uint8_t code);
std::string connectionTypeText(std::uint8_t code);
std::string defaultViewText(std::uint8_t code);
std::string redundancyModeText(std::uint8_t code);
std::string failoverModeText(std::uint8_t code);

std::ostream& operator<<(std::ostream& os, DimLevel code);
std::ostream& operator<<(std::ostream& os, GainCode code);
std::ostream& operator<<(std::ostream& os, KeyMode code);
std::ostream& operator<<(std::ostream& os, NetworkAudioType code);
std::ostream& operator<<(std::ostream& os, ConnectionType code);
std::ostream& operator<<(std::ostream& os, DefaultView code);
std::ostream& operator<<(std::ostream& os, RedundancyMode code);
std::ostream& operator<<(std::ostream& os, FailoverMode code);

/// Ports that one card of the type provides; `alternate` picks the second column.
std::uint16_t cardPortCapacity(bool alternate, std::uint8_t connectionType);
bool isConnectionModeValid(std::uint8_t connectionType, int mode);

struct FunctionColors {
    std::uint32_t background; ///< 0xRRGGBB
    std::uint32_t text;       ///< 0xRRGGBB
};
FunctionColors defaultFunctionColors(std::uint8_t functionType);

} // namespace Tessel::Model
