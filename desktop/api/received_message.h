#pragma once
// The transport's use of the message library, kept apart because the
// library's headers need C++20 and the transport builds as C++17.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace QuenbyMessages {
class TavroMessage;
}

namespace tavro_desktopclient {

struct ReceivedMessage {
    std::shared_ptr<QuenbyMessages::TavroMessage> message; // empty when dropped
    std::int32_t messageType = -1;                         // also of a dropped one, when it could be read
    const char* failure = "";                              // the reason's name when dropped
    // Dropped for a list past its bound: the list's length and the bound.
    std::size_t listLength = 0;
    std::size_t listBound = 0;
};

// Reads one received frame into its message. Never throws.
ReceivedMessage ReadReceivedMessage(const std::string& payload, std::size_t maxMessageBytes);

// The compact text of a request (one with a file leads with its type, see
// WriteQuenbyRequest), and its type.
std::string WriteRequest(QuenbyMessages::TavroMessage& message, std::int32_t& messageType);

} // namespace tavro_desktopclient
