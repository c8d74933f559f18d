#include "protocol/messages/login_messages.h"

#include "protocol/model/secret_wipe.h"

#include <openssl/rand.h>

#include <algorithm>

namespace Tessel::Message {
namespace {

// Token lengths a token reply may carry.
constexpr std::uint8_t kMinLoginToken = 17;
constexpr std::uint8_t kMaxLoginToken = 31;

void writeUserName(WriteCursor& cursor, const std::string& name) {
    writeText(cursor, name, LoginLogout::kUserNameBytes);
}

} // namespace

SecretBytes& SecretBytes::operator=(const SecretBytes& other) {
    if (this != &other) {
        wipe();
        bytes_ = other.bytes_;
    }
    return *this;
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
        wipe();
        bytes_ = std::move(other.bytes_);
    }
    return *this;
}

SecretBytes::~SecretBytes() { wipe(); }

void SecretBytes::wipe() { Model::wipeBytes(bytes_); }

void SecretBytes::resize(std::size_t n) {
    if (n < bytes_.size()) {
        Model::wipeMemory(bytes_.data() + n, bytes_.size() - n);
        bytes_.resize(n);
        return;
    }
    // Growing may move the bytes: copy into a buffer of the final size.
    std::vector<std::uint8_t> grown(n, 0);
    std::copy(bytes_.begin(), bytes_.end(), grown.begin());
    wipe();
    bytes_ = std::move(grown);
}

LoginLogout::LoginLogout(const LoginLogout& other) = default;

LoginLogout::~LoginLogout() {
    // The frame buffer holds the credentials once written or received.
    Model::wipeBytes(bytes_);
}

SecretBytes LoginLogout::RandomClientLoginToken() {
    std::vector<std::uint8_t> token(kClientLoginTokenBytes, 0);
    if (RAND_bytes(token.data(), static_cast<int>(token.size())) != 1) {
        return {};
    }
    return SecretBytes(std::move(token));
}

void LoginLogout::SetPassword(SecretBytes password) {
    password_ = std::move(password);
    password_.resize(kPasswordBytes);
}

void LoginLogout::copyParameters(const TesselMessage& from) {
    TesselMessage::copyParameters(from);
    if (const auto* other = dynamic_cast<const LoginLogout*>(&from)) {
        operation_ = other->operation_;
        secure_ = other->secure_;
    }
}

std::string LoginLogout::ToString() const {
    std::string text = messageTypeName(messageType());
    if (operation_ == None) {
        return text;
    }
    text += "{Operation=";
    if (operation_ == GetToken) {
        text += "GetToken";
    } else if (operation_ == Login) {
        if (secure_) {
            text += "Secure";
        }
        text += "Login";
        // Requests carry credentials; replies report the outcome.
        if ((secure_ ? clientLoginToken_ : password_).empty()) {
            text += success_ ? " Success" : " Failure";
            if (success_ && isAdmin_) {
                text += " IsAdmin";
            }
            if (success_ && restrictFileRequired_) {
                text += " RestrictFileRequired";
            }
        }
    }
    text += "}";
    return text;
}

bool LoginLogout::WritePayload(WriteCursor& cursor) const {
    writeU8(cursor, operation_);
    if (operation_ == GetToken) {
        writeUserName(cursor, userName_);
    } else if (operation_ == Login) {
        if (secure_) {
            // The length byte is fixed; another length would shift the frame's reading.
            if (clientLoginToken_.size() != kClientLoginTokenBytes) {
                return refuseWrite(*this, "client login token is not 24 bytes");
            }
            if (loginToken_.size() > 0xFF) {
                return refuseWrite(*this, "login token too long");
            }
            writeUserName(cursor, userName_);
            writeU8(cursor, static_cast<std::uint8_t>(kClientLoginTokenBytes));
            writeBytes(cursor, clientLoginToken_.bytes());
            writeU8(cursor, static_cast<std::uint8_t>(loginToken_.size()));
            writeBytes(cursor, loginToken_.bytes());
            writeBytes(cursor, passwordHash_.bytes());
        } else {
            writeUserName(cursor, userName_);
            SecretBytes field = password_;
            field.resize(kPasswordBytes); // an unset password still fills its field
            writeBytes(cursor, field.bytes());
        }
    }
    return true;
}

bool LoginLogout::ReadPayload(ReadCursor& cursor) {
    const std::uint8_t n = readU8(cursor);
    if (!cursor.ok()) {
        return false;
    }
    if (n <= 1) {
        const bool admin = readU8(cursor) != 0;
        const bool restrictFile = readU8(cursor) != 0;
        if (!cursor.ok()) {
            return false;
        }
        operation_ = Login;
        success_ = n != 0;
        isAdmin_ = admin;
        restrictFileRequired_ = restrictFile;
        return true;
    }
    operation_ = GetToken;
    if (!secure_) {
        return false;
    }
    if (n >= kMinLoginToken && n <= kMaxLoginToken) {
        std::vector<std::uint8_t> token(n, 0);
        readBytes(cursor, token.data(), n);
        SecretBytes read(std::move(token));
        if (!cursor.ok()) {
            return false;
        }
        loginToken_ = std::move(read);
    }
    return true;
}

bool ConnectionsRequestConnection::Deserialize(ReadCursor& cursor) {
    std::string name = readText(cursor, 24);
    readU8(cursor); // not kept
    const std::uint16_t value16 = readU16(cursor);
    const std::uint32_t value32 = readU32(cursor);
    if (!cursor.ok()) {
        return false;
    }
    name_ = std::move(name);
    value16_ = value16;
    value32_ = value32;
    return true;
}

ConnectionsRequest::ConnectionsRequest(const std::uint8_t* bytes, std::size_t length) : BasicMessage(bytes, length) {
    Deserialize();
}

void ConnectionsRequest::copyParameters(const TesselMessage& from) {
    TesselMessage::copyParameters(from);
    if (const auto* other = dynamic_cast<const ConnectionsRequest*>(&from)) {
        value_ = other->value_;
    }
}

bool ConnectionsRequest::ReadPayload(ReadCursor& cursor) {
    const std::uint8_t count = readU8(cursor);
    if (!cursor.ok() || !cursor.canHold(std::size_t{count} * ConnectionsRequestConnection::kWireBytes)) {
        return false;
    }
    std::vector<ConnectionsRequestConnection> connections(count);
    for (auto& connection : connections) {
        if (!connection.Deserialize(cursor)) {
            return false;
        }
    }
    connections_ = std::move(connections);
    return true;
}

bool IPParametersRequestAdapter::Deserialize(ReadCursor& cursor) {
    const std::uint8_t flags = readU8(cursor);
    const std::uint32_t address = readU32(cursor);
    const std::uint32_t second = readU32(cursor);
    const std::uint32_t third = readU32(cursor);
    const std::uint16_t shortValue = readU16(cursor);
    Model::MACAddress mac;
    mac.Deserialize(cursor);
    if (!cursor.ok()) {
        return false;
    }
    flags_ = flags;
    address_ = address;
    second_ = second;
    third_ = third;
    short_ = shortValue;
    mac_ = mac;
    return true;
}

bool IPParametersRequest::ReadPayload(ReadCursor& cursor) {
    const std::uint8_t flags = readU8(cursor);
    IPParametersRequestAdapter first;
    IPParametersRequestAdapter second;
    if (!cursor.ok() || !first.Deserialize(cursor) || !second.Deserialize(cursor)) {
        return false;
    }
    flags_ = flags;
    first_ = first;
    second_ = second;
    return true;
}

} // namespace Tessel::Message
