#pragma once

// The capabilities this system expects of a frame or a setup file: some must
// be present, some absent, the rest do not matter; and the check of a
// capability record against them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tessel::Model {

enum class CapabilityRequirementKind : std::uint32_t {
    Unspecified = 0,
    Forbidden = 1,
    Required = 2,
    Optional = 3,
    DontCare = 4,
};

struct CapabilityRequirement {
    std::int16_t index = 0;
    CapabilityRequirementKind kind = CapabilityRequirementKind::Unspecified;

    /// "Capability '<name>' is <kind>".
    std::string toString() const;
    bool operator==(const CapabilityRequirement&) const = default;
};

struct CapabilityCheckResult {
    enum Code : std::uint8_t { Compatible = 0, Unknown = 1, Conflict = 2 };

    std::uint8_t code = Compatible;
    std::vector<CapabilityRequirement> conflicts; ///< only with collectAll
};

/// The fixed requirement table, ascending by capability index.
const std::map<std::int16_t, CapabilityRequirementKind>& capabilityRequirements();

/// Flags 0 (absent) or non-zero (present). Unknown when no flag is set;
/// otherwise stops at the first conflict unless collectAll. A required index
/// missing from the map throws std::out_of_range.
CapabilityCheckResult checkCapabilities(const std::map<std::int16_t, std::uint8_t>& flags, bool collectAll);
CapabilityCheckResult checkCapabilities(const std::map<std::int16_t, bool>& flags, bool collectAll);
/// Tri-state values: 0 not yet known, 1 not supported, 2 supported.
CapabilityCheckResult checkCapabilityStates(const std::map<std::int16_t, std::uint8_t>& states, bool collectAll);

} // namespace Tessel::Model
