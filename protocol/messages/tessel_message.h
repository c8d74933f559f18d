#pragma once
// Message base and frame codec of the frame protocol.
//
// Frame on the wire: D5, session (16), type low byte, flags/type/sequence
// byte, sequence low byte, payload, checksum, DD; every byte between the
// start and end byte is escaped (see protocol/wire/escapes.h). Concrete messages add
// their parameters and three operations: WritePayload, ReadPayload and
// ToString.
//
// Thread safety: none inside; one message is used by one thread at a time.

#include "protocol/wire/frame_cursors.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tessel {

/// The two types a frame may send with its NAK flag set (as an answer, not
/// a refusal); the first also with its auth flag.
inline constexpr std::uint16_t kExclusiveControlClearType = 47;
inline constexpr std::uint16_t kEstablishConnectionType = 218;

/// The owned bytes of one frame.
class PacketData {
public:
    PacketData() = default;
    PacketData(const std::uint8_t* bytes, std::size_t length);
    virtual ~PacketData() = default;

    /// First byte; an empty buffer is first given the full frame size.
    std::uint8_t* buffer();
    const std::uint8_t* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    void resetForWrite();
    void resize(std::size_t n) { bytes_.resize(n); }
    /// Replaces the bytes with a copy of `length` bytes, in the storage
    /// already held when it is large enough.
    void assign(const std::uint8_t* bytes, std::size_t length) { bytes_.assign(bytes, bytes + length); }

protected:
    PacketData(const PacketData&) = default;
    PacketData& operator=(const PacketData&) = default;

    std::vector<std::uint8_t> bytes_;
};

/// Why Deserialize refused a frame.
enum class DecodeFailure : std::uint8_t {
    None,      ///< the frame was read (or not read yet)
    NotAFrame, ///< too short, no start or end byte, or escapes running into the trailer
    NakFlag,   ///< the NAK flag on a type that never answers with it
    AuthFlag,  ///< the auth flag on a type that never carries it
    Payload,   ///< the payload reader refused the payload: short, out of range, or a parameter unset
    Exception, ///< the payload reader threw
};

class TesselMessage : public PacketData {
public:
    static constexpr std::uint16_t kNoSession = 0xFFFF;

    /// A message to send.
    explicit TesselMessage(std::uint16_t type);
    /// A received datagram; logs (and keeps) datagrams above the frame size.
    TesselMessage(const std::uint8_t* bytes, std::size_t length);
    ~TesselMessage() override;

    /// Takes the next received datagram in place of the frame held, as the
    /// constructor from bytes does (header fields back to their construction
    /// values, the payload unread), reusing the buffer: for a caller that
    /// reads frames of one class again and again.
    void receive(const std::uint8_t* bytes, std::size_t length);

    /// Copies the parameters this message shares with `from`, with the
    /// sequence number and keep flag (reply matching and clones).
    virtual void copyParameters(const TesselMessage& from);
    /// Log text: the protocol name, then the class's parameters in braces.
    virtual std::string ToString() const;
    /// Writes the payload; false refuses the message (logged by the writer).
    virtual bool WritePayload(WriteCursor& cursor) const;
    /// Reads the payload; the cursor ends at the payload end.
    virtual bool ReadPayload(ReadCursor& cursor);
    /// An owned copy, or null for classes that are not kept after sending.
    virtual std::unique_ptr<TesselMessage> Clone() const;

    /// Parses the header; the payload cursor, or none for a malformed frame.
    std::optional<ReadCursor> parseHeader();
    /// Parses and reads the whole frame; never throws. False when refused,
    /// with the reason in decodeFailure().
    bool Deserialize();
    DecodeFailure decodeFailure() const { return decodeFailure_; }
    /// Rewrites the buffer as the complete frame; false (and logged) when the
    /// payload is refused or does not fit the frame.
    bool Serialize();

    std::uint16_t messageType() const { return type_; }
    std::uint16_t session() const { return session_; }
    std::uint16_t sequenceNumber() const { return sequence_; }
    bool nakFlag() const { return nak_; }
    bool authFlag() const { return auth_; }
    bool bit6Flag() const { return bit6_; }
    bool keepSequenceNumber() const { return keepSequence_; }
    std::uint16_t payloadSize() const { return payloadSize_; }
    std::optional<std::size_t> payloadStart() const { return payloadStart_; }
    /// Offset just past the payload (start + size); 0 before parsing.
    std::size_t payloadEnd() const { return payloadStart_.value_or(0) + payloadSize_; }

    void setSession(std::uint16_t session) { session_ = session; }
    void setKeepSequenceNumber(bool keep) { keepSequence_ = keep; }
    /// Takes `next` (or keeps its own number when the keep flag is set) and
    /// returns the number after it, modulo 2048.
    std::uint16_t assignSequenceNumber(std::uint16_t next);
    std::unique_ptr<TesselMessage> clone() const { return Clone(); }

protected:
    TesselMessage(const TesselMessage&) = default;
    TesselMessage& operator=(const TesselMessage&) = default;

private:
    std::uint16_t session_ = kNoSession;
    std::uint16_t sequence_ = 0;
    std::uint16_t type_ = 0;
    bool nak_ = false;
    bool bit6_ = false;
    bool auth_ = false;
    std::optional<std::size_t> payloadStart_;
    std::uint16_t payloadSize_ = 0;
    bool keepSequence_ = false;
    DecodeFailure decodeFailure_ = DecodeFailure::None;
};

/// Protocol name of a message type ("Unknown" for codes without one).
const std::string& messageTypeName(std::uint16_t type);
/// Name of a resource type in log texts ("Unknown" outside 0..6).
std::string resourceTypeName(std::int32_t code);

} // namespace Tessel
