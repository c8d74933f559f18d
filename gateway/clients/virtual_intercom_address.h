#pragma once
// The address text that selects a simulated intercom in place of a frame:
// "mockdata" as its first "-"-separated word, further words choosing the
// simulation's class, kind and options. Parsing only; the factory builds
// the client from the value. Plain functions, any thread.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ArdoVizedo {

struct VirtualIntercomAddress {
    /// Which simulated client class the address asks for.
    enum class Variant { Standard, Tarnel, Dunbrae };
    /// Kinds of the standard class; the variants are always Plain.
    enum Kind : std::int32_t { Plain = 0, Brask = 1, Hybrid = 2 };

    Variant variant = Variant::Standard;
    Kind kind = Plain;
    std::uint16_t frameIndex = 0; ///< 8 for the hybrid with a Dunbrae frame index
    bool useInputAlphas = false;
    std::uint16_t matrixCount = 1;

    bool operator==(const VirtualIntercomAddress&) const = default;
};

/// The simulation an address names, or none when its first word (ASCII
/// letters folded to lower case, blanks around words trimmed, empty words
/// dropped) is not exactly "mockdata". The first kind word in the order
/// tarnel, brask, hybridbrask, hybriddunbrae, dunbrae decides the class and
/// kind; "ialpha" and "trunk" combine with any of them; other words are ignored.
std::optional<VirtualIntercomAddress> ParseVirtualIntercomAddress(std::string_view address);

} // namespace ArdoVizedo
