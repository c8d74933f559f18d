#pragma once
// The ZeroMQ multipart layout of Mox messages: the writer of requests and the
// reader of responses and events. Integers are little-endian, ids 16 bytes in
// RFC 4122 order, texts UTF-8 without terminator or length prefix. Frame 2
// holds the kind: 1 request, 2 response, 3 event.
//
// Thread safety: used only on the transport's worker thread, which alone
// owns the socket.
#include "framework/mox/mox_transport.h"

#include <zmq.hpp>

#include <exception>

namespace dravikclient {

// A frame of unexpected length, a short send, or a send that would block.
class MoxProtocolError : public std::exception {
public:
    const char* what() const noexcept override { return "Mox protocol error"; }
};

enum class MoxMessageKind : std::uint8_t { Request = 1, Response = 2, Event = 3 };

// Sends the nine frames of a request; raises MoxProtocolError or
// zmq::error_t, and sends nothing more after the failing frame.
void writeMessage(zmq::socket_t& socket, const MoxRequest& request);

enum class MoxReadResult {
    NothingWaiting, // no message was waiting
    Response,       // passed to the response callback (when installed)
    Event,          // passed to the event callback (when installed)
    UnknownKind,    // a well-formed head of a kind the client does not take
    Malformed,      // a frame count or length that does not fit the kind
};

// Reads one whole message: every frame is taken out of the socket before the
// message is decoded, so a malformed message never leaves frames behind. A
// data frame is accepted only when its size equals the announced length;
// nothing is allocated from an announced length. Raises zmq::error_t.
MoxReadResult readMessage(zmq::socket_t& socket, const MoxTransport::ResponseCallback& onResponse,
                          const MoxTransport::EventCallback& onEvent);

} // namespace dravikclient
