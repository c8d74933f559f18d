#pragma once
// The largest count of each kind of resource an intercom may hold, by
// resource type (a function type for most codes). Intercoms with more
// resources (capability MORE_RESOURCES or MORE_THAN_2K_RSRCS) allow the
// larger count. Shared by the gateway's size checks and the setup-file
// reader, so that both hold the same numbers. Constant.

#include <cstdint>

namespace Tessel::Model {

struct ResourceCountLimit {
    std::uint16_t basic = 0; // without more resources
    std::uint16_t more = 0;  // with more resources
};

/// {0, 0} for a type without resources. Type 66 is further held to the
/// frame table's port count, which only the caller knows.
constexpr ResourceCountLimit resourceCountLimit(std::uint8_t resourceType) {
    switch (resourceType) {
    case 0: return {2400, 2400};
    case 1:
    case 2:
    case 3:
    case 5:
    case 9:
    case 12:
    case 13:
    case 14:
    case 32: return {127, 999};
    case 4:
    case 33: return {120, 256};
    case 42: return {2000, 2000};
    case 66: return {64, 64};
    default: return {};
    }
}

} // namespace Tessel::Model
