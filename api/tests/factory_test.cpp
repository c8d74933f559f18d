/*
 * Feeds JSON trees and texts to the factory and checks which message comes back, or which
 * ReadFailure explains a null one. CreateQuenbyMessage works on a parsed tree; ParseQuenbyMessage
 * starts from text, applies the size limits and, on a failure, can still report the type and
 * request id. WriteQuenbyMessage closes the circle, so that defaults can be written and read
 * again. Several tests walk all numbers below MaxSize and let FindMessageKind or
 * IsMessageTypeBuilt choose which to try, and the last two tests pin the name tables.
 */
#include "api/factory.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include "api/change_messages.h"
#include "api/file_messages.h"
#include "api/message_types.h"
#include "api/names.h"
#include "api/tavro_message.h"
#include "api/tests/test_support.h"

namespace {

using namespace QuenbyMessages;

TEST(Factory, RejectsWhatIsNotAMessage) {
    // The rows follow the order of the decisions: is it an object, does it hold a usable number,
    // is the number known. 3000000000 is above the largest 32-bit int, 2147483647, so it is a
    // BadMessageType, while 200 and -1 fit an int and are merely UnknownType.
    const std::pair<const char*, ReadFailure> rows[] = {
        {"[]", ReadFailure::NotAnObject},
        {"\"text\"", ReadFailure::NotAnObject},
        {"null", ReadFailure::NotAnObject},
        {"27", ReadFailure::NotAnObject},
        {"{}", ReadFailure::BadMessageType},
        {R"({"messageType": "27"})", ReadFailure::BadMessageType},
        {R"({"messageType": 27.5})", ReadFailure::BadMessageType},
        {R"({"messageType": 3000000000})", ReadFailure::BadMessageType},
        {R"({"messageType": null})", ReadFailure::BadMessageType},
        {R"({"messageType": [27]})", ReadFailure::BadMessageType},
        {R"({"messageType": -1})", ReadFailure::UnknownType},
        {R"({"messageType": 95})", ReadFailure::UnknownType},
        {R"({"messageType": 96})", ReadFailure::UnknownType},
        {R"({"messageType": 113})", ReadFailure::UnknownType},
        {R"({"messageType": 200})", ReadFailure::UnknownType},
    };
    for (const auto& [text, expected] : rows) {
        // Fresh for each row, so a reason left over from the row before can't satisfy the check.
        ReadFailure failure = ReadFailure::None;
        EXPECT_EQ(CreateQuenbyMessage(ApiTest::Parse(text), failure), nullptr) << text;
        EXPECT_EQ(failure, expected) << text;
    }
}

TEST(Factory, EdgeNumbersThatBuild) {
    // 27.0 is whole and counts as 27, where 27.5 is refused above. 0 and 112 are the lowest and
    // highest numbers that build.
    const std::pair<const char*, int> rows[] = {
        {R"({"messageType": 27.0})", 27}, {R"({"messageType": 0})", 0}, {R"({"messageType": 112})", 112}};
    for (const auto& [text, type] : rows) {
        const auto message = CreateQuenbyMessage(ApiTest::Parse(text));
        ASSERT_NE(message, nullptr) << text;
        EXPECT_EQ(message->GetMessageType(), type);
    }
    // The number alone would also fit a plain TavroMessage, so the class is checked too. The
    // temporary message lives until the end of this statement, which keeps the raw pointer valid
    // for the comparison.
    EXPECT_NE(dynamic_cast<ChangeRequest*>(CreateQuenbyMessage(ApiTest::Parse(R"({"messageType": 27.0})")).get()),
              nullptr);
    // true reads as 1: built once its class is registered, never taken as bare.
    ReadFailure failure = ReadFailure::None;
    const auto port = CreateQuenbyMessage(ApiTest::Parse(R"({"messageType": true})"), failure);
    // Either outcome is accepted as long as it matches the registration: a built class, or
    // NotSupported. Falling back to a plain message is not.
    if (IsMessageTypeBuilt(1)) {
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->GetMessageType(), 1);
        EXPECT_NE(ApiTest::ClassOf(*port), std::type_index(typeid(TavroMessage)));
    } else {
        EXPECT_EQ(failure, ReadFailure::NotSupported);
    }
}

TEST(Factory, EveryBareKindBuildsAPlainMessage) {
    for (int number = 0; number < ToInt(MessageType::MaxSize); ++number) {
        const MessageKind* kind = FindMessageKind(number);
        // The null test must come first, since 95 and 96 have no kind to look into.
        if (kind == nullptr || kind->shape != Shape::Bare) continue;
        Json::Value value(Json::objectValue);
        value["messageType"] = number;
        const auto message = CreateQuenbyMessage(value);
        ASSERT_NE(message, nullptr) << number;
        EXPECT_EQ(message->GetMessageType(), number);
    }
}

