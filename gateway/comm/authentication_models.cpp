/*
 * Clears a login's credentials and renews its client token; renewal leaves user name, login token
 * and hash unchanged.
 */
#include "gateway/comm/authentication_models.h"

namespace ArdoComm {

void SecureAuthenticationModel::clear() {
    userName.clear();
    loginToken_.wipe();
    clientLoginToken_.wipe();
    hash_.wipe();
}

void SecureAuthenticationModel::generateClientLoginToken() {
    clientLoginToken_ = Tessel::Message::LoginLogout::RandomClientLoginToken();
}

} // namespace ArdoComm
