#pragma once
// Keypanel model codes and frame type codes: their names, the alpha size a
// keypanel model shows, and the lookup in the keypanel model table.

#include "protocol/model/enumerations.h"

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>

namespace Tessel::Model {

/// 16-bit keypanel model code (0 to 300).
enum class KeypanelType : std::uint16_t {};

/// "KP_UNKNOWN", "KP_NONE", ..., "KP_MODEL_<code>", or "Unknown".
std::string keypanelTypeName(std::uint16_t code);
std::ostream& operator<<(std::ostream& os, KeypanelType code);
AlphaSize keypanelAlphaSize(std::uint16_t code);
/// False for the port kinds 256..259 (stage announce, program input, tie line, 2-wire).
bool isPanelTypeCode(std::uint16_t code);
bool isConferenceModel(std::uint16_t code);

/// One row of the keypanel model table that the client layer builds.
struct KeypanelModelInfo {
    KeypanelModelInfo(std::uint16_t code, std::string displayName, std::uint16_t keysRowA, std::uint16_t keysRowB,
                      std::int32_t link, std::int32_t familyGroup, std::uint16_t flags)
        : code(code), displayName(std::move(displayName)), keysRowA(keysRowA), keysRowB(keysRowB), link(link),
          familyGroup(familyGroup), flags(flags) {}

    std::uint16_t code;
    std::string displayName;
    std::uint16_t keysRowA;
    std::uint16_t keysRowB;
    std::int32_t link; ///< -1 for none
    std::int32_t familyGroup;
    std::uint16_t flags;
};

/// The row of the code; else the row of code 0; else null.
const KeypanelModelInfo* findKeypanelModel(std::span<const KeypanelModelInfo> table, std::uint16_t code);

/// Frame type codes the identification uses.
enum class IntercomDeviceType : std::uint8_t {
    None = 0,
    Corvel = 1,
    Hollin = 2,
    Cadwin = 3,
    Fenwray3 = 4,
    Fenwray3LE = 5,
    Bardle = 6,
    Sarnett = 7,
    Brask = 10,
    Brask2 = 11,
    Stennet = 12,
    Tarnel = 13,
    Dunbrae = 14,
    DunbraeBrask = 15,
};

std::string intercomTypeName(std::uint8_t code);
std::string intercomTypeShortName(std::uint8_t code);
/// First true flag wins: tarnel, dunbraeBrask, brask, fenwray3, cadwin, hollin, dunbrae.
std::uint8_t deriveIntercomType(bool fenwray3, bool cadwin, bool hollin, bool brask, bool tarnel, bool dunbrae,
                                bool dunbraeBrask);

} // namespace Tessel::Model
