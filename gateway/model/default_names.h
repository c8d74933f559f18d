#pragma once
// The names a resource carries until it is given its own: the type's
// abbreviation and the one-based number ("PL01", "N001", "01SL"), or on a
// Tarnel intercom the port's channel label. Plain functions without state.

#include <cstdint>
#include <map>
#include <string>

namespace ArdoVizedo::Model {

/// The abbreviation of a resource type: form 1 the short one ("P"), any other
/// form the long one ("PL"); "???" for a type without one.
std::string resourceTypeAbbreviation(std::uint8_t type, int form);

/// The four-character label of a Tarnel intercom's port ("VA01", "CH A",
/// "[SA]"); "ERR" from index 64 on.
std::string portChannelLabel(std::uint16_t index);

/// The default texts of alpha sizes 1 to 4 of a function. Matrix 0 puts the
/// abbreviation before the number, other matrices after it; a port of matrix
/// 0 on a Tarnel intercom takes its channel label in all four sizes.
std::map<std::uint8_t, std::string> makeDefaultAlphaTexts(std::uint8_t matrixIndex, std::uint8_t functionType,
                                                          std::uint16_t functionIndex, bool tarnelIntercom);

} // namespace ArdoVizedo::Model
