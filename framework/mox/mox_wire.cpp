/*
 * Writes a request as nine frames and turns one received multipart message into a response or an
 * event. readMessage drains the message into a ReceivedFrames, checks the two head frames, and
 * picks the decoder by the second. The decoder checks the frame count and the fixed lengths before
 * it reads any value, then calls the callback before returning. Nothing is kept from one call to
 * the next.
 */
#include "framework/mox/mox_wire.h"

#include <QtEndian>

#include <array>
#include <cstring>
#include <optional>

namespace dravikclient {
namespace {

// First frame of each request. On received messages the first frame is checked for its length
// alone, not for this value.
constexpr std::uint8_t requestHead = 2;
constexpr std::size_t uuidSize = 16;
// The longest message the client takes is an event of eight frames.
constexpr std::size_t maxFramesKept = 8;
// Both counts include the two head frames, so the fields of a response or event start at index 2.
constexpr std::size_t responseFrames = 7;
constexpr std::size_t eventFrames = 8;

// cppzmq returns an empty optional when the socket cannot take the frame now. That and a short
// count both become an exception, which keeps the caller from going on to the later frames.
void sendFrame(zmq::socket_t& socket, const void* bytes, std::size_t size, zmq::send_flags flags) {
    const std::optional<std::size_t> sent = socket.send(zmq::const_buffer(bytes, size), flags);
    if (!sent || *sent != size) throw MoxProtocolError();
}

// Always announces a further frame, so it cannot write the last frame of a message.
void sendByte(zmq::socket_t& socket, std::uint8_t value) { sendFrame(socket, &value, 1, zmq::send_flags::sndmore); }

void sendBytes(zmq::socket_t& socket, const QByteArray& bytes, zmq::send_flags flags) {
    sendFrame(socket, bytes.constData(), static_cast<std::size_t>(bytes.size()), flags);
}

// The frames of one received message, the first few kept, the rest counted.
class ReceivedFrames {
public:
    // False when no message was waiting.
    bool receive(zmq::socket_t& socket) {
        bool more = true;
        while (more) {
            zmq::message_t frame;
            // A multipart message arrives whole, so only its first frame can be missing.
            const auto flags = count == 0 ? zmq::recv_flags::dontwait : zmq::recv_flags::none;
            if (!socket.recv(frame, flags)) {
                if (count == 0) return false;
                throw MoxProtocolError();
            }
            // Read before the move below, which takes the frame's content and its flag away.
            more = frame.more();
            // Frames past the eighth are still read but not stored. A message of ten frames ends
            // with count 10 and eight kept, and the exact count checks then reject it.
            if (count < frames.size()) frames[count] = std::move(frame);
            ++count;
        }
        return true;
    }

    std::size_t size() const { return count; }
    const zmq::message_t& operator[](std::size_t index) const { return frames[index]; }

