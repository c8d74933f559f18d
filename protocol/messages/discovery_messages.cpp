#include "protocol/messages/discovery_messages.h"

namespace Tessel::Message {

NetworkBroadcast::NetworkBroadcast(const std::uint8_t* bytes, std::size_t length) : UncloneableMessage(bytes, length) {
    Deserialize();
}

bool NetworkBroadcast::ReadPayload(ReadCursor& cursor) {
    NetworkBroadcast read;
    read.deviceType_ = readU8(cursor);
    read.isActive_ = (readU8(cursor) & 0x01) != 0;
    read.maxSessions_ = readU16(cursor);
    read.availableSessions_ = readU16(cursor);
    read.ipPartner_ = readU32(cursor);
    read.name_ = readText(cursor, readU8(cursor));
    read.description_ = readText(cursor, readU8(cursor));
    read.frameId_ = readU8(cursor);
    read.frameCount_ = readU8(cursor);
    if (!cursor.ok()) {
        return false; // shorter than its fixed fields: keep what was there
    }
    deviceType_ = read.deviceType_;
    isActive_ = read.isActive_;
    maxSessions_ = read.maxSessions_;
    availableSessions_ = read.availableSessions_;
    ipPartner_ = read.ipPartner_;
    name_ = std::move(read.name_);
    description_ = std::move(read.description_);
    frameId_ = read.frameId_;
    frameCount_ = read.frameCount_;
    return true;
}

WexamDiscovery::WexamDiscovery(const std::uint8_t* bytes, std::size_t length) : BasicMessage(bytes, length) {
    Deserialize();
}

bool WexamDiscovery::ReadPayload(ReadCursor& cursor) {
    const std::uint8_t deviceType = readU8(cursor);
    const bool flagByte = (readU8(cursor) & 0x01) != 0;
    const std::uint8_t frameId = readU8(cursor);
    const std::uint8_t frameCount = readU8(cursor);
    std::string name = readText(cursor, readU8(cursor));
    Model::MACAddress mac;
    mac.Deserialize(cursor);
    const std::uint32_t ipAddress = readU32(cursor);
    const bool hasPartner = readU8(cursor) != 0;
    Model::MACAddress partnerMac;
    partnerMac.Deserialize(cursor);
    const std::uint32_t partnerAddress = readU32(cursor);
    const bool statusFlag = readU8(cursor) != 0;
    if (!cursor.ok()) {
        return false; // shorter than its fixed fields: keep what was there
    }
    std::optional<std::uint8_t> extensionValue;
    std::optional<bool> extensionFlag;
    if (cursor.remaining() >= 2) {
        ReadCursor extension = cursor;
        const std::uint8_t value = readU8(extension);
        const bool flag = readU8(extension) != 0;
        if (extension.ok()) {
            extensionValue = value;
            extensionFlag = flag;
        }
    }
    deviceType_ = deviceType;
    flagByte_ = flagByte;
    frameId_ = frameId;
    frameCount_ = frameCount;
    name_ = std::move(name);
    macAddress_ = mac;
    ipAddress_ = ipAddress;
    partnerMacAddress_.reset();
    ipPartner_.reset();
    if (hasPartner) {
        partnerMacAddress_ = partnerMac;
        ipPartner_ = partnerAddress;
    }
    statusFlag_ = statusFlag;
    extensionValue_ = extensionValue;
    extensionFlag_ = extensionFlag;
    return true;
}

} // namespace Tessel::Message
