#include "protocol/messages/tessel_message.h"

#include "protocol/messages/parameters.h"
#include "protocol/model/comm_log.h"

#include <array>
#include <exception>
#include <memory>
#include <optional>

namespace Tessel {

PacketData::PacketData(const std::uint8_t* bytes, std::size_t length) : bytes_(bytes, bytes + length) {}

std::uint8_t* PacketData::buffer() {
    if (bytes_.empty()) {
        bytes_.resize(kMaxFrameSize);
    }
    return bytes_.data();
}

void PacketData::resetForWrite() { bytes_.assign(kMaxFrameSize, 0); }

TesselMessage::TesselMessage(std::uint16_t type) : type_(type) {}

namespace {

/// Room for a frame written before it is copied into its message: the
/// thread's own buffer (one on the stack measured slower), or a buffer of its
/// own for a frame written while the thread's is in use (a payload writer
/// that serialised another message).
class ScratchFrame {
public:
    ScratchFrame() {
        if (inUse_) {
            own_ = std::make_unique<Frame>();
        } else {
            inUse_ = true;
        }
    }
    ~ScratchFrame() {
        if (!own_) inUse_ = false;
    }
    ScratchFrame(const ScratchFrame&) = delete;
    ScratchFrame& operator=(const ScratchFrame&) = delete;

