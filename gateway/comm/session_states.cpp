#include "gateway/comm/session_states.h"

namespace ArdoComm {

using Connection = SessionModel::ConnectionState;
using Authorization = SessionModel::AuthorizationState;

SessionModel::ConnectionState connectionStateOf(SessionState state) {
    switch (state) {
    case SessionState::Idle: return Connection::Uninitialized;
    case SessionState::Resetting:
    case SessionState::Disconnecting: return Connection::Disconnected;
    case SessionState::Connecting:
    case SessionState::AwaitingSession:
    case SessionState::SessionGranted:
    case SessionState::Initializing: return Connection::Trying;
    case SessionState::CapabilityConflict: return Connection::CapabilityConflict;
    case SessionState::NoSessionsAvailable: return Connection::NoSessionsAvailable;
    case SessionState::DeviceInStandbyMode: return Connection::DeviceInStandbyMode;
    default: return Connection::Connected;
    }
}

SessionModel::AuthorizationState authorizationStateOf(LoginState state) {
    switch (state) {
    case LoginState::NeedSecureAuth: return Authorization::NeedSecureAuth;
    case LoginState::RequestLoginToken:
    case LoginState::AwaitingLoginToken:
    case LoginState::AwaitingHash:
    case LoginState::RequestSecureAuthentication:
    case LoginState::RequestInsecureAuthentication:
    case LoginState::AwaitingLoginResult: return Authorization::Working;
    case LoginState::NeedInsecureAuth: return Authorization::NeedInsecureAuth;
    case LoginState::Complete: return Authorization::Complete;
    case LoginState::InvalidAuth: return Authorization::InvalidAuth;
    default: return Authorization::Unknown;
    }
}

} // namespace ArdoComm
