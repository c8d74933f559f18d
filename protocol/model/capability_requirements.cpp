#include "protocol/model/capability_requirements.h"

#include "protocol/model/capabilities.h"
#include "protocol/model/map_lookup.h"

#include <algorithm>
#include <sstream>

namespace Tessel::Model {

const std::map<std::int16_t, CapabilityRequirementKind>& capabilityRequirements() {
    using Kind = CapabilityRequirementKind;
    static const std::map<std::int16_t, Kind> table = {
        {3, Kind::Required},    {8, Kind::Required},    {9, Kind::Required},    {12, Kind::Forbidden},
        {13, Kind::Required},   {20, Kind::Forbidden},  {22, Kind::Required},   {27, Kind::Required},
        {29, Kind::Required},   {31, Kind::Required},   {33, Kind::Forbidden},  {39, Kind::Required},
        {43, Kind::Forbidden},  {44, Kind::Required},   {47, Kind::Optional},   {48, Kind::Required},
        {49, Kind::Required},   {51, Kind::Forbidden},  {52, Kind::Forbidden},  {53, Kind::Required},
        {57, Kind::Required},   {58, Kind::Required},   {59, Kind::Forbidden},  {61, Kind::Optional},
        {62, Kind::Forbidden},  {65, Kind::Forbidden},  {73, Kind::DontCare},   {75, Kind::Optional},
        {77, Kind::Required},   {84, Kind::Forbidden},  {87, Kind::Optional},   {96, Kind::Forbidden},
        {109, Kind::Forbidden}, {112, Kind::Required},  {114, Kind::Required},  {121, Kind::Optional},
        {124, Kind::Required},  {125, Kind::Required},  {127, Kind::Forbidden}, {129, Kind::Required},
        {138, Kind::Required},  {148, Kind::Required},  {154, Kind::Optional},  {156, Kind::Optional},
        {165, Kind::Optional},  {167, Kind::Optional},  {174, Kind::Optional},  {177, Kind::Optional},
        {180, Kind::Optional},  {183, Kind::Forbidden}, {184, Kind::Optional},
    };
    return table;
}

std::string CapabilityRequirement::toString() const {
    static constexpr const char* kindTexts[] = {"unspecified", "forbidden", "required", "optional", "dontcare"};
    std::ostringstream text;
    text << "Capability '";
    capabilityName(text, index);
    text << "' is ";
    const auto kindValue = static_cast<std::uint32_t>(kind);
    if (kindValue < std::size(kindTexts)) text << kindTexts[kindValue];
    return text.str();
}

namespace {

/// Walks the requirement table; `conflicts(kind, value)` decides a row.
template <typename Map, typename Conflicts>
CapabilityCheckResult check(const Map& values, bool collectAll, Conflicts conflicts) {
    CapabilityCheckResult result;
    if (std::none_of(values.begin(), values.end(), [](const auto& entry) { return entry.second != 0; })) {
        result.code = CapabilityCheckResult::Unknown;
        return result;
    }
    for (const auto& [index, kind] : capabilityRequirements()) {
        if (!conflicts(kind, static_cast<std::uint8_t>(mapAt(values, index)))) continue;
        result.code = CapabilityCheckResult::Conflict;
        if (!collectAll) return result;
        result.conflicts.push_back({index, kind});
    }
    return result;
}

bool flagConflicts(CapabilityRequirementKind kind, std::uint8_t flag) {
    return (kind == CapabilityRequirementKind::Forbidden && flag != 0) ||
           (kind == CapabilityRequirementKind::Required && flag == 0);
}

} // namespace

CapabilityCheckResult checkCapabilities(const std::map<std::int16_t, std::uint8_t>& flags, bool collectAll) {
    return check(flags, collectAll, flagConflicts);
}

CapabilityCheckResult checkCapabilities(const std::map<std::int16_t, bool>& flags, bool collectAll) {
    return check(flags, collectAll, flagConflicts);
}

CapabilityCheckResult checkCapabilityStates(const std::map<std::int16_t, std::uint8_t>& states, bool collectAll) {
    return check(states, collectAll, [](CapabilityRequirementKind kind, std::uint8_t state) {
        return (kind == CapabilityRequirementKind::Forbidden && state == 2) ||
               (kind == CapabilityRequirementKind::Required && state == 1);
    });
}

} // namespace Tessel::Model