// Every built kind reads back what it writes, from its defaults on.
TEST(Factory, EveryBuiltKindReadsBackWhatItWrites) {
    for (int number = 0; number < ToInt(MessageType::MaxSize); ++number) {
        if (!IsMessageTypeBuilt(number)) continue;
        const std::string bare = "{\"messageType\": " + std::to_string(number) + "}";
        // Only the type is given, so everything else in the message is at its default.
        const auto first = ParseQuenbyMessage(bare);
        ASSERT_NE(first.message, nullptr) << number;
        const std::string written = WriteQuenbyMessage(*first.message);
        const auto second = ParseQuenbyMessage(written);
        ASSERT_NE(second.message, nullptr) << written;
        EXPECT_EQ(ApiTest::ClassOf(*second.message), ApiTest::ClassOf(*first.message)) << number;
        // The second writing is compared with the first and not with the bare text, because
        // writing may add defaults. Type 70, for example, gains a "result" and a configuration.
        EXPECT_EQ(WriteQuenbyMessage(*second.message), written) << number;
    }
}

TEST(Factory, ParseBoundsTheText) {
    EXPECT_EQ(ParseQuenbyMessage(R"({"messageType": 22})").failure, ReadFailure::None);
    // Anything after the closing brace makes the text invalid, even though a complete message
    // stands before it.
    EXPECT_EQ(ParseQuenbyMessage(R"({"messageType": 22} x)").failure, ReadFailure::NotJson);
    EXPECT_EQ(ParseQuenbyMessage(R"({"messageType": 22)").failure, ReadFailure::NotJson);
    EXPECT_EQ(ParseQuenbyMessage("").failure, ReadFailure::NotJson);

    Limits small;
    // The text has 19 bytes, so with a limit of 10 it is refused for its size, although it is
    // valid and was accepted above.
    small.maxMessageBytes = 10;
    EXPECT_EQ(ParseQuenbyMessage(R"({"messageType": 22})", small).failure, ReadFailure::TooLarge);

    // The brackets are balanced, so this is well-formed JSON; it is refused for being 200 levels
    // deep, and with the same reason as broken text.
    const std::string deep = R"({"messageType": 22, "x": )" + std::string(200, '[') + std::string(200, ']') + "}";
    const auto parsed = ParseQuenbyMessage(deep);
    EXPECT_EQ(parsed.failure, ReadFailure::NotJson);
    EXPECT_EQ(parsed.message, nullptr);
}

// Only the kinds that carry a file may be as long as the largest file; the
// kind of a long text is read from its top level before any tree is built.
TEST(Factory, LongTextsMustCarryAFile) {
    Limits limits;
    // Low enough that the 200 characters of data alone pass it, while the short message of 19
    // bytes stays below.
    limits.maxMessageBytesWithoutFile = 64;
    const std::string data(200, 'A');
    struct Case {
        const char* name;
        std::string text;
        ReadFailure expected;
    };
    // The braces and the escaped quote inside the string "}]\"" must not disturb the search for
    // the top-level kind, nor may the blank before the colon. 4294967399 is 2^32 + 103, so cutting
    // it to 32 bits would give 103, a file kind. A long text whose kind can't be found, such as
    // the unterminated string, counts as TooLarge and not as NotJson.
    const Case cases[] = {
        {"short message of any kind", R"({"messageType": 22})", ReadFailure::None},
        {"long setup file", R"({"messageType": 103, "requestId": 1, "fileName": "a", "data": ")" + data + R"("})",
         ReadFailure::None},
        {"kind after the long member",
         R"({"requestId": 1, "data": ")" + data + R"(", "x": [{"y": "}]\""}], "fileName": "a", "messageType" : 103})",
         ReadFailure::None},
        {"long names list", R"({"messageType": 22, "x": ")" + data + R"("})", ReadFailure::TooLarge},
        {"file kind only in a nested object", R"({"x": {"messageType": 103}, "data": ")" + data + R"("})",
         ReadFailure::TooLarge},
        {"kind as text", R"({"messageType": "103", "data": ")" + data + R"("})", ReadFailure::TooLarge},
        {"kind beyond int", R"({"messageType": 4294967399, "data": ")" + data + R"("})", ReadFailure::TooLarge},
        {"long array of empty objects", "[" + std::string(300, '{') + "]", ReadFailure::TooLarge},
        {"unterminated string", R"({"data": ")" + data, ReadFailure::TooLarge},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseQuenbyMessage(c.text, limits).failure, c.expected) << c.name;
}