    std::uint8_t* data() { return own_ ? own_->data() : threadFrame_.data(); }

private:
    using Frame = std::array<std::uint8_t, kMaxFrameSize>;
    static thread_local Frame threadFrame_;
    static thread_local bool inUse_;
    std::unique_ptr<Frame> own_;
};

thread_local ScratchFrame::Frame ScratchFrame::threadFrame_;
thread_local bool ScratchFrame::inUse_ = false;

void logOversizeDatagram(std::size_t length) {
    if (length > kMaxFrameSize) {
        commLog(CommLogLevel::Error,
                "TesselMessage creation failure: Maximum size exceeded. Size=" + std::to_string(length));
    }
}

} // namespace

TesselMessage::TesselMessage(const std::uint8_t* bytes, std::size_t length) : PacketData(bytes, length) {
    logOversizeDatagram(length);
}

TesselMessage::~TesselMessage() = default;

void TesselMessage::receive(const std::uint8_t* bytes, std::size_t length) {
    assign(bytes, length);
    logOversizeDatagram(length);
    session_ = kNoSession;
    sequence_ = 0;
    type_ = 0;
    nak_ = bit6_ = auth_ = false;
    payloadStart_.reset();
    payloadSize_ = 0;
    keepSequence_ = false;
    decodeFailure_ = DecodeFailure::None;
}

void TesselMessage::copyParameters(const TesselMessage& from) {
    sequence_ = from.sequence_;
    keepSequence_ = from.keepSequence_;
    copySharedParameters(*this, from);
}

std::string TesselMessage::ToString() const { return messageTypeName(type_); }

bool TesselMessage::WritePayload(WriteCursor&) const { return true; }

bool TesselMessage::ReadPayload(ReadCursor&) { return true; }

std::unique_ptr<TesselMessage> TesselMessage::Clone() const {
    if (const auto* cloneable = dynamic_cast<const IMessageCloner*>(this)) {
        return cloneable->cloneMessage();
    }
    return nullptr;
}

std::optional<ReadCursor> TesselMessage::parseHeader() {
    // Start byte, session, three header bytes, checksum and end byte.
    constexpr std::size_t kMinimumFrame = 8;
    const std::size_t n = bytes_.size();
    if (n < kMinimumFrame || bytes_.back() != kEndByte) {
        return std::nullopt;
    }
    const std::uint8_t* const begin = bytes_.data();
    ReadCursor header(begin, begin + n - 1);
    if (header.take() != kStartByte) {
        return std::nullopt;
    }
    const std::uint16_t session = readU16(header);
    const std::uint8_t a = header.take();
    const std::uint8_t b = header.take();
    const std::uint8_t c = header.take();
    if (!header.ok()) {
        return std::nullopt;
    }
    const std::size_t headerLength = static_cast<std::size_t>(header.position() - begin);
    const std::size_t trailerLength = isSpecialByte(bytes_[n - 2]) ? 3 : 2;
    if (headerLength + trailerLength > n) {
        return std::nullopt; // escapes ate into the trailer: not a frame
    }
    session_ = session;
    nak_ = (b & 0x80) != 0;
    bit6_ = (b & 0x40) != 0;
    auth_ = (b & 0x08) != 0;
    type_ = static_cast<std::uint16_t>(((b & 0x30) << 4) | a);
    sequence_ = static_cast<std::uint16_t>(((b & 0x07) << 8) | c);
    payloadStart_ = headerLength;
    payloadSize_ = static_cast<std::uint16_t>(n - headerLength - trailerLength);
    return ReadCursor(begin + headerLength, begin + headerLength + payloadSize_);
}

bool TesselMessage::Deserialize() {
    decodeFailure_ = DecodeFailure::None;
    try {
        auto cursor = parseHeader();
        if (!cursor) {
            decodeFailure_ = DecodeFailure::NotAFrame;
            return false;
        }
        if (nak_ && type_ != kExclusiveControlClearType && type_ != kEstablishConnectionType) {
            commLog(CommLogLevel::Error,
                    "TesselMessage Deserialize() failure: NAK flag set. MessageType=" + messageTypeName(type_));
            decodeFailure_ = DecodeFailure::NakFlag;
        }
        if (auth_ && type_ != kExclusiveControlClearType) {
            commLog(CommLogLevel::Error,
                    "TesselMessage Deserialize() failure: Auth flag set. MessageType=" + messageTypeName(type_));
            decodeFailure_ = DecodeFailure::AuthFlag;
        }
        if (decodeFailure_ != DecodeFailure::None) {
            return false;
        }
        if (!ReadPayload(*cursor)) {
            decodeFailure_ = DecodeFailure::Payload;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        commLog(CommLogLevel::Error, std::string("TesselMessage Deserialize() failure: ") + e.what() +
                                         ". MessageType=" + messageTypeName(type_));
        decodeFailure_ = DecodeFailure::Exception;
        return false;
    }
}

bool TesselMessage::Serialize() {
    // The cursor overwrites every byte it keeps, so nothing is zero-filled
    // first: a buffer with a whole frame's room is written in place (growing
    // it zero-fills no more than the room past the frame before), any other
    // frame in scratch room and then copied once, so a small message holds no
    // more than its frame. A large one keeps a whole frame's room, so that
    // sending it again writes in place.
    const bool inPlace = bytes_.capacity() >= kMaxFrameSize;
    std::optional<ScratchFrame> scratch;
    if (inPlace)
        bytes_.resize(kMaxFrameSize);
    else
        scratch.emplace();
    std::uint8_t* const frame = inPlace ? bytes_.data() : scratch->data();
    WriteCursor cursor(frame, frame + kMaxFrameSize);
    cursor.putRaw(kStartByte);
    writeU16(cursor, session_);
    writeU8(cursor, static_cast<std::uint8_t>(type_));
    writeU8(cursor, static_cast<std::uint8_t>(((sequence_ >> 8) & 0x07) | ((type_ >> 4) & 0x30)));
    writeU8(cursor, static_cast<std::uint8_t>(sequence_));
    bool accepted = false;
    try {
        accepted = WritePayload(cursor);
    } catch (const std::exception& e) {
        commLog(CommLogLevel::Error, std::string("TesselMessage Serialize() failure: ") + e.what() +
                                         ". MessageType=" + messageTypeName(type_));
    }
    writeU8(cursor, static_cast<std::uint8_t>(-cursor.sum()));
    cursor.putRaw(kEndByte);
    if (!accepted || !cursor.ok()) {
        if (accepted) {
            commLog(CommLogLevel::Error,
                    "TesselMessage Serialize() failure: Maximum size exceeded. MessageType=" + messageTypeName(type_));
        }
        bytes_.clear();
        return false;
    }
    if (inPlace) {
        resize(cursor.written());
    } else {
        if (cursor.written() > kMaxFrameSize / 2) bytes_.reserve(kMaxFrameSize);
        assign(frame, cursor.written());
    }
    return true;
}

std::uint16_t TesselMessage::assignSequenceNumber(std::uint16_t next) {
    if (!keepSequence_) {
        sequence_ = static_cast<std::uint16_t>(next & 0x7FF);
    }
    return static_cast<std::uint16_t>((sequence_ + 1) & 0x7FF);
}

} // namespace Tessel
