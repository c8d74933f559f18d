#include "gateway/comm/session_login_state.h"

#include "protocol/model/secret_wipe.h"

namespace ArdoComm {

void SessionLoginState::setLogin(std::string text, SecretBytes login) {
    const std::lock_guard lock(mutex_);
    Tessel::Model::wipeText(loginText_);
    loginText_ = std::move(text);
    login_ = std::move(login);
}

void SessionLoginState::setSecureAuthentication(const SecureAuthenticationModel& model) {
    const std::lock_guard lock(mutex_);
    secure_ = model;
}

std::string SessionLoginState::loginText() const {
    const std::lock_guard lock(mutex_);
    return loginText_;
}

SecretBytes SessionLoginState::login() const {
    const std::lock_guard lock(mutex_);
    return login_;
}

SecureAuthenticationModel SessionLoginState::secureAuthentication() const {
    const std::lock_guard lock(mutex_);
    return secure_;
}

void SessionLoginState::clearLogin() {
    const std::lock_guard lock(mutex_);
    Tessel::Model::wipeText(loginText_);
    login_.wipe();
    secure_.clear();
    rights_ = Rights{};
}

void SessionLoginState::setLoginRights(std::uint8_t isAdmin, std::uint8_t restrictFileRequired) {
    const std::lock_guard lock(mutex_);
    rights_ = Rights{isAdmin, restrictFileRequired};
}

SessionLoginState::Rights SessionLoginState::rights() const {
    const std::lock_guard lock(mutex_);
    return rights_;
}

} // namespace ArdoComm