// An unreadable transfer still names its type and request id, so it can be answered.
TEST(Factory, UnreadableMessageKeepsTypeAndRequestId) {
    // The "*" is outside the Base64 alphabet, so the file data can't be decoded and the whole
    // message fails.
    const auto bad = ParseQuenbyMessage(R"({"messageType": 103, "requestId": 7, "fileName": "a", "data": "Zm9v*"})");
    EXPECT_EQ(bad.message, nullptr);
    EXPECT_EQ(bad.failure, ReadFailure::Unreadable);
    EXPECT_EQ(bad.messageType, 103);
    EXPECT_EQ(bad.requestId, 7);

    const auto noId = ParseQuenbyMessage(R"({"messageType": 110, "requestId": "7", "data": "Zm9v Zm9v"})");
    EXPECT_EQ(noId.failure, ReadFailure::Unreadable);
    EXPECT_EQ(noId.messageType, 110);
    // The id was sent as the text "7". It isn't converted, so such a request has a known type but
    // no id to answer with.
    EXPECT_FALSE(noId.requestId.has_value());

    const auto unknown = ParseQuenbyMessage(R"({"messageType": 200, "requestId": 3})");
    EXPECT_EQ(unknown.failure, ReadFailure::UnknownType);
    EXPECT_EQ(unknown.messageType, 200);

    const auto unpadded =
        ParseQuenbyMessage(R"({"messageType": 103, "requestId": 7, "fileName": "a", "data": "Zm9vYg"})");
    ASSERT_NE(unpadded.message, nullptr);
    const auto& open = dynamic_cast<const OpenFileRequest&>(*unpadded.message);
    // The last group "Yg" has no padding and still gives its one byte: "Zm9v" is "foo" and "Yg"
    // adds "b".
    EXPECT_EQ(open.GetData(), (std::vector<std::uint8_t>{'f', 'o', 'o', 'b'}));
    // The separate type is filled for failures. After a successful read it is empty, and callers
    // ask the message itself.
    EXPECT_FALSE(unpadded.messageType.has_value());
}

TEST(Factory, WritesCompactText) {
    TavroMessage bare;
    bare.SetMessageType(35);
    EXPECT_EQ(WriteQuenbyMessage(bare), R"({"messageType":35})");
    TavroMessage unset;
    // A message whose type was never set carries 113, the value of MaxSize. The factory refuses
    // that number as unknown, so the text can't be read back.
    EXPECT_EQ(WriteQuenbyMessage(unset), R"({"messageType":113})");
}

TEST(MessageTypes, NamesAndDirections) {
    // 113 has a name but is not a kind of message. The gaps at 95 and 96 and the numbers outside
    // the range share the name "Unspecified", so that name doesn't show which case applies.
    const std::pair<int, const char*> names[] = {
        {0, "ResourceListRequest"}, {56, "IFBSLRequest"},     {87, "PortAllocationResponse"},
        {101, "ColorsResponse"},    {112, "CancelOperation"}, {113, "MaxSize"},
        {95, "Unspecified"},        {-1, "Unspecified"},      {114, "Unspecified"}};
    for (const auto& [number, name] : names) EXPECT_STREQ(MessageTypeName(number), name) << number;
    EXPECT_EQ(FindMessageKind(27)->direction, Direction::ToGateway);
    EXPECT_EQ(FindMessageKind(43)->direction, Direction::ToDesktop);

    int kinds = 0;
    // Each kind found adds 1. The loop goes beyond both ends, so a lookup that answers for -1, 113
    // or 114 would raise the sum above 111.
    for (int number = -1; number <= 114; ++number) kinds += FindMessageKind(number) != nullptr;
    EXPECT_EQ(kinds, 111); // 0 to 112 without 95 and 96
}

// Pins the exact spelling of the names, so a change to any of these texts fails here. Each list
// has its own edges: resource type 15 is named and 16 is not, yet 255 is; 0 is a valid warning
// code but not a valid change parameter.
TEST(MessageTypes, CodeNames) {
    EXPECT_STREQ(ResourceTypeName(8), "Group");
    EXPECT_STREQ(ResourceTypeName(14), "IFBSL");
    EXPECT_STREQ(ResourceTypeName(15), "Max");
    EXPECT_STREQ(ResourceTypeName(255), "Invalid");
    EXPECT_STREQ(ResourceTypeName(16), "Unspecified");
    EXPECT_STREQ(QuenbyAPI::ChangeTypeName(5), "Clear Resource-Specific Names");
    EXPECT_STREQ(QuenbyAPI::ChangeTypeName(16), "Unspecified");
    EXPECT_STREQ(IntercomStateName(6), "Standy");
    EXPECT_STREQ(IntercomStateName(9), "NoRoom");
    EXPECT_STREQ(IntercomStateName(10), "Unspecified");
    EXPECT_STREQ(ResponseStatusName(5), "NetworkTimeout");
    EXPECT_STREQ(MergeResultName(4), "Warning_RequireForceFlag_ResourceCountMismatch");
    EXPECT_STREQ(ResourceChangeParameterName(7), "Alpha8W");
    EXPECT_STREQ(ResourceChangeParameterName(0), "Unspecified");
    EXPECT_STREQ(ResourceChangeWarningCodeName(0), "Warning_NotUnique");
    EXPECT_STREQ(ResourceChangeResponseSummaryName(4), "Unspecified");
}

} // namespace
