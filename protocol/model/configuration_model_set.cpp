#include "protocol/model/configuration_model_set.h"

namespace Tessel::Model {

void copyCapabilityFlags(IntercomCapabilitiesModel& target, const std::map<std::int16_t, bool>& source) {
    for (const auto& [index, supported] : source) target.set(index, supported);
}

} // namespace Tessel::Model
