#pragma once
// Records the communication-side configuration raises with its events
// besides the protocol's model records.

#include "protocol/model/optional_value.h"

#include <cstdint>

namespace ArdoComm {

/// The talk and listen state of one key, as the key state reply carries them.
struct KeyActivityModel {
    std::uint8_t talk = 0;
    std::uint8_t listen = 0;

    bool operator==(const KeyActivityModel&) const = default;
};

/// The sizing statistics of a reconfigure reply: the result code, seven
/// memory figures and two further bytes.
struct IntercomSizeModel {
    Tessel::Model::OptionalValue<std::uint8_t> resultCode;
    Tessel::Model::OptionalValue<std::uint32_t> ramUsage;
    Tessel::Model::OptionalValue<std::uint32_t> ramAvailable;
    Tessel::Model::OptionalValue<std::uint32_t> flashUsage;
    Tessel::Model::OptionalValue<std::uint32_t> flashAvailable;
    Tessel::Model::OptionalValue<std::uint32_t> currentPoolSize;
    Tessel::Model::OptionalValue<std::uint32_t> newPoolSize;
    Tessel::Model::OptionalValue<std::uint32_t> currentAllocated;
    Tessel::Model::OptionalValue<std::uint8_t> firstExtraByte;
    Tessel::Model::OptionalValue<std::uint8_t> secondExtraByte;

    bool operator==(const IntercomSizeModel&) const = default;
};

} // namespace ArdoComm
