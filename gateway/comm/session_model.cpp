#include "gateway/comm/session_model.h"

#include <array>
#include <ostream>

namespace ArdoComm {
namespace {

template <std::size_t N, typename E>
std::ostream& writeText(std::ostream& os, const std::array<const char*, N>& texts, E value) {
    const auto index = static_cast<std::int32_t>(value);
    if (index >= 0 && static_cast<std::size_t>(index) < N) {
        os << texts[static_cast<std::size_t>(index)];
    }
    return os;
}

} // namespace

SessionModel SessionModel::connection(ConnectionState state,
                                      std::vector<Tessel::Model::CapabilityRequirement> conflicts) {
    SessionModel model;
    model.connectionState = state;
    model.capabilityConflicts = std::move(conflicts);
    return model;
}

SessionModel SessionModel::authorization(AuthorizationState state) {
    SessionModel model;
    model.authorizationState = state;
    return model;
}

SessionModel SessionModel::loginRights(bool isAdmin, bool restrictFileRequired) {
    SessionModel model;
    model.isAdmin = isAdmin;
    model.restrictFileRequired = restrictFileRequired;
    return model;
}

std::ostream& operator<<(std::ostream& os, SessionModel::ConnectionState state) {
    static constexpr std::array<const char*, 7> texts{
        "Uninitialized",     "Trying", "Connected", "Disconnected", "DeviceInStandbyMode", "NoSessionsAvailable",
        "CapabilityConflict"};
    return writeText(os, texts, state);
}

std::ostream& operator<<(std::ostream& os, SessionModel::AuthorizationState state) {
    static constexpr std::array<const char*, 6> texts{"Unknown",        "Working",     "NeedInsecureAuth",
                                                      "NeedSecureAuth", "InvalidAuth", "Complete"};
    return writeText(os, texts, state);
}

} // namespace ArdoComm
