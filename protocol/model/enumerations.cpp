#include "protocol/model/enumerations.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace Tessel::Model {
namespace {

struct CodeText {
    std::uint8_t code;
    const char* text;
};

template <std::size_t N>
const char* findText(const CodeText (&table)[N], std::uint8_t code) {
    for (const auto& row : table) {
        if (row.code == code) {
            return row.text;
        }
    }
    return nullptr;
}

std::string questionCode(std::uint8_t code) { return "? (" + std::to_string(code) + ")"; }

template <std::size_t N>
std::string textOr(const CodeText (&table)[N], std::uint8_t code, std::string fallback) {
    const char* text = findText(table, code);
    return text ? std::string(text) : fallback;
}

template <std::size_t N>
bool inSet(const std::uint8_t (&set)[N], std::uint8_t code) {
    return std::find(std::begin(set), std::end(set), code) != std::end(set);
}

constexpr CodeText kAlphaSizes[] = {{0, "Default"}, {1, "4"}, {2, "6"}, {3, "8"}, {4, "8W"}, {255, "Unknown"}};

constexpr CodeText kFunctionTypes[] = {
    {0, "Port"},          {1, "PartyLine"},
    {2, "IFB"},           {3, "SpecialList"},
    {4, "Relay"},         {5, "ISO"},
    {6, "SPCL"},          {7, "MatrixName"},
    {8, "Group"},         {9, "UPLResource"},
    {10, "InputAlpha"},   {11, "LookupAlpha"},
    {12, "AutoDial"},     {13, "AssignmentGroup"},
    {14, "IFBSL"},        {32, "DIM"},
    {33, "DigitalInput"}, {55, "Tramsel"},
    {59, "IO"},           {64, "SIP"},
};

constexpr CodeText kDimLevels[] = {
    {7, "-1"},   {8, "-2"},   {9, "-3"},   {10, "-4"},  {11, "-5"},  {12, "-6"},  {13, "-7"},
    {14, "-8"},  {15, "-9"},  {16, "-10"}, {17, "-12"}, {18, "-15"}, {19, "-18"}, {20, "-21"},
    {21, "-24"}, {22, "-30"}, {23, "-36"}, {24, "-48"}, {25, "-64"}, {26, "-80"}, {255, "Mute"},
};

struct KeyModeText {
    const char* shortText;
    const char* longText;
};
constexpr KeyModeText kKeyModes[] = {
    {"----", "No Assignment (default for talk)"},
    {"AC", "All Call"},
    {"AF", "Auto Follow (listen follows talk)"},
    {"AL", "Auto Listen (listen when talking)"},
    {"AR", "Auto Reciprocal (listen always on)"},
    {"AM", "Auto Mute (mute listen when talking)"},
    {"DIM", "Dim Audio"},
    {"AT", "Auto Table (default for listen)"},
    {"PPL", "Panel Party Line"},
    {"PPLI", "Panel Party Line with Inhibit"},
    {"CALL", "Call Signal"},
    {"SA", "Stage Announce"},
};

constexpr CodeText kNetworkAudioTypes[] = {
    {0, "VALTRIX"}, {1, "ST-2110 Multicast"}, {2, "ST-2110 Unicast"}, {3, "HALVINE"}, {4, "WebRTC"}, {5, "NDI"}};

constexpr CodeText kConnectionTypes[] = {{0, "NotMapped"}, {1, "Valtrix"},  {2, "Test"}, {3, "2-Wire"},
                                         {4, "WAN"},       {5, "AnalogIO"}, {6, "MADI"}, {7, "AES"},
                                         {8, "Unknown"},   {9, "PGM"},      {10, "SA"},  {11, "TIE"}};

constexpr CodeText kRedundancyModes[] = {{0, "None"}, {1, "1-to-1"}, {2, "Intelligent"}};
constexpr CodeText kFailoverModes[] = {{0, "Manual"}, {1, "Auto"}};

} // namespace

std::string alphaSizeText(AlphaSize size) { return textOr(kAlphaSizes, static_cast<std::uint8_t>(size), "Invalid"); }
std::ostream& operator<<(std::ostream& os, AlphaSize size) { return os << alphaSizeText(size); }

std::uint8_t alphaSizeByteCount(AlphaSize size) {
    switch (size) {
    case AlphaSize::Size4: return 4;
    case AlphaSize::Size6: return 6;
    case AlphaSize::Size8: return 8;
    case AlphaSize::Size8W: return 16;
    default: return 0;
    }
}

AlphaSize alphaSizeFromByteCount(std::uint8_t bytes) {
    switch (bytes) {
    case 4: return AlphaSize::Size4;
    case 6: return AlphaSize::Size6;
    case 8: return AlphaSize::Size8;
    case 16: return AlphaSize::Size8W;
    default: return AlphaSize::Unknown;
    }
}

AlphaSize& operator++(AlphaSize& size) {
    size = static_cast<AlphaSize>(static_cast<std::uint8_t>(static_cast<std::uint8_t>(size) + 1));
    return size;
}

namespace IntercomDefinitions {
std::ostream& operator<<(std::ostream& os, FunctionType type) { return os << functionTypeText(type); }
FunctionType& operator++(FunctionType& type) {
    type = static_cast<FunctionType>(static_cast<std::uint8_t>(type + 1));
    return type;
}
} // namespace IntercomDefinitions

std::string functionTypeText(std::uint8_t type) { return textOr(kFunctionTypes, type, "Unknown"); }

