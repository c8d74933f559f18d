/*
 * Answers questions about keypanel model codes and frame type codes from constant tables and fixed
 * ranges. No function keeps state or rejects a code: each has a fallback result for input it does
 * not know. For alpha sizes the tables list the exceptions, and a code within the valid range that
 * appears in none of them gets the four-character size. The model lookup instead searches a table
 * owned by the caller and returns a pointer into it.
 */
#include "protocol/model/keypanel_types.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace Tessel::Model {
namespace {

// Both ends belong to the range; a single code is written with first equal to last.
struct CodeRange {
    std::uint16_t first;
    std::uint16_t last;
};

// N is deduced from the array, so a table can grow without a count to update. The scan is linear
// and does not depend on the order of the rows.
template <std::size_t N>
bool inRanges(const CodeRange (&ranges)[N], std::uint16_t code) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [code](const CodeRange& r) { return code >= r.first && code <= r.last; });
}

// No code stands in more than one of these four tables, so the order in which they are tested does
// not affect the result. Keep it so when adding codes: with a duplicate, the table tested first
// would win.
constexpr CodeRange kNoAlphas[] = {{30, 30},   {45, 48},   {51, 51},   {56, 56},   {58, 63},
                                   {108, 108}, {134, 136}, {138, 138}, {140, 140}, {145, 148},
                                   {161, 166}, {229, 229}, {242, 259}, {264, 267}, {276, 276}};
constexpr CodeRange kSixChars[] = {{31, 34},   {41, 42},   {68, 71},   {80, 83},   {92, 95},   {104, 107}, {113, 116},
                                   {123, 124}, {129, 130}, {177, 180}, {190, 190}, {194, 194}, {198, 198}, {203, 204},
                                   {211, 212}, {218, 218}, {222, 222}, {226, 226}, {232, 233}, {239, 239}, {261, 261},
                                   {269, 269}, {273, 273}, {278, 278}, {282, 282}, {286, 286}, {290, 290}, {295, 296}};
constexpr CodeRange kEightChars[] = {{35, 38},   {43, 44},   {72, 75},   {84, 87},   {96, 99},   {117, 120}, {125, 126},
                                     {131, 132}, {181, 184}, {191, 191}, {195, 195}, {199, 199}, {205, 206}, {213, 214},
                                     {219, 219}, {223, 223}, {227, 227}, {234, 235}, {240, 240}, {262, 262}, {270, 270},
                                     {274, 274}, {279, 279}, {283, 283}, {287, 287}, {291, 291}, {297, 298}};
constexpr CodeRange kEightWide[] = {{52, 55},   {133, 133}, {137, 137}, {139, 139}, {149, 160}, {167, 172}, {185, 188},
                                    {192, 192}, {196, 196}, {200, 200}, {207, 208}, {215, 216}, {220, 220}, {224, 224},
                                    {228, 228}, {236, 237}, {241, 241}, {263, 263}, {271, 271}, {275, 275}, {280, 280},
                                    {284, 284}, {288, 288}, {292, 292}, {299, 300}};

struct TypeNames {
    std::uint8_t code;
    const char* longName;
    const char* shortName;
};
// Codes 8 and 9 have no row, and 10 and 11 share the same names, so a name cannot always be turned
// back into its code.
constexpr TypeNames kIntercomTypes[] = {
    {0, "", ""},
    {1, "Corvel", "Corvel"},
    {2, "Hollin Intercom", "Hollin Intercom"},
    {3, "Kweb Cadwin Master Controller", "Cadwin System Controller"},
    {4, "FENWRAY-III Intercom", "FENWRAY-III Intercom"},
    {5, "FENWRAY-III LE Intercom", "Fenwray-III LE"},
    {6, "Yelvet BARDLE Intercom", "Yelvet BARDLE Intercom"},
    {7, "Sarnett", "Sarnett"},
    {10, "BRASK Intercom", "BRASK Intercom"},
    {11, "BRASK Intercom", "BRASK Intercom"},
    {12, "Kweb Stennet Intercom", "Stennet Intercom"},
    {13, "TARNEL Intercom", "TARNEL Intercom"},
    {14, "DUNBRAE Engine", "DUNBRAE Engine"},
    {15, "DUNBRAE Engine + BRASK", "DUNBRAE + BRASK"},
};
constexpr const char* kUnknownDeviceType = "Unknown device type";

