#pragma once
// The gateway's standing with a frame: login and logout, the frame's list
// of connections and the parameters of its two network adapters.
//
// Credentials (password, password hash, both login tokens) never appear in
// a text form and are zeroed when the message lets them go.

#include "protocol/messages/message_shapes.h"
#include "protocol/model/mac_address.h"

#include <string>
#include <vector>

namespace Tessel::Message {

/// Owned secret bytes: zeroed when replaced or destroyed.
class SecretBytes {
public:
    SecretBytes() = default;
    explicit SecretBytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    SecretBytes(const SecretBytes& other) : bytes_(other.bytes_) {}
    SecretBytes& operator=(const SecretBytes& other);
    SecretBytes(SecretBytes&& other) noexcept : bytes_(std::move(other.bytes_)) {}
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    ~SecretBytes();

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    /// Zeroes the bytes and leaves them empty.
    void wipe();
    /// Zero-fills or cuts to exactly n bytes (cut bytes are zeroed first).
    void resize(std::size_t n);

private:
    std::vector<std::uint8_t> bytes_;
};

class LoginLogout final : public BasicMessage<LoginLogout, 257> {
public:
    enum Operation : std::uint8_t { None = 0, Login = 1, GetToken = 255 };
    static constexpr std::size_t kUserNameBytes = 25;
    static constexpr std::size_t kPasswordBytes = 25;
    static constexpr std::size_t kClientLoginTokenBytes = 24;

    using BasicMessage::BasicMessage;
    LoginLogout(const LoginLogout& other);
    ~LoginLogout() override;

    /// A fresh client login token from the cryptographic random source;
    /// empty when that source fails.
    static SecretBytes RandomClientLoginToken();

    void SetOperation(std::uint8_t operation) { operation_ = operation; }
    void SetSecure(bool secure) { secure_ = secure; }
    void SetUserName(std::string name) { userName_ = std::move(name); }
    void SetLoginToken(SecretBytes token) { loginToken_ = std::move(token); }
    void SetClientLoginToken(SecretBytes token) { clientLoginToken_ = std::move(token); }
    void SetPasswordHash(SecretBytes hash) { passwordHash_ = std::move(hash); }
    /// Kept as exactly 25 bytes: zero-filled or cut.
    void SetPassword(SecretBytes password);

    std::uint8_t GetOperation() const { return operation_; }
    bool IsSecure() const { return secure_; }
    const std::string& GetUserName() const { return userName_; }
    SecretBytes GetLoginToken() const { return loginToken_; }
    bool IsSuccess() const { return success_; }
    bool IsAdmin() const { return isAdmin_; }
    bool IsRestrictFileRequired() const { return restrictFileRequired_; }

    void copyParameters(const TesselMessage& from) override;
    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint8_t operation_ = None;
    bool secure_ = true;
    std::string userName_;
    SecretBytes loginToken_;
    SecretBytes clientLoginToken_;
    SecretBytes passwordHash_;
    SecretBytes password_;
    bool success_ = false;
    bool isAdmin_ = false;
    bool restrictFileRequired_ = false;
};

/// One connection the frame holds.
class ConnectionsRequestConnection {
public:
    /// Name (24 bytes), one byte not kept, a 16-bit and a 32-bit value.
    static constexpr std::size_t kWireBytes = 31;
    virtual ~ConnectionsRequestConnection() = default;
    virtual bool Deserialize(ReadCursor& cursor);

    std::string GetName() const { return name_; }
    std::uint32_t GetValue32() const { return value32_; }
    std::uint16_t GetValue16() const { return value16_; }

private:
    std::string name_;
    std::uint32_t value32_ = 0;
    std::uint16_t value16_ = 0;
};

class ConnectionsRequest final : public BasicMessage<ConnectionsRequest, 261> {
public:
    ConnectionsRequest() = default;
    /// Reads the payload at once (the result is not kept).
    ConnectionsRequest(const std::uint8_t* bytes, std::size_t length);

    const std::vector<ConnectionsRequestConnection>& GetConnections() const { return connections_; }

    void copyParameters(const TesselMessage& from) override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint8_t value_ = 0;
    std::vector<ConnectionsRequestConnection> connections_;
};

/// One network adapter of a frame.
class IPParametersRequestAdapter {
public:
    static constexpr std::size_t kWireBytes = 21;
    virtual ~IPParametersRequestAdapter() = default;
    virtual bool Deserialize(ReadCursor& cursor);
    virtual bool GetFlagBit0() const { return (flags_ & 0x01) != 0; }
    /// IPv4 address, first octet in the high byte.
    virtual std::uint32_t GetAddress() const { return address_; }
    virtual std::uint32_t GetSecondValue() const { return second_; }
    virtual std::uint32_t GetThirdValue() const { return third_; }
    virtual std::uint16_t GetShortValue() const { return short_; }
    virtual const Model::MACAddress& GetMACAddress() const { return mac_; }

private:
    std::uint32_t flags_ = 0;
    std::uint32_t address_ = 0;
    std::uint32_t second_ = 0;
    std::uint32_t third_ = 0;
    std::uint16_t short_ = 0;
    Model::MACAddress mac_;
};

class IPParametersRequest final : public BasicMessage<IPParametersRequest, 220> {
public:
    using BasicMessage::BasicMessage;

    bool ReadPayload(ReadCursor& cursor) override;

    virtual bool HasFirstAdapter() const { return (flags_ & 0x01) != 0; }
    virtual const IPParametersRequestAdapter& GetFirstAdapter() const { return first_; }
    virtual bool HasSecondAdapter() const { return (flags_ & 0x02) != 0; }
    virtual const IPParametersRequestAdapter& GetSecondAdapter() const { return second_; }

private:
    std::uint32_t flags_ = 0;
    IPParametersRequestAdapter first_;
    IPParametersRequestAdapter second_;
};

} // namespace Tessel::Message
