#pragma once
// Bounds of the desktop link that both ends keep: the gateway's default
// "maximumFileSize" and the largest message that follows from it, and the
// key of the insecure login's password scramble.

#include <cstddef>
#include <cstdint>

namespace QuenbyMessages {

// The gateway's "maximumFileSize" when its settings file does not say (bytes).
inline constexpr std::uint32_t kDefaultMaximumFileSize = 104857600;

// Room for the message around a file's Base64 text: type, request id, file name.
inline constexpr std::size_t kFileMessageMargin = 64 * 1024;

// The largest API message either end takes: a file of `maximumFileSize`
// bytes in Base64, with room for the rest of the message.
constexpr std::size_t MaxApiMessageBytes(std::uint32_t maximumFileSize) {
    return (static_cast<std::size_t>(maximumFileSize) + 2) / 3 * 4 + kFileMessageMargin;
}

// The largest message at the gateway's default file size: the desktop's
// bound on what it receives.
inline constexpr std::size_t kDefaultMaxApiMessageBytes = MaxApiMessageBytes(kDefaultMaximumFileSize);

// The 4-byte key with which the desktop scrambles the password of an
// insecure login (LoginRequest::SetPassword), and with which the frame
// emulator's login check unscrambles it.
inline constexpr std::uint32_t kInsecureLoginScrambleKey = 0x5AC3E817u;

} // namespace QuenbyMessages