// Searches by code because the gap in the codes rules out using the code as an index. The pointer
// refers to a constant table and stays valid for the whole run; null means no row.
const TypeNames* findIntercomType(std::uint8_t code) {
    for (const auto& row : kIntercomTypes) {
        if (row.code == code) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

std::string keypanelTypeName(std::uint16_t code) {
    switch (code) {
    case 0: return "KP_UNKNOWN";
    case 1: return "KP_NONE";
    case 2: return "KP_VIRTUAL";
    case 3: return "KP_TRUNK";
    case 46: return "KP_CAMERA";
    case 47: return "KP_NONDATA";
    case 48: return "KP_IFBPORT";
    case 108: return "KP_NONE_K";
    case 256: return "KP_STAGE_ANN";
    case 257: return "KP_PGM_INPUT";
    case 258: return "KP_TIE_LINE";
    case 259: return "KP_2W_PORT";
    default: break;
    }
    // Codes 256 to 259 have already returned above. Of the rest, 57 gives KP_MODEL_57, 58 gives
    // Unknown, 300 gives KP_MODEL_300 and 301 gives Unknown.
    if (code > 300 || (code >= 58 && code <= 63) || code == 254 || code == 255) {
        return "Unknown";
    }
    return "KP_MODEL_" + std::to_string(code);
}

std::ostream& operator<<(std::ostream& os, KeypanelType code) {
    return os << keypanelTypeName(static_cast<std::uint16_t>(code));
}

AlphaSize keypanelAlphaSize(std::uint16_t code) {
    // This test comes first so that codes below 6 or above 300, which no table lists, do not fall
    // through to Size4 at the end. Examples: 5 gives Default, 31 Size6, 35 Size8, 52 Size8W, and
    // 39, found in no table, Size4.
    if (code < 6 || code > 300 || inRanges(kNoAlphas, code)) {
        return AlphaSize::Default;
    }
    if (inRanges(kSixChars, code)) {
        return AlphaSize::Size6;
    }
    if (inRanges(kEightChars, code)) {
        return AlphaSize::Size8;
    }
    if (inRanges(kEightWide, code)) {
        return AlphaSize::Size8W;
    }
    return AlphaSize::Size4;
}

// Excludes the four port kinds and checks nothing else: 0 and 301 also give true, so a true result
// does not mean that the code is known.
bool isPanelTypeCode(std::uint16_t code) { return code < 256 || code > 259; }

bool isConferenceModel(std::uint16_t code) {
    return (code >= 272 && code <= 275) || (code >= 281 && code <= 284) || (code >= 289 && code <= 292);
}

// The result points into the caller's table and is valid only as long as that storage stays in
// place. Compare the row's code with the one asked for to notice the fallback, and handle null,
// which an empty table gives.
const KeypanelModelInfo* findKeypanelModel(std::span<const KeypanelModelInfo> table, std::uint16_t code) {
    const auto byCode = [&table](std::uint16_t wanted) -> const KeypanelModelInfo* {
        const auto it = std::find_if(table.begin(), table.end(),
                                     [wanted](const KeypanelModelInfo& row) { return row.code == wanted; });
        return it == table.end() ? nullptr : &*it;
    };
    if (const auto* row = byCode(code)) {
        return row;
    }
    return byCode(0);
}

std::string intercomTypeName(std::uint8_t code) {
    const auto* row = findIntercomType(code);
    // Both choices are C strings that are never null, as the conversion to std::string requires.
    return row ? row->longName : kUnknownDeviceType;
}

std::string intercomTypeShortName(std::uint8_t code) {
    const auto* row = findIntercomType(code);
    return row ? row->shortName : kUnknownDeviceType;
}

// Seven bool parameters in a row are easy to swap unnoticed, and their order differs from the
// order of testing below.
std::uint8_t deriveIntercomType(bool fenwray3, bool cadwin, bool hollin, bool brask, bool tarnel, bool dunbrae,
                                bool dunbraeBrask) {
    // Position decides when several flags are set: dunbrae with dunbraeBrask gives 15, not 14, and
    // hollin with brask gives 10. Moving a row changes the outcome for such combinations.
    const std::pair<bool, IntercomDeviceType> order[] = {
        {tarnel, IntercomDeviceType::Tarnel},   {dunbraeBrask, IntercomDeviceType::DunbraeBrask},
        {brask, IntercomDeviceType::Brask},     {fenwray3, IntercomDeviceType::Fenwray3},
        {cadwin, IntercomDeviceType::Cadwin},   {hollin, IntercomDeviceType::Hollin},
        {dunbrae, IntercomDeviceType::Dunbrae},
    };
    for (const auto& [flag, type] : order) {
        if (flag) {
            return static_cast<std::uint8_t>(type);
        }
    }
    // With no flag set the result is 0, the value of IntercomDeviceType::None.
    return 0;
}

} // namespace Tessel::Model
