#include "gateway/model/resource_limits.h"

#include "gateway/model/intercom_configuration.h"
#include "protocol/model/resource_count_limits.h"

#include <algorithm>

namespace ArdoVizedo::Model {

std::uint16_t ResourceLimits::maximumCount(std::uint8_t resourceType) const {
    const auto guard = configuration_->lock();
    const auto& capabilities = configuration_->capabilities();
    const bool more = capabilities.supportsMoreResources() || capabilities.supportsMoreThan2kResources();
    const Tessel::Model::ResourceCountLimit limit = Tessel::Model::resourceCountLimit(resourceType);
    if (resourceType == 66) return std::min(configuration_->frameTable().portCount(), limit.more);
    return more ? limit.more : limit.basic;
}

} // namespace ArdoVizedo::Model
