#pragma once
// The two discovery messages: the requests carry no payload, the replies
// carry the answering frame's identity.

#include "protocol/messages/message_shapes.h"
#include "protocol/model/mac_address.h"

#include <optional>
#include <string>

namespace Tessel::Message {

/// Broadcast discovery; the session keeps no copy of it.
class NetworkBroadcast final : public UncloneableMessage<NetworkBroadcast, 222> {
public:
    NetworkBroadcast() = default;
    /// Reads the reply at once; a reply that fails leaves every field as constructed.
    NetworkBroadcast(const std::uint8_t* bytes, std::size_t length);

    std::uint8_t GetDeviceType() const { return deviceType_; }
    bool GetIsActive() const { return isActive_; }
    std::uint16_t GetMaxSessions() const { return maxSessions_; }
    std::uint16_t GetAvailableSessions() const { return availableSessions_; }
    /// IPv4 address, first octet in the high byte.
    std::uint32_t GetIpPartner() const { return ipPartner_; }
    const std::string& GetName() const { return name_; }
    const std::string& GetDescription() const { return description_; }
    std::uint8_t GetFrameId() const { return frameId_; }
    std::uint8_t GetFrameCount() const { return frameCount_; }

    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint8_t deviceType_ = 0;
    bool isActive_ = false;
    std::uint16_t maxSessions_ = 0;
    std::uint16_t availableSessions_ = 0;
    std::uint32_t ipPartner_ = 0;
    std::string name_;
    std::string description_;
    std::uint8_t frameId_ = 0;
    std::uint8_t frameCount_ = 0;
};

/// Discovery sent to one configured frame address.
class WexamDiscovery final : public BasicMessage<WexamDiscovery, 280> {
public:
    WexamDiscovery() = default;
    /// Reads the reply at once; a reply that fails leaves every field as constructed.
    WexamDiscovery(const std::uint8_t* bytes, std::size_t length);

    std::uint8_t GetDeviceType() const { return deviceType_; }
    bool GetFlagByte() const { return flagByte_; }
    std::uint8_t GetFrameId() const { return frameId_; }
    std::uint8_t GetFrameCount() const { return frameCount_; }
    const std::string& GetName() const { return name_; }
    const Model::MACAddress& GetMacAddress() const { return macAddress_; }
    std::uint32_t GetIpAddress() const { return ipAddress_; }
    const std::optional<Model::MACAddress>& GetPartnerMacAddress() const { return partnerMacAddress_; }
    std::optional<std::uint32_t> GetIpPartner() const { return ipPartner_; }
    bool GetStatusFlag() const { return statusFlag_; }
    std::optional<std::uint8_t> GetExtensionValue() const { return extensionValue_; }
    std::optional<bool> GetExtensionFlag() const { return extensionFlag_; }

    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint8_t deviceType_ = 0;
    bool flagByte_ = false;
    std::uint8_t frameId_ = 0;
    std::uint8_t frameCount_ = 0;
    std::string name_;
    Model::MACAddress macAddress_;
    std::uint32_t ipAddress_ = 0;
    std::optional<Model::MACAddress> partnerMacAddress_;
    std::optional<std::uint32_t> ipPartner_;
    bool statusFlag_ = false;
    std::optional<std::uint8_t> extensionValue_;
    std::optional<bool> extensionFlag_;
};

} // namespace Tessel::Message
