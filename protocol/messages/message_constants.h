#pragma once
// Values that several message families share.

#include <cstdint>

namespace Tessel::Message {

/// Ranges of 16-bit indexes end at or below this.
inline constexpr std::uint32_t kIndexSpace = 0x10000;
/// Set in a 16-bit start or port word where the texts that follow are wide.
inline constexpr std::uint16_t kUnicodeBit = 0x8000;
/// Keypanel type codes: 1 and 108 both mean "no keypanel"; behind a first
/// keypanel of some models an empty position is reported as 108.
inline constexpr std::uint16_t kNoKeypanel = 1;
inline constexpr std::uint16_t kNoKeypanelBehindModel = 108;

} // namespace Tessel::Message
