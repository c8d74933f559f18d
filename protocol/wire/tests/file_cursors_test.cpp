#include "protocol/wire/file_cursors.h"

#include "protocol/file/tests/file_test_support.h"
#include "protocol/wire/text_codecs.h"

#include <gtest/gtest.h>

#include <functional>

namespace Tessel::File {
namespace {

using Testing::bytes;

/// The bytes of UTF-16 units in either byte order.
std::string unitBytes(std::u16string_view text, bool bigEndian) {
    std::string out;
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

struct WriterCase {
    const char* name;
    std::function<void(FileWriter&)> write;
    std::string expected;
};

TEST(FieldFormats, WritersProduceTheDocumentedBytes) {
    const WriterCase cases[] = {
        {"u16", [](FileWriter& w) { w.writeU16(0x1234); }, bytes({0x12, 0x34})},
        {"u16 little endian", [](FileWriter& w) { w.writeU16LittleEndian(0x1234); }, bytes({0x34, 0x12})},
        {"u32", [](FileWriter& w) { w.writeU32(0x1020304); }, bytes({1, 2, 3, 4})},
        {"padded", [](FileWriter& w) { w.writePaddedText("ABC", 6); }, "ABC   "},
        {"padded cut", [](FileWriter& w) { w.writePaddedText("ABCDEFGH", 6); }, "ABCDEF"},
        {"zero padded", [](FileWriter& w) { w.writeZeroPaddedText("ABC", 5); }, bytes({'A', 'B', 'C', 0, 0})},
        {"utf16 le", [](FileWriter& w) { w.writeUtf16LE("AB", 4); }, bytes({0x41, 0, 0x42, 0, 0x20, 0, 0x20, 0})},
        {"utf16 le cut", [](FileWriter& w) { w.writeUtf16LE("ABC", 2); }, bytes({0x41, 0, 0x42, 0})},
        {"utf16 le non-ascii padded", [](FileWriter& w) { w.writeUtf16LE("\xC3\xA9", 2); }, bytes({0xE9, 0, 0x20, 0})},
        // A pair cut by the field's end keeps its first half, as before.
        {"utf16 le cut in a pair", [](FileWriter& w) { w.writeUtf16LE("\xC3\xA9\xF0\x9F\x98\x80", 2); },
         bytes({0xE9, 0, 0x3D, 0xD8})},
        {"utf16 be longer than the stack buffer",
         [](FileWriter& w) {
             std::string text;
             for (int k = 0; k < 70; ++k) text += "\xC3\xA9";
             w.writeUtf16BE(text, 71);
         },
         [] {
             std::string out;
             for (int k = 0; k < 70; ++k) out += bytes({0, 0xE9});
             return out + bytes({0, 0x20});
         }()},
        {"utf16 be zero padded", [](FileWriter& w) { w.writeUtf16BEZeroPadded("AB", 4); },
         bytes({0, 0x41, 0, 0x42, 0, 0, 0, 0})},
        {"utf16 le ideographic", [](FileWriter& w) { w.writeUtf16LEIdeographicPadded("AB", 4); },
         bytes({0x41, 0, 0x42, 0, 0, 0x30, 0, 0x30})},
        {"utf16 be", [](FileWriter& w) { w.writeUtf16BE("AB", 4); }, bytes({0, 0x41, 0, 0x42, 0, 0x20, 0, 0x20})},
        {"bitmap",
         [](FileWriter& w) {
             w.writeBitmap({true, false, true, false, false, false, false, false, false, true}, 10);
         },
         bytes({0x05, 0x02})},
        {"zeros", [](FileWriter& w) { w.writeZeros(3); }, bytes({0, 0, 0})},
    };
    for (const WriterCase& c : cases) {
        FileWriter writer;
        c.write(writer);
        EXPECT_EQ(Testing::hex(writer.bytes()), Testing::hex(c.expected)) << c.name;
    }
}

TEST(FieldFormats, ReadTextDropsOnlyTheTrailingBlanks) {
    const std::string data = bytes({'A', 'B', 0x20, 0x00, 0x20, 0x20});
    FileReader reader(data);
    EXPECT_EQ(reader.readText(6), bytes({'A', 'B', 0x20, 0x00}));
    EXPECT_TRUE(reader.atEnd());
}

TEST(FieldFormats, Utf16ReadersTrimInTheirOrder) {
    // Units A, B, U+3000, U+0020, U+0000: NUL, then blank, then ideographic space go.
    const std::string firstData = bytes({0x41, 0, 0x42, 0, 0x00, 0x30, 0x20, 0, 0, 0});
    FileReader first(firstData);
    EXPECT_EQ(first.readUtf16LE(5), "AB");
    // Units A, B, U+0020, U+3000: the blank before the ideographic space stays.
    const std::string secondData = bytes({0x41, 0, 0x42, 0, 0x20, 0, 0x00, 0x30});
    FileReader second(secondData);
    EXPECT_EQ(second.readUtf16LE(4), "AB ");
    // Big-endian removes trailing NUL units only.
    const std::string thirdData = bytes({0, 0x41, 0, 0x20, 0, 0});
    FileReader third(thirdData);
    EXPECT_EQ(third.readUtf16BE(3), "A ");
    // The same order in a field of several blocks of ASCII units: NULs after
    // the blanks go, NULs before them stay.
    std::string blanksThenNuls = bytes({0x41, 0, 0x42, 0});
    for (int k = 0; k < 12; ++k) blanksThenNuls += bytes({0x20, 0});
    blanksThenNuls += std::string(16, '\0');
    FileReader sixth(blanksThenNuls);
    EXPECT_EQ(sixth.readUtf16LE(22), "AB");
    std::string nulsThenBlanks = bytes({0x41, 0, 0x42, 0}) + std::string(24, '\0');
    for (int k = 0; k < 8; ++k) nulsThenBlanks += bytes({0x20, 0});
    FileReader seventh(nulsThenBlanks);
    EXPECT_EQ(seventh.readUtf16LE(22), std::string("AB") + std::string(12, '\0'));
    // A surrogate pair becomes one code point; a lone surrogate becomes "?".
    const std::string fourthData = bytes({0x3D, 0xD8, 0x00, 0xDE, 0x3D, 0xD8});
    FileReader fourth(fourthData);
    EXPECT_EQ(fourth.readUtf16LE(3), "\xF0\x9F\x98\x80?");
    // A field longer than the usual ones converts the same way.
    std::string longData;
    std::string longText;
    for (int k = 0; k < 70; ++k) {
        longData += bytes({0xE9, 0});
        longText += "\xC3\xA9";
    }
    FileReader fifth(longData);
    EXPECT_EQ(fifth.readUtf16LE(70), longText);
}

TEST(FieldFormats, Utf16FieldsReplaceTheTextTheyAreReadInto) {
    // Units are checked for ASCII eight at a time, then one by one: a unit
    // whose low byte alone is ASCII (U+0141) must not pass as that letter,
    // wherever it sits.
    struct Case {
        const char* name;
        std::u16string_view field;
        std::string expected;
    };
    const Case cases[] = {
        {"ascii", u"ABCDEFGHI", "ABCDEFGHI"},
        {"in the first four", u"AŁCDEFGHI",
         "A\xC5\x81"
         "CDEFGHI"},
        {"in the second four", u"ABCDEFŁHI",
         "ABCDEF\xC5\x81"
         "HI"},
        {"in the tail", u"ABCDEFGHŁ", "ABCDEFGH\xC5\x81"},
        {"high bit of the low byte", u"ABCDEFGéI", "ABCDEFG\xC3\xA9I"},
        {"empty", u"", ""},
        // Fields of several blocks of eight units.
        {"in the third block", u"ABCDEFGHIJKLMNOPŁRSTUVWX",
         "ABCDEFGHIJKLMNOP\xC5\x81"
         "RSTUVWX"},
        {"last of three blocks", u"ABCDEFGHIJKLMNOPQRSTUVWŁ", "ABCDEFGHIJKLMNOPQRSTUVW\xC5\x81"},

    };
    for (const Case& c : cases) {
        const std::string littleEndian = unitBytes(c.field, false);
        std::string read = "a longer text held before";
        FileReader little(littleEndian);
        little.readUtf16LE(c.field.size(), read);
        EXPECT_EQ(read, c.expected) << c.name;
        const std::string bigEndian = unitBytes(c.field, true);
        FileReader big(bigEndian);
        EXPECT_EQ(big.readUtf16BE(c.field.size()), c.expected) << c.name;
    }
}

// The writers convert a block at a time too: wherever a non-ASCII character
// falls in a field of several blocks, and however the text is cut or filled,
// the units are those of the text, and read back as the text.
TEST(FieldFormats, Utf16FieldsOfSeveralBlocksRoundTrip) {
    struct Case {
        std::string utf8;
        std::u16string field; // the text as its 24 units, filled with blanks
        std::string back;     // what reading the field gives, when not the text
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", u"ABCDEFGHIJKLMNOPQRST    ", {}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", u"ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"ABCDEFG\xC5\x81IJKLMNOPQRSTUVWX", u"ABCDEFGŁIJKLMNOPQRSTUVWX", {}},
        {"ABCDEFGH\xC5\x81JKLMNOPQRSTUVWX", u"ABCDEFGHŁJKLMNOPQRSTUVWX", {}},
        {"ABCDEFGHIJKLMNOP\xC5\x81RSTUVWX", u"ABCDEFGHIJKLMNOPŁRSTUVWX", {}},
        {"Unicode description \xE2\x82\xAC 12", u"Unicode description € 12", {}},
        {"\xC3\x89"
         "cran 12",
         u"Écran 12                ",
         {}},
    };
    for (const Case& c : cases) {
        FileWriter little;
        little.writeUtf16LE(c.utf8, 24);
        EXPECT_EQ(Testing::hex(little.bytes()), Testing::hex(unitBytes(c.field, false))) << c.utf8;
        FileReader back(little.bytes());
        EXPECT_EQ(back.readUtf16LE(24), c.back.empty() ? c.utf8 : c.back) << c.utf8;
        FileWriter big;
        big.writeUtf16BE(c.utf8, 24);
        EXPECT_EQ(Testing::hex(big.bytes()), Testing::hex(unitBytes(c.field, true))) << c.utf8;
    }
}

TEST(FieldFormats, ReadsPastTheEndGiveZerosAndFail) {
    const std::string data = bytes({0x12});
    FileReader reader(data);
    EXPECT_EQ(reader.readU16(), 0);
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(reader.readU8(), 0);
    EXPECT_EQ(reader.readUtf16LE(4), "");
    EXPECT_EQ(reader.readText(2), std::string(2, '\0'));
}

TEST(FieldFormats, ReadBitmapTakesBitsFromTheLeastSignificantUp) {
    const std::string data = bytes({0x05, 0x02});
    FileReader reader(data);
    const std::vector<bool> bits = reader.readBitmap(10);
    const std::vector<bool> expected = {true, false, true, false, false, false, false, false, false, true};
    EXPECT_EQ(bits, expected);
}

TEST(FieldFormats, TextConversions) {
    EXPECT_EQ(utf8ToLatin1("\xC3\xA9"), bytes({0xE9}));
    EXPECT_EQ(utf8ToLatin1("\xE4\xB8\xAD"), "?");
    EXPECT_EQ(utf8ToLatin1("plain"), "plain");
    EXPECT_EQ(utf8ToWindows1252("\xE2\x82\xAC"), bytes({0x80}));
    EXPECT_EQ(utf8ToWindows1252("a\xE4\xB8\xAD"), "a?");
    EXPECT_EQ(utf8ToWindows1252("\xC3\xA9"), bytes({0xE9}));
    EXPECT_EQ(windows1252ToUtf8(bytes({0x80, 0xE9})), "\xE2\x82\xAC\xC3\xA9");
    EXPECT_EQ(utf8ToUtf16LE("\xF0\x9F\x98\x80"), bytes({0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(utf8ToUtf16BE("A\xC3\xA9"), bytes({0, 0x41, 0, 0xE9}));
    // Broken UTF-8 is replaced, never passed on.
    EXPECT_EQ(utf8ToUtf16BE(bytes({0xC3})), bytes({0, '?'}));
    EXPECT_EQ(utf8ToUtf16LE("a\xF0\x9F\x98\x80"
                            "b\xC3"),
              bytes({0x61, 0, 0x3D, 0xD8, 0x00, 0xDE, 0x62, 0, '?', 0}));
    EXPECT_TRUE(hasNonAsciiCharacters("a\xC3\xA9"));
    EXPECT_FALSE(hasNonAsciiCharacters("abc"));
    // Long texts are checked eight bytes at a time, then the rest byte by byte.
    EXPECT_FALSE(hasNonAsciiCharacters(std::string(17, 'a')));
    EXPECT_TRUE(hasNonAsciiCharacters("abc\xC3\xA9" + std::string(16, 'a')));
    EXPECT_TRUE(hasNonAsciiCharacters(std::string(16, 'a') + "\xC3\xA9"));
    EXPECT_EQ(trimTrailingSpaces(bytes({'a', ' ', 0, ' ', ' '})), bytes({'a', ' ', 0}));
}

} // namespace
} // namespace Tessel::File
