#pragma once
// The session's frame login: the plain login text and bytes, the secure
// login's user name and tokens, and the two rights the frame's login reply
// grants.
//
// Thread safety: changed on the session's UDP I/O thread while a login reply
// is processed, read and cleared on the session worker; every member is
// guarded by the object's mutex and handed out as a copy.

#include "gateway/comm/authentication_models.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace ArdoComm {

class SessionLoginState {
public:
    struct Rights {
        std::uint8_t isAdmin = 0;
        std::uint8_t restrictFileRequired = 1;
        bool operator==(const Rights&) const = default;
    };

    void setLogin(std::string text, SecretBytes login);
    void setSecureAuthentication(const SecureAuthenticationModel& model);
    std::string loginText() const;
    SecretBytes login() const;
    SecureAuthenticationModel secureAuthentication() const;

    /// After a failed login and on a session reset: the credentials are
    /// emptied (secrets wiped) and the rights fall back to no administrator,
    /// restricted files.
    void clearLogin();
    /// The rights of a successful login reply, as they come.
    void setLoginRights(std::uint8_t isAdmin, std::uint8_t restrictFileRequired);
    Rights rights() const;

private:
    mutable std::mutex mutex_;
    std::string loginText_;
    SecretBytes login_;
    SecureAuthenticationModel secure_;
    Rights rights_;
};

} // namespace ArdoComm
