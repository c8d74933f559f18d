#include "gateway/model/resource_limits.h"

#include "gateway/model/intercom_configuration.h"

#include <algorithm>

namespace ArdoVizedo::Model {

std::uint16_t ResourceLimits::maximumCount(std::uint8_t resourceType) const {
    const auto guard = configuration_->lock();
    const auto& capabilities = configuration_->capabilities();
    const bool more = capabilities.supportsMoreResources() || capabilities.supportsMoreThan2kResources();
    switch (resourceType) {
    case 0: return 2400;
    case 1:
    case 2:
    case 3:
    case 5:
    case 9:
    case 12:
    case 13:
    case 14:
    case 32: return more ? 999 : 127;
    case 4:
    case 33: return more ? 256 : 120;
    case 42: return 2000;
    case 66: return std::min<std::uint16_t>(configuration_->frameTable().portCount(), 64);
    default: return 0;
    }
}

} // namespace ArdoVizedo::Model
