#pragma once
// One frame found by discovery: what its reply to a broadcast or a unicast
// probe carried. A plain value, copied freely between threads.

#include "protocol/model/mac_address.h"
#include "protocol/model/optional_value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Tessel {
class TesselMessage;
}

namespace ArdoComm {

template <typename T>
using Optional = Tessel::Model::OptionalValue<T>;

/// Every field is unset unless the reply carried it. Addresses are numeric
/// IPv4, first octet in the high byte.
struct FrameDiscoveryData {
    Optional<std::uint8_t> deviceType;
    Optional<bool> isActive;
    Optional<std::string> name;
    Optional<std::string> description;
    Optional<std::uint8_t> frameId;
    Optional<std::uint8_t> frameCount;
    Optional<std::uint32_t> ipAddress;
    Optional<Tessel::Model::MACAddress> macAddress;
    Optional<std::uint32_t> ipPartner;
    Optional<Tessel::Model::MACAddress> partnerMacAddress;
    Optional<bool> replyFlag;
    Optional<std::uint8_t> trailingValue;
    Optional<bool> trailingFlag;
    Optional<std::uint16_t> maxSessions;
    Optional<std::uint16_t> availableSessions;

    bool operator==(const FrameDiscoveryData&) const = default;
};

/// The record of a read discovery reply: a broadcast reply takes the
/// sender's address, a unicast reply the address it names. None for a
/// message of any other type.
std::optional<FrameDiscoveryData> discoveryDataOf(const Tessel::TesselMessage& reply, std::uint32_t sender);

} // namespace ArdoComm
