#include "gateway/sessions/resource_list_unit.h"

#include <string>

namespace ArdoVizedo {

std::optional<ResourceListUnit::ListRange> ResourceListUnit::ReadListRequest(int requestType,
                                                                             const std::optional<int>& index,
                                                                             std::uint16_t count,
                                                                             const char* kind) const {
    const int asked = index.value_or(-1);
    if (requestType == 1) {
        // The parameter only tells the views apart; -1, or a value beyond 16 bits, names none.
        return ListRange{0, count, FitFieldOrNone<std::uint16_t>(asked).value_or(0xFFFF)};
    }
    if (requestType == 0 && index && asked >= 0 && asked < count) {
        const auto one = static_cast<std::uint16_t>(asked);
        return ListRange{one, one + 1u, one};
    }
    RefuseOutOfRange(std::string("  Error: ") + kind + " request (Index=" + std::to_string(asked) +
                     ") exceeds valid ranges. Ignoring request...");
    return std::nullopt;
}

bool ResourceListUnit::TakesEntry(const QuenbyMessages::ChangeRequest& request, std::uint8_t type,
                                  std::uint16_t index) {
    using QuenbyAPI::ChangeType;
    switch (static_cast<ChangeType>(request.GetType())) {
    case ChangeType::ALL_CHANGES:
    case ChangeType::CLEAR_ALL: return true;
    case ChangeType::RESOURCE_SPECIFIC:
    case ChangeType::CLEAR_RESOURCE_SPECIFIC: return request.ListsResource(type, index);
    default: return false;
    }
}

} // namespace ArdoVizedo
