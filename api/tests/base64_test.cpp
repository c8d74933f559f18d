#include "api/base64.h"

#include <gtest/gtest.h>

namespace {

using QuenbyMessages::Base64Decode;
using QuenbyMessages::Base64DecodeChecked;
using QuenbyMessages::Base64Encode;

std::vector<std::uint8_t> BytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// RFC 4648 section 10 test vectors.
TEST(Base64, KnownAnswersEncodeAndDecodeBothWays) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(BytesOf(plain)), encoded);
        EXPECT_EQ(Base64Decode(encoded), BytesOf(plain)) << encoded;
        EXPECT_EQ(Base64DecodeChecked(encoded), BytesOf(plain)) << encoded;
    }
    const std::vector<std::uint8_t> high = {0xfb, 0xff, 0xbf};
    EXPECT_EQ(Base64Encode(high), "+/+/");
    EXPECT_EQ(Base64DecodeChecked("+/+/"), high);
}

TEST(Base64, LenientDecodeStopsAtPaddingOrForeignCharacter) {
    const std::pair<const char*, std::string> cases[] = {
        {"Zm9v Zm9v", "foo"}, // a blank ends the text
        {"Zg=Zm9v", "f"},     // "=" after two characters: one byte
        {"Zm8", "fo"},        // a last group of three characters: two bytes
        {"Zm9vY", "foo"},     // a single trailing character gives nothing
        {"*Zm9v", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Base64Decode(text), BytesOf(expected)) << text;
}

TEST(Base64, CheckedDecodeReadsUnpaddedLastGroups) {
    const std::pair<const char*, std::string> cases[] = {
        {"Zm8", "fo"},      // three characters: two bytes
        {"Zm9vYg", "foob"}, // two characters: one byte
        {"Zm9vY", "foo"},   // one character: none, as the reading rule gives
        {"Zh==", "f"},      // bits the padding leaves unused are ignored
        {"Zm9v==", "foo"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Base64DecodeChecked(text), BytesOf(expected)) << text;
}

TEST(Base64, CheckedDecodeRefusesCharactersOutsideTheAlphabet) {
    for (const char* text : {"Zm9v Zm9v", "Zg=Zm9v", "Zm9v\n", "Zm-v", "Zm9v===", "====", "Z===", "*Zm9v"}) {
        EXPECT_FALSE(Base64DecodeChecked(text).has_value()) << text;
    }
}

} // namespace
