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
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tessel {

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

protected:
    PacketData(const PacketData&) = default;
    PacketData& operator=(const PacketData&) = default;

    std::vector<std::uint8_t> bytes_;
};

class TesselMessage : public PacketData {
public:
    static constexpr std::uint16_t kNoSession = 0xFFFF;

    /// A message to send.
    explicit TesselMessage(std::uint16_t type);
    /// A received datagram; logs (and keeps) datagrams above the frame size.
    TesselMessage(const std::uint8_t* bytes, std::size_t length);
    ~TesselMessage() override;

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
    /// Parses and reads the whole frame; never throws.
    bool Deserialize();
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
};

/// Protocol name of a message type ("Unknown" for codes without one).
const std::string& messageTypeName(std::uint16_t type);
/// Name of a resource type in log texts ("Unknown" outside 0..6).
std::string resourceTypeName(std::int32_t code);
std::ostream& writeResourceTypeName(std::ostream& os, std::int32_t code);

} // namespace Tessel
