#pragma once
// The credentials of a frame login, carried between the intercom client,
// the protocol session and the API. Tokens, hashes and passwords are held
// as secret bytes: zeroed when replaced or destroyed, never printed.
//
// Plain values: copied across threads, never shared while being changed.

#include "protocol/messages/login_messages.h"

#include <string>

namespace ArdoComm {

using Tessel::Message::SecretBytes;

class SecureAuthenticationModel {
public:
    std::string userName;

    void setLoginToken(const SecretBytes& token) { loginToken_ = token; }
    void setClientLoginToken(const SecretBytes& token) { clientLoginToken_ = token; }
    void setHash(const SecretBytes& hash) { hash_ = hash; }
    SecretBytes loginToken() const { return loginToken_; }
    SecretBytes clientLoginToken() const { return clientLoginToken_; }
    SecretBytes hash() const { return hash_; }

    /// Empties the user name and wipes the three byte sequences.
    void clear();
    /// A new 24-byte client login token from the cryptographic random
    /// source, replacing the old one; empty when that source fails.
    void generateClientLoginToken();

private:
    SecretBytes loginToken_;
    SecretBytes clientLoginToken_;
    SecretBytes hash_;
};

struct InsecureAuthenticationModel {
    std::string userName;
    SecretBytes password;
};

} // namespace ArdoComm