    bool hasSize(std::size_t index, std::size_t expected) const { return frames[index].size() == expected; }
    // Reads without a length check, as uuidAt and integerAt do; the caller must have confirmed the
    // size with hasSize first.
    std::uint8_t byteAt(std::size_t index) const { return *frames[index].data<std::uint8_t>(); }
    QUuid uuidAt(std::size_t index) const {
        return QUuid::fromRfc4122(QByteArrayView(frames[index].data<char>(), uuidSize));
    }
    QString textAt(std::size_t index) const {
        return QString::fromUtf8(frames[index].data<char>(), static_cast<qsizetype>(frames[index].size()));
    }
    template <typename T>
    T integerAt(std::size_t index) const {
        // Gives the same value on any host: the bytes 2C 01 read as a 16-bit integer are 300.
        return qFromLittleEndian<T>(frames[index].data());
    }
    // The data frame must hold exactly the announced number of bytes.
    std::optional<QByteArray> dataAt(std::size_t index, std::uint32_t announced) const {
        if (frames[index].size() != announced) return std::nullopt;
        // A deep copy, because the frames are freed when readMessage returns while the response or
        // event may live on.
        return QByteArray(frames[index].data<char>(), static_cast<qsizetype>(frames[index].size()));
    }

private:
    std::array<zmq::message_t, maxFramesKept> frames;
    // Also tells receive whether it is at the first frame. It is never reset, so one object serves
    // one message.
    std::size_t count = 0;
};

MoxReadResult readResponse(const ReceivedFrames& frames, const MoxTransport::ResponseCallback& onResponse) {
    // Covers each frame that is read below without a check of its own. Frame 6 is left to dataAt,
    // which compares it with the length announced in frame 5.
    if (frames.size() != responseFrames || !frames.hasSize(2, uuidSize) || !frames.hasSize(3, 2) ||
        !frames.hasSize(4, 1) || !frames.hasSize(5, 4))
        return MoxReadResult::Malformed;
    auto data = frames.dataAt(6, frames.integerAt<std::uint32_t>(5));
    if (!data) return MoxReadResult::Malformed;
    auto response = QSharedPointer<MoxResponse>::create();
    response->responseId = frames.uuidAt(2);
    response->status = frames.integerAt<std::uint16_t>(3);
    response->hasData = frames.byteAt(4);
    response->data = std::move(*data);
    if (onResponse) onResponse(response);
    return MoxReadResult::Response;
}

MoxReadResult readEvent(const ReceivedFrames& frames, const MoxTransport::EventCallback& onEvent) {
    // Frame 3, the target text, is not checked because a text may have any length, zero included.
    if (frames.size() != eventFrames || !frames.hasSize(2, 1) || !frames.hasSize(4, uuidSize) ||
        !frames.hasSize(5, 1) || !frames.hasSize(6, 4))
        return MoxReadResult::Malformed;
    auto data = frames.dataAt(7, frames.integerAt<std::uint32_t>(6));
    if (!data) return MoxReadResult::Malformed;
    auto event = QSharedPointer<MoxEvent>::create();
    event->type = static_cast<dravikcommon::MoxEventType>(frames.byteAt(2));
    event->target = frames.textAt(3);
    event->id = frames.uuidAt(4);
    event->hasData = frames.byteAt(5);
    event->data = std::move(*data);
    if (onEvent) onEvent(event);
    return MoxReadResult::Event;
}

} // namespace

void writeMessage(zmq::socket_t& socket, const MoxRequest& request) {
    sendByte(socket, requestHead);
    sendByte(socket, static_cast<std::uint8_t>(MoxMessageKind::Request));
    sendByte(socket, static_cast<std::uint8_t>(request.method));
    sendBytes(socket, request.responseId.toRfc4122(), zmq::send_flags::sndmore);
    sendBytes(socket, request.target.toUtf8(), zmq::send_flags::sndmore);
    sendBytes(socket, request.subTarget.toUtf8(), zmq::send_flags::sndmore);
    sendByte(socket, request.hasData);
    // Requests announce their length in eight bytes, responses and events in four. For 258 bytes
    // of data the frame is 02 01 followed by six zero bytes.
    std::array<std::uint8_t, 8> length{};
    qToLittleEndian<quint64>(static_cast<quint64>(request.data.size()), length.data());
    sendFrame(socket, length.data(), length.size(), zmq::send_flags::sndmore);
    // Sent even when the data is empty: this is the frame without sndmore, and it ends the
    // message.
    sendBytes(socket, request.data, zmq::send_flags::none);
}

MoxReadResult readMessage(zmq::socket_t& socket, const MoxTransport::ResponseCallback& onResponse,
                          const MoxTransport::EventCallback& onEvent) {
    ReceivedFrames frames;
    if (!frames.receive(socket)) return MoxReadResult::NothingWaiting;
    // Must come before byteAt(1), which would otherwise read from a frame that may be missing or
    // empty.
    if (frames.size() < 2 || !frames.hasSize(0, 1) || !frames.hasSize(1, 1)) return MoxReadResult::Malformed;
    switch (static_cast<MoxMessageKind>(frames.byteAt(1))) {
    case MoxMessageKind::Response: return readResponse(frames, onResponse);
    case MoxMessageKind::Event: return readEvent(frames, onEvent);
    // A message of kind Request lands here too, since the client only sends those.
    default: return MoxReadResult::UnknownKind;
    }
}

} // namespace dravikclient
