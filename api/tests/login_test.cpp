// The two password paths of a login request.

#include <gtest/gtest.h>
#include <json/json.h>

#include "api/base64.h"
#include "api/session_messages.h"

namespace {

using namespace QuenbyMessages;

// SHA-1("abc") = a9993e36 4706816a ba3e2571 7850c26c 9cd0d89d (FIPS 180 known answer), in Base64.
constexpr const char* kSha1OfAbc = "qZs+LnfWnPs2YfGwvWKTgQeC5O4=";
// SHA-1("") = da39a3ee 5e6b4b0d 3255bfef 95601890 afd80709.
constexpr const char* kSha1OfNothing = "2jmj7l5rSw0yVb/vlWAYkK/YBwk=";

// Encodes the raw bytes of the text. SetSecurePassword takes its two tokens in Base64, so the rows
// below use this to choose which bytes reach the digest.
std::string B64(const std::string& s) { return Base64Encode(std::vector<std::uint8_t>(s.begin(), s.end())); }

// The digest covers user name, client login token, password and login token, in that order.
TEST(Login, SecureDigestOrder) {
    // The fields follow the argument order of SetSecurePassword, which is not the order in which
    // the digest takes them.
    struct Row {
        std::string username, token, clientLoginToken, password;
        const char* digest;
    };
    // The rows split "abc" at different places. In the second, "a", the decoded "b" and the
    // password "c" join up; in the third, the client token gives "ab" and the login token "c".
    // Swapping any two parts would change a digest.
    const Row rows[] = {
        {"abc", "", "", "", kSha1OfAbc},
        {"a", "", B64("b"), "c", kSha1OfAbc},
        {"", B64("c"), B64("ab"), "", kSha1OfAbc},
        {"", B64("bc"), "", "a", kSha1OfAbc},
        {"", "", "", "", kSha1OfNothing},
        {"", "!!", "", "", kSha1OfNothing}, // a token that is not Base64 adds nothing
    };
    for (const auto& row : rows) {
        LoginRequest login(true);
        login.SetSecurePassword(row.username, row.token, row.clientLoginToken, row.password);
        EXPECT_EQ(login.GetPassword(), row.digest) << row.username << "|" << row.password;
        // A SHA-1 digest has 20 bytes, which Base64 writes as 28 characters.
        EXPECT_EQ(login.GetPasswordBytes().size(), 20u);
    }
}

TEST(Login, SecureTokenIsReadUpToNul) {
    LoginRequest login(true);
    // The length 5 is needed: without it the string would end at its leading NUL and the
    // characters after it would never be passed. The digest must match "a", "b", no password and
    // "c", so the text after the NUL adds nothing.
    login.SetSecurePassword("a", B64("c") + std::string("\0QUJD", 5), B64("b"), "");
    EXPECT_EQ(login.GetPassword(), kSha1OfAbc);
}

TEST(Login, InsecureScrambleHoldsPasswordTerminatorAndFiller) {
    const std::uint32_t key = 0xA1B2C3D4u;
    const std::uint8_t keyBytes[4] = {0xD4, 0xC3, 0xB2, 0xA1}; // least significant first
    struct Row {
        std::string password;
        std::size_t used;
    };
    // The field holds 80 bytes. 79 characters leave room for one terminator, 80 leave none, and
    // 100 are cut to 80.
    const Row rows[] = {
        {"", 0}, {"secret", 6}, {std::string(79, 'x'), 79}, {std::string(80, 'y'), 80}, {std::string(100, 'z'), 80}};
    for (const auto& row : rows) {
        LoginRequest login(false);
        login.SetPassword(row.password, key);
        // 80 bytes are 26 groups of three plus two bytes, so 27 groups of four characters, 108 in
        // all, with one padding sign at the end.
        EXPECT_EQ(login.GetPassword().size(), 108u);
        EXPECT_EQ(login.GetPassword().back(), '=');
        const auto bytes = login.GetPasswordBytes();
        ASSERT_EQ(bytes.size(), 80u);
        std::string clear;
        // Applying the same key byte again undoes the exclusive or. The four key bytes repeat
        // along the field, so byte 5 uses keyBytes[1].
        for (std::size_t i = 0; i < bytes.size(); ++i) clear += static_cast<char>(bytes[i] ^ keyBytes[i % 4]);
        EXPECT_EQ(clear.substr(0, row.used), row.password.substr(0, row.used));
        // With 80 characters used there is no terminator in the field, and clear[80] would only
        // read the end marker of the string itself.
        if (row.used < 80) {
            EXPECT_EQ(clear[row.used], '\0') << row.used;
        }
    }
}

// Password and key are equal in both calls, so any difference must come from the filler after the
// terminator.
TEST(Login, FillerIsFreshEachCall) {
    LoginRequest first(false), second(false);
    first.SetPassword("pw", 0);
    second.SetPassword("pw", 0);
    EXPECT_NE(first.GetPassword(), second.GetPassword());
}

// The constructor flag fixes the path. Calling the other setter leaves the password empty instead
// of mixing the two formats.
TEST(Login, SetterOfTheOtherPathDoesNothing) {
    LoginRequest secure(true);
    secure.SetPassword("pw", 1);
    EXPECT_EQ(secure.GetPassword(), "");
    LoginRequest insecure(false);
    insecure.SetSecurePassword("u", "", "", "pw");
    EXPECT_EQ(insecure.GetPassword(), "");
}

TEST(Login, MalformedPasswordTextGivesNoBytes) {
    for (const char* text : {"qZk+NkcGgWq6PiVxeF=CbJzQ2J0", "qZk+ NkcGgWq6PiVxeFDCbJzQ2J0=", "%%%%"}) {
        Json::Value message(Json::objectValue);
        message["messageType"] = 33;
        message["password"] = text;
        const LoginRequest login(message);
        // The text is kept exactly as received, even when it cannot be decoded. Only the byte form
        // comes back empty.
        EXPECT_EQ(login.GetPassword(), text);
        EXPECT_TRUE(login.GetPasswordBytes().empty()) << text;
    }
}

// The reading rule: an unpadded last group of three characters gives two bytes.
TEST(Login, UnpaddedPasswordTextGivesItsBytes) {
    Json::Value message(Json::objectValue);
    message["messageType"] = 33;
    message["password"] = "qZe+JuaVsUx0OlVlsBZKeYmP9Q3";
    // 27 characters are six full groups, giving 18 bytes, plus a group of three that gives 2 more.
    EXPECT_EQ(LoginRequest(message).GetPasswordBytes().size(), 20u);
}

} // namespace

namespace {

TEST(Login, SecretsInTheParsedObjectAreZeroed) {
    Json::Value message(Json::objectValue);
    message["messageType"] = 33;
    message["username"] = "op";
    message["password"] = "qZs+LnfWnPs2YfGwvWKTgQeC5O4=";
    QuenbyMessages::LoginRequest login(message);
    // Must come after the constructor, which reads the password from the same object. The request
    // keeps its own copy, as the next check shows.
    login.CleanseSecretsIn(message);
    EXPECT_EQ(login.GetPassword(), "qZs+LnfWnPs2YfGwvWKTgQeC5O4=");
    // The 28 characters are overwritten in place with zeros, so the length stays the same.
    EXPECT_EQ(message["password"].asString(), std::string(28, '\0'));
    EXPECT_EQ(message["username"].asString(), "op");
}

} // namespace
