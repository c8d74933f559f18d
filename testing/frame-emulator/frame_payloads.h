#pragma once
// Frame bytes as a frame writes them: the header and escaped payload of a
// reply, the reply payloads the protocol library only reads (identification
// in both forms), and the decoding of a received request's header.

#include "protocol/messages/identification_messages.h"
#include "protocol/wire/frame_cursors.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ArdoTesting {

using Bytes = std::vector<std::uint8_t>;

struct FrameHeader {
    std::uint16_t session = 0xFFFF;
    std::uint16_t type = 0;
    std::uint16_t sequence = 0;
    bool nak = false;
    bool auth = false;
};

/// A received frame: its header, the escaped payload as sent (read it with
/// the library's cursor) and the same payload unescaped.
struct DecodedFrame {
    FrameHeader header;
    Bytes escapedPayload;
    Bytes payload;
    Tessel::ReadCursor cursor() const {
        return Tessel::ReadCursor(escapedPayload.data(), escapedPayload.data() + escapedPayload.size());
    }
};

std::optional<DecodedFrame> decodeFrame(const std::uint8_t* data, std::size_t size);

/// The whole frame: start byte, header, escaped payload, checksum, end byte.
Bytes encodeFrame(const FrameHeader& header, const Bytes& payload);

/// Appends big-endian values and texts to an unescaped payload.
class PayloadWriter {
public:
    PayloadWriter& u8(std::uint8_t v);
    PayloadWriter& u16(std::uint16_t v);
    PayloadWriter& u32(std::uint32_t v);
    PayloadWriter& bytes(const Bytes& data);
    /// The text cut to `width` bytes, filled with `pad`.
    PayloadWriter& text(std::string_view text, std::size_t width, char pad = '\0');
    /// `units` UTF-16 units (high byte first), filled with `pad`.
    PayloadWriter& wideText(std::string_view utf8, std::size_t units, char16_t pad = 0);
    /// `count` flags packed 8 to a byte, entry 0 in bit 0.
    PayloadWriter& bitmap(const std::vector<bool>& flags);
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

using Identification = Tessel::Message::SingleByteRequest::Identification;

/// The reply to an identification request in its short form.
void writeShortIdentification(PayloadWriter& out, const Identification& id);
/// The extended, versioned form up to `version`.
void writeExtendedIdentification(PayloadWriter& out, const Identification& id, std::uint16_t version);

} // namespace ArdoTesting
