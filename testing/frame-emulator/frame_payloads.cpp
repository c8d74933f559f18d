/*
 * Turns raw datagrams into a header plus payload, and headers plus payloads back into whole
 * frames. Payloads stay unescaped while they are built: the writer's chainable calls append to one
 * byte buffer, the two identification writers fill such a buffer from the model, and escaping
 * happens only when the frame is encoded. Field order and widths here are the wire layout, so
 * reordering calls changes the message.
 */
#include "testing/frame-emulator/frame_payloads.h"

#include "protocol/messages/tessel_message.h"
#include "protocol/wire/text_codecs.h"

namespace ArdoTesting {

std::optional<DecodedFrame> decodeFrame(const std::uint8_t* data, std::size_t size) {
    Tessel::TesselMessage message(data, size);
    auto cursor = message.parseHeader();
    if (!cursor) {
        return std::nullopt;
    }
    DecodedFrame frame;
    // Filled by position: the order must match FrameHeader, and swapping the two flags would still
    // compile.
    frame.header = {message.session(), message.messageType(), message.sequenceNumber(), message.nakFlag(),
                    message.authFlag()};
    // Copied before the loop below, because reading moves the cursor's position.
    frame.escapedPayload.assign(cursor->position(), cursor->end());
    while (!cursor->atEnd()) {
        const std::uint8_t b = Tessel::readU8(*cursor);
        // A read that fails, such as on a broken escape at the end, adds no byte.
        if (cursor->ok()) {
            frame.payload.push_back(b);
        }
    }
    return frame;
}

Bytes encodeFrame(const FrameHeader& header, const Bytes& payload) {
    // Room for the worst case, where escaping doubles every payload byte; the surplus is cut off
    // at the end.
    Bytes frame(Tessel::kMaxFrameSize + 2 * payload.size());
    Tessel::WriteCursor cursor(frame.data(), frame.data() + frame.size());
    cursor.putRaw(Tessel::kStartByte);
    Tessel::writeU16(cursor, header.session);
    Tessel::writeU8(cursor, static_cast<std::uint8_t>(header.type));
    // Holds sequence bits 8 to 10 and type bits 8 and 9 beside the flags. Type 0x123 with sequence
    // 0x2A5 and no flags gives 0x23, 0x12, 0xA5. Higher bits of either number are dropped.
    Tessel::writeU8(cursor, static_cast<std::uint8_t>(((header.sequence >> 8) & 0x07) | ((header.type >> 4) & 0x30) |
                                                      (header.nak ? 0x80 : 0) | (header.auth ? 0x08 : 0)));
    Tessel::writeU8(cursor, static_cast<std::uint8_t>(header.sequence));
    Tessel::writeBytes(cursor, payload);
    // Negates the running sum, so it has to follow the last payload byte: a sum of 0x35 gives
    // 0xCB.
    Tessel::writeU8(cursor, static_cast<std::uint8_t>(-cursor.sum()));
    cursor.putRaw(Tessel::kEndByte);
    frame.resize(cursor.written());
    return frame;
}

PayloadWriter& PayloadWriter::u8(std::uint8_t v) {
    bytes_.push_back(v);
    return *this;
}

PayloadWriter& PayloadWriter::u16(std::uint16_t v) { return u8(static_cast<std::uint8_t>(v >> 8)).u8(v & 0xFF); }

PayloadWriter& PayloadWriter::u32(std::uint32_t v) {
    return u16(static_cast<std::uint16_t>(v >> 16)).u16(static_cast<std::uint16_t>(v));
}

PayloadWriter& PayloadWriter::bytes(const Bytes& data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
}

PayloadWriter& PayloadWriter::text(std::string_view text, std::size_t width, char pad) {
    for (std::size_t i = 0; i < width; ++i) {
        u8(static_cast<std::uint8_t>(i < text.size() ? text[i] : pad));
    }
    return *this;
}

PayloadWriter& PayloadWriter::wideText(std::string_view utf8, std::size_t units, char16_t pad) {
    // Converted first, so the width counts UTF-16 units, not UTF-8 bytes; a character outside the
    // basic plane takes two.
    const std::u16string wide = Tessel::utf8ToUtf16(utf8);
    for (std::size_t i = 0; i < units; ++i) {
        u16(i < wide.size() ? wide[i] : pad);
    }
    return *this;
}

// Ten flags with 0, 3 and 9 set give 0x09, 0x02. Unused high bits of the last byte stay zero, and
// an empty list adds nothing.
PayloadWriter& PayloadWriter::bitmap(const std::vector<bool>& flags) {
    for (std::size_t i = 0; i < flags.size(); i += 8) {
        std::uint8_t b = 0;
        for (std::size_t bit = 0; bit < 8 && i + bit < flags.size(); ++bit) {
            b |= flags[i + bit] ? static_cast<std::uint8_t>(1u << bit) : 0;
        }
        u8(b);
    }
    return *this;
}

void writeShortIdentification(PayloadWriter& out, const Identification& id) {
    out.u8(static_cast<std::uint8_t>(id.flags)).u16(id.idWord2).u16(id.idWord3).u16(id.portCount);
    out.u8(id.exclusionMarker);
    for (const std::uint16_t value :
         {id.partyLineCount, id.ifbCount, id.specialListCount, id.relayCount, id.isoCount, id.blockValue13,
          id.frameCount, id.blockValue15, id.tramselCount, id.pageCount, id.keypanelCount}) {
        // Only the low byte fits in this form: a count of 300 goes out as 44.
        out.u8(static_cast<std::uint8_t>(value));
    }
    out.u16(id.digitalInputCount).u8(static_cast<std::uint8_t>(id.dimCount));
    out.u8(static_cast<std::uint8_t>(id.groupCount)).u32(id.idValue);
}

// Groups are cumulative and in ascending order: version 3 carries groups 1, 2 and 3, version 0
// just the flags and the version.
void writeExtendedIdentification(PayloadWriter& out, const Identification& id, std::uint16_t v) {
    const auto extra = [&id](std::uint8_t key) {
        const auto found = id.extraValues.find(key);
        // An absent key is sent as zero, so later fields keep their offsets.
        return found == id.extraValues.end() ? std::uint16_t{0} : found->second;
    };
    out.u16(id.flags).u16(v);
    if (v >= 1) {
        for (const std::uint16_t value :
             {id.portCount,      id.partyLineCount,  id.ifbCount,         id.specialListCount, id.relayCount,
              id.isoCount,       id.groupCount,      id.uplResourceCount, id.spclCount,        id.digitalInputCount,
              id.blockValue10,   id.type42Count,     id.dimCount,         id.blockValue13,     id.frameCount,
              id.blockValue15,   id.tramselCount,    id.keypanelCount,    id.pageCount,        id.keyCount,
              id.talkLevelCount, id.listenLevelCount}) {
            out.u16(value);
        }
    }
    if (v >= 2) out.u16(static_cast<std::uint16_t>(id.options));
    if (v >= 3) out.u16(id.autodialCount);
    if (v >= 4) out.u16(id.alphaByteCount);
    if (v >= 5) out.u16(extra(1)).u16(extra(2)).u16(extra(3)).u16(id.group5Value);
    if (v >= 6) out.u16(extra(4));
    if (v >= 7) out.u16(id.assignmentGroupCount).u16(id.ifbSpecialListCount);
    if (v >= 8) {
        for (std::size_t f = 0; f < 8; ++f) out.u16(id.frameValueA[f]);
    }
    if (v >= 9) out.u16(id.portsWithLabels).u16(id.labelsPerPort);
    if (v >= 10) out.text(id.intercomName, 4, ' ');
    if (v >= 11) out.u16(id.group11Value);
    if (v >= 12) out.u16(id.group12Value1).u16(id.group12Value2);
    if (v >= 13) {
        for (std::size_t f = 0; f < 8; ++f) out.u16(id.frameValueB[f]);
    }
    if (v >= 14) {
        for (std::size_t f = 0; f < 8; ++f) out.u16(id.frameValueC[f]);
    }
    // The upper half of the options whose lower half went out in group 2: 0x00030001 sends 1 there
    // and 3 here.
    if (v >= 15) out.u16(static_cast<std::uint16_t>(id.options >> 16));
    if (v >= 16) {
        // Frames 8 and 9 go frame by frame in the order A, C, B, unlike the earlier groups, which
        // send one array at a time.
        for (std::size_t f = 8; f < 10; ++f) out.u16(id.frameValueA[f]).u16(id.frameValueC[f]).u16(id.frameValueB[f]);
    }
    if (v >= 17) out.u16(id.group17Value);
    if (v >= 18) out.u16(id.sipList[0]).u16(id.group18Value);
    if (v >= 19) out.u16(id.group19Value1).u16(id.group19Value2);
    if (v >= 20) {
        out.u16(id.sipCount);
        // Starts at 1 because entry 0 went out in group 18. A count of 3 is followed by two
        // entries, zero where the list is shorter.
        for (std::size_t i = 1; i < id.sipCount; ++i) out.u16(i < id.sipList.size() ? id.sipList[i] : 0);
    }
    if (v >= 21) out.u16(id.group21Value);
    if (v >= 22) out.u16(id.group22Value1).u16(id.group22Value2);
    if (v >= 23) out.u16(id.portsWithRemoteVolumes).u16(id.remoteVolumesPerPort);
    if (v >= 24) out.u16(id.frameTypeOverride);
    if (v >= 25) out.u16(id.group25Value);
}

} // namespace ArdoTesting
