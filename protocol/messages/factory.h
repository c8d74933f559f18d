#pragma once
// Builds the message class that a received frame's header names.
// Stateless: safe to call from several threads at once.

#include "protocol/messages/tessel_message.h"

#include <cstdint>
#include <memory>

namespace Tessel {

inline constexpr std::uint16_t kInvalidMessageType = 0xFFFF;

/// The 10-bit type of a frame's header, or 0xFFFF for a malformed header.
std::uint16_t peekMessageType(const std::uint8_t* bytes, std::size_t length);
/// A message of the header's class holding a copy of the bytes (not yet
/// deserialised), or null for a malformed frame or a type without a class.
std::unique_ptr<TesselMessage> createMessage(const std::uint8_t* bytes, std::size_t length);
/// The class name registered for a type code, or null.
const char* messageClassName(std::uint16_t code);
/// True when the factory builds the class of that type code.
bool isMessageClassBuilt(std::uint16_t code);

} // namespace Tessel
