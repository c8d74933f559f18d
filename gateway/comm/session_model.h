#pragma once
// The record a protocol session publishes on its status event: one group
// of values per record (the connection state, the authorization state, or
// the two rights of a successful login), the rest absent.

#include "protocol/model/capability_requirements.h"
#include "protocol/model/optional_value.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace ArdoComm {

class SessionModel {
public:
    enum class ConnectionState : std::int32_t {
        Uninitialized = 0,
        Trying = 1,
        Connected = 2,
        Disconnected = 3,
        DeviceInStandbyMode = 4,
        NoSessionsAvailable = 5,
        CapabilityConflict = 6,
    };

    enum class AuthorizationState : std::int32_t {
        Unknown = 0,
        Working = 1,
        NeedInsecureAuth = 2,
        NeedSecureAuth = 3,
        InvalidAuth = 4,
        Complete = 5,
    };

    static SessionModel connection(ConnectionState state,
                                   std::vector<Tessel::Model::CapabilityRequirement> conflicts = {});
    static SessionModel authorization(AuthorizationState state);
    static SessionModel loginRights(bool isAdmin, bool restrictFileRequired);

    Tessel::Model::OptionalValue<ConnectionState> connectionState{ConnectionState::Uninitialized};
    Tessel::Model::OptionalValue<AuthorizationState> authorizationState{AuthorizationState::Unknown};
    Tessel::Model::OptionalValue<bool> isAdmin{false};
    Tessel::Model::OptionalValue<bool> restrictFileRequired{true};
    /// The requirements the frame's capabilities break (CapabilityConflict only).
    std::vector<Tessel::Model::CapabilityRequirement> capabilityConflicts;
};

/// The state's text; nothing for a value outside the table.
std::ostream& operator<<(std::ostream& os, SessionModel::ConnectionState state);
std::ostream& operator<<(std::ostream& os, SessionModel::AuthorizationState state);

} // namespace ArdoComm
