/*
 * Checks the frame primitives in two ways: against literal bytes and values, and by running the
 * bulk paths beside the byte-at-a-time ones. Write cases pass through `cursorBytes`, which hands a
 * callback a fresh cursor and returns just what it wrote; read cases lay a cursor over a local
 * array and look at the value, the position and `ok()`. The bulk tests generate their runs from
 * fixed seeds and take `put` and `take` as the reference, so a mistake in those two has to be
 * caught by the literal cases. One small test covers presence bits and resource names.
 */
#include "protocol/messages/tests/test_support.h"
#include "protocol/wire/frame_cursors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace TestSupport;
using namespace Tessel;

namespace {

// Gives the callback 64 zeroed bytes, then shrinks the buffer to `written()`, so a comparison also
// catches missing or surplus bytes. A case that outgrows the buffer is reported here through
// `ok()`, but the shortened result is still returned and compared.
Bytes cursorBytes(const std::function<void(WriteCursor&)>& write) {
    Bytes buffer(64);
    WriteCursor c(buffer.data(), buffer.data() + buffer.size());
    write(c);
    EXPECT_TRUE(c.ok());
    buffer.resize(c.written());
    return buffer;
}

} // namespace

TEST(Primitives, WritersEscapeAndPad) {
    // `actual` is filled while the array is being built, so every write has already run before the
    // loop compares anything.
    struct Case {
        const char* what;
        Bytes actual;
        Bytes expected;
    };
    const Case cases[] = {
        {"writeU16 DDDA", cursorBytes([](auto& c) { writeU16(c, 0xDDDA); }), bytes({0xDA, 0xDD, 0xDA, 0xDA})},
        {"writeU8 D5", cursorBytes([](auto& c) { writeU8(c, 0xD5); }), bytes({0xDA, 0xD5})},
        {"writeU8 D6", cursorBytes([](auto& c) { writeU8(c, 0xD6); }), bytes({0xD6})},
        {"writeNibbles 1 A", cursorBytes([](auto& c) { writeNibbles(c, 0x1, 0xA); }), bytes({0xDA, 0x1A})},
        {"writeU32", cursorBytes([](auto& c) { writeU32(c, 0x01AD0203); }), bytes({0x01, 0xDA, 0xAD, 0x02, 0x03})},
        {"writeText pads", cursorBytes([](auto& c) { writeText(c, "AB", 4); }), bytes({0x41, 0x42, 0x00, 0x00})},
        {"writeText cuts", cursorBytes([](auto& c) { writeText(c, "ABCDEF", 4); }), bytes({0x41, 0x42, 0x43, 0x44})},
        {"writeWideText", cursorBytes([](auto& c) { writeWideText(c, "AB", 4); }),
         bytes({0x00, 0x41, 0x00, 0x42, 0x00, 0x00, 0x00, 0x00})},
        {"writeSpacePaddedWideText", cursorBytes([](auto& c) { writeSpacePaddedWideText(c, "AB", 4); }),
         bytes({0x00, 0x41, 0x00, 0x42, 0x00, 0x20, 0x00, 0x20})},
        {"writePaddedWideText", cursorBytes([](auto& c) { writePaddedWideText(c, "AB", 4); }),
         bytes({0x00, 0x41, 0x00, 0x42, 0x30, 0x00, 0x30, 0x00})},
        {"wide text escapes", cursorBytes([](auto& c) { writeWideText(c, "\xE3\x83\x9D", 1); }),
         bytes({0x30, 0xDA, 0xDD})},
        {"bit field 10, bits 0 and 9", cursorBytes([](auto& c) {
             // Entry 9 falls in byte 9 / 8 = 1 at bit 9 mod 8 = 1, hence 0x02 in the second byte;
             // the six bits past entry 9 stay clear.
             IndexedBitField f(10);
             f.set(0);
             f.set(9);
             f.Serialize(c);
         }),
         bytes({0x01, 0x02})},
        {"bit field 8, all set", cursorBytes([](auto& c) {
             IndexedBitField f(8);
             for (int i = 0; i < 8; ++i) f.set(i);
             f.Serialize(c);
         }),
         bytes({0xFF})},
        {"bit field 0", cursorBytes([](auto& c) { IndexedBitField(0).Serialize(c); }), Bytes{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
}

// A cursor only points into its input, so each byte array is a named local that outlives the
// cursor reading it.
TEST(Primitives, ReadersUndoEscapesAndStayInBounds) {
    // Four raw bytes carry two values: `take` steps over the first 0xDA and returns 0xDD, then
    // steps over the third byte and returns the 0xDA behind it.
    const Bytes u16 = bytes({0xDA, 0xDD, 0xDA, 0xDA});
    ReadCursor c(u16.data(), u16.data() + u16.size());
    EXPECT_EQ(readU16(c), 0xDDDA);
    EXPECT_EQ(c.position(), u16.data() + 4);
    EXPECT_TRUE(c.ok());

    // The text ends at the third unit, yet all four units must be consumed, or the next field of a
    // payload would start inside the padding.
    const Bytes padded = bytes({0x00, 0x41, 0x00, 0x42, 0x30, 0x00, 0x30, 0x00});
    ReadCursor p(padded.data(), padded.data() + padded.size());
    EXPECT_EQ(readPaddedWideText(p, 4), "AB");
    EXPECT_TRUE(p.atEnd());

    const Bytes wide = bytes({0x00, 0x41, 0x00, 0x42, 0x00, 0x00, 0x00, 0x00});
    ReadCursor w(wide.data(), wide.data() + wide.size());
    EXPECT_EQ(readWideText(w, 4), "AB");

    // The zero byte cuts the result to "A", but the cursor still moves past all four bytes of the
    // field.
    const Bytes text = bytes({0x41, 0x00, 0x42, 0x43});
    ReadCursor t(text.data(), text.data() + text.size());
    EXPECT_EQ(readText(t, 4), "A");
    EXPECT_TRUE(t.atEnd());

    // Zero-terminated text is read raw: 0xDA is kept as a character. Were it undone as an escape,
    // the zero behind it would count as data and the text would run on. The first call stops after
    // that zero, leaving only 0x42 for the second.
    const Bytes cstring = bytes({0x41, 0xDA, 0x00, 0x42});
    ReadCursor s(cstring.data(), cstring.data() + cstring.size());
    EXPECT_EQ(readCString(s), "A\xDA");
    EXPECT_EQ(readCString(s), "");
    EXPECT_FALSE(s.ok()); // no terminating zero before the end

    // Short input: the cursor fails and reads give zeros, never past the end.
    const Bytes shortBytes = bytes({0x12, 0xDA});
    // 0x12 becomes the high byte; the 0xDA is then skipped as an escape with nothing behind it, so
    // the low byte reads as 0 and the cursor fails.
    ReadCursor r(shortBytes.data(), shortBytes.data() + shortBytes.size());
    EXPECT_EQ(readU16(r), 0x1200);
    EXPECT_FALSE(r.ok());
    // The end is set after one byte, so the remaining three reads each give 0 and 0x12 ends up in
    // the top byte.
    ReadCursor r2(shortBytes.data(), shortBytes.data() + 1);
    EXPECT_EQ(readU32(r2), 0x12000000u);
    EXPECT_FALSE(r2.ok());
    ReadCursor r3(shortBytes.data(), shortBytes.data() + 1);
    EXPECT_EQ(readText(r3, 40), "");
    EXPECT_FALSE(r3.ok());

    // 0xFE sets bits 1 to 7 of the second byte, which would be entries 9 to 15. The field has ten
    // entries, so entry 9 is set while entry 10 reads as clear although its bit was on the wire.
    const Bytes bits = bytes({0x01, 0xFE});
    ReadCursor b(bits.data(), bits.data() + bits.size());
    IndexedBitField field(10);
    ASSERT_TRUE(field.Deserialize(b));
    EXPECT_TRUE(field.test(0));
    EXPECT_TRUE(field.test(9));
    EXPECT_FALSE(field.test(1));
    EXPECT_FALSE(field.test(10));
}

TEST(Primitives, PresenceBitsAndResourceNames) {
    // Index 3 is one past the last of three entries: setting it neither grows the vector nor
    // changes it, and testing it gives false. The value 7 shows that a flag may be set with a
    // number other than 1.
    std::vector<bool> bits;
    ArdoProtocol::resetPresenceBitmap(bits, 3);
    ArdoProtocol::setPresenceBit(bits, 3, 1);
    EXPECT_EQ(bits, std::vector<bool>(3, false));
    EXPECT_FALSE(ArdoProtocol::testPresenceBit(bits, 3));
    ArdoProtocol::setPresenceBit(bits, 2, 7);
    EXPECT_TRUE(ArdoProtocol::testPresenceBit(bits, 2));

    EXPECT_EQ(resourceTypeName(7), "Unknown");
    EXPECT_EQ(resourceTypeName(4), "KA_Color");
    EXPECT_EQ(resourceTypeName(-1), "Unknown");
}

TEST(Primitives, WriteCursorStopsAtItsEnd) {
    // `put` checks room for the escape and its byte together before storing either, so the refused
    // 0xDD leaves no lone escape and `written()` stays at 2.
    Bytes buffer(3);
    WriteCursor c(buffer.data(), buffer.data() + buffer.size());
    EXPECT_EQ(writeU16(c, 0x0102), 2u);
    EXPECT_EQ(writeU8(c, 0xDD), 0u); // needs two bytes, one is left
    EXPECT_FALSE(c.ok());
    EXPECT_EQ(c.written(), 2u);
}

// The bulk writer scans whole blocks at once; it must give exactly what the
// byte-at-a-time writer gives, wherever the special bytes fall in a block
// and however the run is cut, and fail as a whole when the buffer is short.
TEST(Primitives, BulkWriteMatchesByteWrites) {
    // The fixed seed makes every run use the same data, so a failure can be repeated. Unsigned
    // arithmetic wraps, which the generator relies on.
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 100u, 2048u}) {
        for (int density : {0, 1, 8, 64}) { // specials per 64 bytes
            Bytes data(length);
            for (auto& b : data) {
                // The low six bits of `r` decide whether a listed special byte is used, and the
                // bits above them supply the ordinary value. That value can itself be special, so
                // density 0 does not mean a run without escapes; density 64 takes every byte from
                // the list.
                const std::uint32_t r = next() >> 8;
                b = static_cast<std::uint8_t>(r % 64 < static_cast<std::uint32_t>(density) ? kSpecialByteList[r % 7]
                                                                                           : (r >> 6) & 0xFF);
            }
            // Room for the worst case, where each byte needs an escape, plus the leading byte.
            // That leading 0x11 also gives the checksum a value before the bulk call, so
            // `putBytes` must add to the sum and not restart it.
            Bytes bulk(2 * length + 1), single(2 * length + 1);
            WriteCursor a(bulk.data(), bulk.data() + bulk.size());
            WriteCursor b(single.data(), single.data() + single.size());
            a.put(0x11);
            b.put(0x11);
            const std::size_t bulkWritten = a.putBytes(data.data(), data.size());
            std::size_t singleWritten = 0;
            for (const std::uint8_t v : data) singleWritten += b.put(v);
            ASSERT_EQ(bulkWritten, singleWritten) << length << " " << density;
            EXPECT_EQ(a.sum(), b.sum()) << length << " " << density;
            EXPECT_TRUE(
                std::equal(bulk.begin(), bulk.begin() + static_cast<std::ptrdiff_t>(a.written()), single.begin()))
                << length << " " << density;

            // An empty run needs no room, so no buffer could be too short for it.
            if (singleWritten == 0) continue;
            Bytes shortBuffer(singleWritten); // one byte too few after the leading one
            WriteCursor c(shortBuffer.data(), shortBuffer.data() + shortBuffer.size());
            c.put(0x11);
            EXPECT_EQ(c.putBytes(data.data(), data.size()), 0u) << length << " " << density;
            EXPECT_FALSE(c.ok()) << length << " " << density;
        }
    }
}

// The bulk reader also works in whole blocks: escapes anywhere in a block (its
// last place included, where the escaped byte lies in the next block), runs
// of escaped escape bytes, and input cut short, which zero-fills and fails.
TEST(Primitives, BulkReadMatchesByteReads) {
    std::uint32_t seed = 54321;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (std::size_t length : {1u, 15u, 16u, 17u, 33u, 100u, 2048u}) {
        for (int density : {0, 1, 8, 64}) {
            Bytes raw(length);
            for (auto& b : raw) {
                const std::uint32_t r = next() >> 8;
                b = static_cast<std::uint8_t>(r % 64 < static_cast<std::uint32_t>(density) ? kEscapeByte
                                                                                           : (r >> 6) & 0xFF);
            }
            // Dropping the last raw byte can leave an escape without its partner. For length 1 it
            // leaves empty input.
            for (const std::size_t cut : {raw.size(), raw.size() - 1}) {
                ReadCursor single(raw.data(), raw.data() + cut);
                Bytes expected;
                while (!single.atEnd()) expected.push_back(single.take());
                // `take` returned 0 for that lone escape and the loop stored it, so the
                // placeholder is removed before comparing.
                if (!single.ok()) expected.pop_back(); // an escape with nothing behind it

                // Asking for one byte more than the input holds must fail and zero the whole
                // output, including the part that could have been read. The 0xEE fill makes bytes
                // left untouched stand out.
                for (const std::size_t want : {expected.size(), expected.size() + 1}) {
                    const bool fits = want == expected.size();
                    ReadCursor bulk(raw.data(), raw.data() + cut);
                    Bytes got(want, 0xEE);
                    readBytes(bulk, got.data(), got.size());
                    ASSERT_EQ(bulk.ok(), fits) << length << " " << density << " " << cut << " " << want;
                    EXPECT_EQ(got, fits ? expected : Bytes(want, 0)) << length << " " << density << " " << cut;
                    // With a lone escape at the end, reading exactly the available values succeeds
                    // without touching it, so the end is expected only when the reference read was
                    // complete.
                    if (fits && single.ok()) {
                        EXPECT_TRUE(bulk.atEnd()) << length << " " << density << " " << cut;
                    }
                }
            }
        }
    }

    // An escape in the last place of a 16-byte block.
    Bytes edge(33, 0x42);
    // 33 raw bytes give 32 values: fifteen 0x41, the end byte whose escape is dropped, and sixteen
    // 0x42. The pair straddles raw places 15 and 16, so the reader has to carry the escape over
    // the block boundary.
    std::fill_n(edge.begin(), 15, 0x41);
    edge[15] = kEscapeByte;
    edge[16] = kEndByte;
    ReadCursor c(edge.data(), edge.data() + edge.size());
    Bytes got(32);
    readBytes(c, got.data(), got.size());
    Bytes expected(32, 0x42);
    std::fill_n(expected.begin(), 15, 0x41);
    expected[15] = kEndByte;
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(c.ok() && c.atEnd());
}
