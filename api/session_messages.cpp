#include "api/session_messages.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstring>
#include <stdexcept>

#include "api/base64.h"
#include "api/message_types.h"

namespace QuenbyMessages {
namespace {

constexpr std::size_t kScrambledPasswordSize = 80;

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

void Cleanse(std::string& text) {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
}

// Zeroes its bytes when it goes, so secrets do not linger in freed memory.
template <std::size_t N>
struct SecretBuffer {
    std::array<std::uint8_t, N> bytes{};
    ~SecretBuffer() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

struct SecretBytes {
    std::vector<std::uint8_t> bytes;
    ~SecretBytes() {
        if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
    }
};

} // namespace

UnsubscribeRequest::UnsubscribeRequest(int index, int type)
    : TavroMessage(ToInt(MessageType::UnsubscribeRequest)), index_(index), type_(type) {}
UnsubscribeRequest::UnsubscribeRequest(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void UnsubscribeRequest::VisitFields(FieldVisitor& v) {
    v.Int("index", index_);
    v.Int("type", type_);
}

SetIntercomRequest::SetIntercomRequest() : TavroMessage(ToInt(MessageType::SetIntercomRequest)) {}
SetIntercomRequest::SetIntercomRequest(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void SetIntercomRequest::VisitFields(FieldVisitor& v) { v.Text("intercomIP", intercomIP_); }

SetIntercomResponse::SetIntercomResponse() : TavroMessage(ToInt(MessageType::SetIntercomResponse)) {}
SetIntercomResponse::SetIntercomResponse(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void SetIntercomResponse::VisitFields(FieldVisitor& v) {
    v.Int("status", status_);
    v.Record("data", data_);
}

IntercomStatusChanged::IntercomStatusChanged() : TavroMessage(ToInt(MessageType::IntercomStatusChanged)) {}
IntercomStatusChanged::IntercomStatusChanged(const Json::Value& message) : TavroMessage(message) {
    ReadFields(message);
}
void IntercomStatusChanged::VisitFields(FieldVisitor& v) {
    v.Int("status", status_);
    v.Bool("configStructureChanged", configStructureChanged_);
    v.Bool("capabilitiesChanged", capabilitiesChanged_);
    v.Bool("pendingChangesPresent", pendingChangesPresent_);
}

SetUsernameAuthorizationRequest::SetUsernameAuthorizationRequest()
    : TavroMessage(ToInt(MessageType::SetUsernameAuthorizationRequest)) {}
SetUsernameAuthorizationRequest::SetUsernameAuthorizationRequest(const Json::Value& message) : TavroMessage(message) {
    ReadFields(message);
}
void SetUsernameAuthorizationRequest::VisitFields(FieldVisitor& v) { v.Text("username", username_); }

SetUsernameAuthorizationResponse::SetUsernameAuthorizationResponse()
    : TavroMessage(ToInt(MessageType::SetUsernameAuthorizationResponse)) {}
SetUsernameAuthorizationResponse::SetUsernameAuthorizationResponse(const Json::Value& message) : TavroMessage(message) {
    ReadFields(message);
}
SetUsernameAuthorizationResponse::~SetUsernameAuthorizationResponse() { CleanseSecrets(); }
void SetUsernameAuthorizationResponse::SetToken(const std::vector<std::uint8_t>& bytes) {
    token_ = Base64Encode(bytes);
}
void SetUsernameAuthorizationResponse::SetClientLoginToken(const std::vector<std::uint8_t>& bytes) {
    clientLoginToken_ = Base64Encode(bytes);
}
void SetUsernameAuthorizationResponse::VisitFields(FieldVisitor& v) {
    v.Text("username", username_);
    v.Text("token", token_, Secrecy::Secret);
    v.Text("clientLoginToken", clientLoginToken_, Secrecy::Secret);
    v.Text("intercomIP", intercomIP_);
}

LoginRequest::LoginRequest(bool isSecure) : TavroMessage(ToInt(MessageType::LoginRequest)), isSecure_(isSecure) {}
LoginRequest::LoginRequest(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
LoginRequest::~LoginRequest() { CleanseSecrets(); }

void LoginRequest::VisitFields(FieldVisitor& v) {
    v.Bool("isSecure", isSecure_);
    v.Text("username", username_);
    v.Text("password", password_, Secrecy::Secret);
    v.Text("intercomIP", intercomIP_);
}

std::vector<std::uint8_t> LoginRequest::GetPasswordBytes() const {
    // The password comes from the other program: malformed text gives no bytes, so the login fails.
    auto bytes = Base64DecodeChecked(UpToNul(password_));
    return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
}

void LoginRequest::SetPassword(std::string_view password, std::uint32_t scrambleKey) {
    if (isSecure_) return;
    SecretBuffer<kScrambledPasswordSize> buffer;
    if (RAND_bytes(buffer.bytes.data(), static_cast<int>(buffer.bytes.size())) != 1) {
        throw std::runtime_error("no random bytes for the password filler");
    }
    const std::size_t length = std::min(password.size(), kScrambledPasswordSize);
    std::memcpy(buffer.bytes.data(), password.data(), length);
    if (length < kScrambledPasswordSize) buffer.bytes[length] = 0;
    for (std::size_t i = 0; i < buffer.bytes.size(); ++i) {
        buffer.bytes[i] ^= static_cast<std::uint8_t>(scrambleKey >> (8 * (i % 4)));
    }
    Cleanse(password_);
    password_ = Base64Encode(buffer.bytes.data(), buffer.bytes.size());
}

void LoginRequest::SetSecurePassword(std::string_view username, std::string_view token,
                                     std::string_view clientLoginToken, std::string_view password) {
    if (!isSecure_) return;
    // Lenient decoding on purpose: the intercom makes its digest from the
    // same bytes, so both sides must read the tokens the same way.
    const SecretBytes loginToken{Base64Decode(UpToNul(token))};
    const SecretBytes clientToken{Base64Decode(UpToNul(clientLoginToken))};

    SecretBuffer<EVP_MAX_MD_SIZE> digest;
    unsigned int digestSize = 0;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    const bool ok = context && EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr) == 1 &&
                    EVP_DigestUpdate(context.get(), username.data(), username.size()) == 1 &&
                    EVP_DigestUpdate(context.get(), clientToken.bytes.data(), clientToken.bytes.size()) == 1 &&
                    EVP_DigestUpdate(context.get(), password.data(), password.size()) == 1 &&
                    EVP_DigestUpdate(context.get(), loginToken.bytes.data(), loginToken.bytes.size()) == 1 &&
                    EVP_DigestFinal_ex(context.get(), digest.bytes.data(), &digestSize) == 1;
    if (!ok) throw std::runtime_error("SHA-1 digest failed");
    Cleanse(password_);
    password_ = Base64Encode(digest.bytes.data(), digestSize);
}

LoginResponse::LoginResponse() : TavroMessage(ToInt(MessageType::LoginResponse)) {}
LoginResponse::LoginResponse(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void LoginResponse::VisitFields(FieldVisitor& v) {
    v.Int("loginStatus", loginStatus_);
    v.Text("intercomIP", intercomIP_);
}

EndpointInformationResponse::EndpointInformationResponse()
    : TavroMessage(ToInt(MessageType::EndpointInformationResponse)) {}
EndpointInformationResponse::EndpointInformationResponse(const Json::Value& message) : TavroMessage(message) {
    ReadFields(message);
}
void EndpointInformationResponse::VisitFields(FieldVisitor& v) {
    v.Text("applicationVersion", applicationVersion_);
    v.Text("quenbyAPIVersion", quenbyAPIVersion_);
}

} // namespace QuenbyMessages
