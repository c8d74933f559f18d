#pragma once
// The steps of a protocol session and of its login, and the public states
// they show as.

#include "gateway/comm/session_model.h"

#include <cstdint>

namespace ArdoComm {

enum class SessionState : std::uint32_t {
    Idle = 0,
    Resetting = 1,
    Connecting = 2,
    AwaitingSession = 3,
    SessionGranted = 4,
    Initializing = 5,
    CapabilityConflict = 6,
    NoSessionsAvailable = 7,
    DeviceInStandbyMode = 8,
    Connected = 9,
    Disconnecting = 10,
    RequestExclusiveControl = 11,
    AwaitingExclusiveControl = 12,
    RequestAbortAll = 13,
    AwaitingAbortAll = 14,
    BuildChanges = 15,
    SendChanges = 16,
    QueryActivation = 20,
    ClearExclusiveControl = 21,
    AwaitingControlCleared = 22,
};

enum class LoginState : std::uint32_t {
    Unknown = 0,
    NeedSecureAuth = 1,
    RequestLoginToken = 2,
    AwaitingLoginToken = 3,
    AwaitingHash = 4,
    RequestSecureAuthentication = 5,
    NeedInsecureAuth = 6,
    RequestInsecureAuthentication = 7,
    AwaitingLoginResult = 8,
    Complete = 9,
    InvalidAuth = 10,
};

SessionModel::ConnectionState connectionStateOf(SessionState state);
/// Values outside the table show as Unknown.
SessionModel::AuthorizationState authorizationStateOf(LoginState state);
/// The steps of an apply sequence (exclusive control to its release).
constexpr bool isApplyState(SessionState state) {
    return state >= SessionState::RequestExclusiveControl && state <= SessionState::AwaitingControlCleared;
}

} // namespace ArdoComm
