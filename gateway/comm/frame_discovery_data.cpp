#include "gateway/comm/frame_discovery_data.h"

#include "protocol/messages/discovery_messages.h"

namespace ArdoComm {
namespace {

FrameDiscoveryData fromBroadcastReply(const Tessel::Message::NetworkBroadcast& reply, std::uint32_t sender) {
    FrameDiscoveryData data;
    data.deviceType = reply.GetDeviceType();
    data.isActive = reply.GetIsActive();
    data.maxSessions = reply.GetMaxSessions();
    data.availableSessions = reply.GetAvailableSessions();
    data.ipPartner = reply.GetIpPartner();
    data.name = reply.GetName();
    data.description = reply.GetDescription();
    data.frameId = reply.GetFrameId();
    data.frameCount = reply.GetFrameCount();
    data.ipAddress = sender; // whatever the payload names: the frame answered from here
    return data;
}

FrameDiscoveryData fromUnicastReply(const Tessel::Message::WexamDiscovery& reply) {
    FrameDiscoveryData data;
    data.deviceType = reply.GetDeviceType();
    data.frameId = reply.GetFrameId();
    data.frameCount = reply.GetFrameCount();
    data.name = reply.GetName();
    data.macAddress = reply.GetMacAddress();
    data.ipAddress = reply.GetIpAddress();
    if (reply.GetIpPartner() && reply.GetPartnerMacAddress()) {
        data.ipPartner = *reply.GetIpPartner();
        data.partnerMacAddress = *reply.GetPartnerMacAddress();
    }
    data.replyFlag = reply.GetStatusFlag();
    if (reply.GetExtensionValue() && reply.GetExtensionFlag()) {
        data.trailingValue = *reply.GetExtensionValue();
        data.trailingFlag = *reply.GetExtensionFlag();
    }
    return data;
}

} // namespace

std::optional<FrameDiscoveryData> discoveryDataOf(const Tessel::TesselMessage& reply, std::uint32_t sender) {
    if (const auto* broadcast = dynamic_cast<const Tessel::Message::NetworkBroadcast*>(&reply)) {
        return fromBroadcastReply(*broadcast, sender);
    }
    if (const auto* unicast = dynamic_cast<const Tessel::Message::WexamDiscovery*>(&reply)) {
        return fromUnicastReply(*unicast);
    }
    return std::nullopt;
}

} // namespace ArdoComm