bool supportsTrunkScroll(std::uint8_t t) { return t <= 5 || t == 9 || t == 14; }
bool supportsLocalScroll(std::uint8_t t) { return t <= 5 || t == 9 || (t >= 12 && t <= 14); }
bool supportsTramselScroll(std::uint8_t t) { return t == 0 || t == 2; }
bool hasDescriptions(std::uint8_t t) {
    static constexpr std::uint8_t kSet[] = {0, 1, 2, 3, 4, 5, 8, 9, 12, 13, 14, 32, 33, 55, 59, 64};
    return inSet(kSet, t);
}
bool supportsSecondaryDescription(std::uint8_t t) { return t <= 5 || t == 8 || t == 9 || t == 14; }
bool functionTypeDefaultSupport(std::uint8_t t) {
    return t <= 7 || t == 9 || t == 10 || (t >= 12 && t <= 14) || t == 77;
}
bool hasFunctionList(std::uint8_t t) { return t <= 6 || t == 9 || t == 14; }

const std::array<std::uint8_t, 11>& matrixFunctionTypes() {
    static constexpr std::array<std::uint8_t, 11> kTypes{0, 1, 2, 3, 4, 5, 6, 9, 10, 13, 14};
    return kTypes;
}

bool isValidDimLevel(std::uint8_t code) { return code >= 7 && code <= 26; }
std::string dimLevelText(std::uint8_t code) { return textOr(kDimLevels, code, questionCode(code)); }

bool isValidGainCode(std::uint8_t code) { return code >= 152 && code <= 232; }
std::string gainText(std::uint8_t code) {
    if (code == 255) {
        return "<NA>";
    }
    if (!isValidGainCode(code)) {
        return questionCode(code);
    }
    std::ostringstream os;
    os << (code - 152) * 0.5 - 20;
    return os.str();
}

std::string keyModeShortText(std::uint8_t code) {
    return code < std::size(kKeyModes) ? kKeyModes[code].shortText : "????";
}
std::string keyModeLongText(std::uint8_t code) {
    return code < std::size(kKeyModes) ? kKeyModes[code].longText : "Invalid";
}
std::string networkAudioTypeText(std::uint8_t code) { return textOr(kNetworkAudioTypes, code, questionCode(code)); }
std::string connectionTypeText(std::uint8_t code) { return textOr(kConnectionTypes, code, questionCode(code)); }
std::string defaultViewText(std::uint8_t code) { return code == 1 ? "ByPanelType" : "BySetupPage"; }
std::string redundancyModeText(std::uint8_t code) {
    return textOr(kRedundancyModes, code, "Unknown(" + std::to_string(code) + ")");
}
std::string failoverModeText(std::uint8_t code) {
    return textOr(kFailoverModes, code, "Unknown(" + std::to_string(code) + ")");
}

#define ARDO_CODE_PRINTER(Type, textFunction)                                                                          \
    std::ostream& operator<<(std::ostream& os, Type code) {                                                            \
        return os << textFunction(static_cast<std::uint8_t>(code));                                                    \
    }
ARDO_CODE_PRINTER(DimLevel, dimLevelText)
ARDO_CODE_PRINTER(GainCode, gainText)
ARDO_CODE_PRINTER(KeyMode, keyModeShortText)
ARDO_CODE_PRINTER(NetworkAudioType, networkAudioTypeText)
ARDO_CODE_PRINTER(ConnectionType, connectionTypeText)
ARDO_CODE_PRINTER(DefaultView, defaultViewText)
ARDO_CODE_PRINTER(RedundancyMode, redundancyModeText)
ARDO_CODE_PRINTER(FailoverMode, failoverModeText)
#undef ARDO_CODE_PRINTER

std::uint16_t cardPortCapacity(bool alternate, std::uint8_t connectionType) {
    struct Capacity {
        std::uint8_t type;
        std::uint16_t normal;
        std::uint16_t alternate;
    };
    static constexpr Capacity kCapacities[] = {{1, 128, 40}, {3, 2, 4},  {4, 16, 4}, {5, 16, 4},
                                               {9, 0, 2},    {10, 0, 1}, {11, 0, 8}, {12, 0, 1}};
    for (const auto& row : kCapacities) {
        if (row.type == connectionType) {
            return alternate ? row.alternate : row.normal;
        }
    }
    return 0;
}

bool isConnectionModeValid(std::uint8_t connectionType, int mode) {
    switch (connectionType) {
    case 0: return true;
    case 2:
    case 3:
    case 4:
    case 5:
    case 7: return mode == 1;
    case 1:
    case 6:
    case 8:
    case 9:
    case 10:
    case 11: return mode == 0;
    default: return false;
    }
}

FunctionColors defaultFunctionColors(std::uint8_t functionType) {
    struct Row {
        std::uint8_t type;
        std::uint32_t background;
    };
    static constexpr Row kColors[] = {{0, 0x008080}, {1, 0xFF78FF},  {2, 0xFF5050}, {3, 0xB3FF66},
                                      {4, 0xB800B8}, {5, 0xC0C000},  {6, 0xFFFFA0}, {8, 0x990099},
                                      {9, 0x8080C0}, {12, 0xFFFFA0}, {14, 0xC06000}};
    for (const auto& row : kColors) {
        if (row.type == functionType) {
            return {row.background, 0x000000};
        }
    }
    return {0xFFFFFF, 0xFFFFFF};
}

} // namespace Tessel::Model
