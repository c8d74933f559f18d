#include "api/flat_json.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <optional>
#include <string>

#include "api/factory.h"
#include "api/resource_messages.h"
#include "api/tavro_message.h"

namespace {

using namespace QuenbyMessages;

// The tree the decoder's fallback builds: the library's reader with the decoder's settings.
bool ParseAsTree(const std::string& text, Json::Value& tree) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = false;
    builder["failIfExtra"] = true;
    builder["stackLimit"] = 64;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    const std::optional<std::string> repaired = WithUnpairedSurrogatesReplaced(text);
    const std::string& read = repaired ? *repaired : text;
    try {
        return reader->parse(read.data(), read.data() + read.size(), &tree, &errors);
    } catch (const std::exception&) {
        return false;
    }
}

TEST(FlatJson, TakesPlainJsonOnlyAndDecodesTextsAsTheLibraryDoes) {
    // Each text sits in {"a": ...}. Taken ones must read back the library's text for them.
    const std::pair<const char*, bool> rows[] = {
        {R"("plain")", true},
        {R"("caf\u00e9 \u20AC \u07ff \uffff")", true},
        {R"("\ud83d\ude00 \uDBFF\uDFFF")", true},
        {R"("\"\\\/\b\f\n\r\t")", true},
        {R"("a\u0000b")", true},
        {R"("")", true},
        {"\"caf\xc3\xa9\"", true},
        {R"("\uDE00")", true}, // unpaired surrogates read as U+FFFD, by the library too
        {R"("\uD83D")", true},
        {R"("\uD83D\u0041")", true},
        {R"("\x")", false},
        {R"("\u12G4")", false},
        {"\"tab\there\"", false}, // raw control characters
        {R"(-0)", true},
        {R"(123456789012345678)", true},
        {R"(1234567890123456789)", false},
        {R"(007)", false},
        {R"(1.0)", false},
        {R"(1e2)", false},
        {R"(-)", false},
        {R"(+1)", false},
        {R"([1,])", false},
        {R"({"b":1,})", false},
        {R"({"\u0062":1})", false}, // escaped names
        {R"(tru)", false},
        {R"(truex)", false},
        {R"(NaN)", false},
        {R"([true, false, null, {}, []])", true},
    };
    for (const auto& [value, taken] : rows) {
        const std::string text = std::string(R"({"a":)") + value + "}";
        FlatJson json;
        ASSERT_EQ(json.Parse(text, 64), taken) << text;
        if (!taken) continue;
        Json::Value tree;
        ASSERT_TRUE(ParseAsTree(text, tree)) << text;
        const FlatNode& node = json.Node(json.Find(0, "a"));
        if (node.kind == FlatKind::String) {
            EXPECT_EQ(json.Text(node), tree["a"].asString()) << text;
        } else if (node.kind == FlatKind::Int) {
            EXPECT_EQ(node.integer, tree["a"].asInt64()) << text;
        }
    }
    FlatJson json;
    for (const char* text : {"", " ", "[]", "\"a\"", R"({"a":1} x)", R"({"a":1}{})", "\xef\xbb\xbf{}"}) {
        EXPECT_FALSE(json.Parse(text, 64)) << text;
    }
    EXPECT_TRUE(json.Parse(" {\t\"a\" :\r\n1 } ", 64));
}

// A high surrogate escape joins only the low one escaped right after it;
// every other surrogate is one U+FFFD, and what follows it stays. The flat
// reader and the library's (a number written as 1.5 sends the text there)
// give the same text.
TEST(FlatJson, SurrogateEscapesDecodeAsTheStandardSays) {
    const std::pair<const char*, const char*> rows[] = {
        {R"(\ud83d\ude00)", "\xf0\x9f\x98\x80"}, // paired
        {R"(a\ud800b)", "a\xef\xbf\xbd"
                        "b"}, // lone high
        {R"(a\udc00b)", "a\xef\xbf\xbd"
                        "b"},                                      // lone low
        {R"(\ud800\u6f22)", "\xef\xbf\xbd\xe6\xbc\xa2"},           // high + BMP character
        {R"(\ud800\ud800\udc00)", "\xef\xbf\xbd\xf0\x90\x80\x80"}, // high + high + low
        {R"(\udc00\ud800)", "\xef\xbf\xbd\xef\xbf\xbd"},           // low + high: two
        {R"(x\ud800)", "x\xef\xbf\xbd"},                           // high at the end
        {R"(\ud800\n)", "\xef\xbf\xbd\n"},                         // high + another escape
        {R"(\\ud800)", "\\ud800"},                                 // an escaped backslash, no escape
        {R"(\\\ud800)", "\\\xef\xbf\xbd"},
    };
    for (const auto& [escaped, expected] : rows) {
        const std::string text = std::string(R"({"messageType":2,"resource":[{"description":")") + escaped + "\"}]";
        for (const std::string& message : {text + "}", text + R"(,"x":1.5})"}) {
            const auto parsed = ParseQuenbyMessage(message);
            const auto* list = dynamic_cast<const ResourceListResponse*>(parsed.message.get());
            ASSERT_NE(list, nullptr) << message;
            ASSERT_EQ(list->GetResource().size(), 1u);
            EXPECT_EQ(list->GetResource()[0].GetDescription().value_or("(none)"), expected) << message;
        }
    }
}

TEST(FlatJson, NestingCloseToTheLimitIsLeftToTheLibrary) {
    const auto nested = [](int depth) {
        return R"({"a":)" + std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']') + "}";
    };
    FlatJson json;
    EXPECT_TRUE(json.Parse(nested(50), 64));
    EXPECT_FALSE(json.Parse(nested(56), 64));
    EXPECT_FALSE(json.Parse(nested(5), 8));
    EXPECT_FALSE(json.Parse(nested(100), 1000));
}

// Whatever the flat path takes must give the very message the tree gives, and what it
// cannot take is decided by the tree: the same failure, the same text written back.
TEST(FlatJson, MessagesReadAsFromTheLibrarysTree) {
    const auto specialLists = [](int count) {
        std::string text = R"({"messageType":59,"slml":[)";
        for (int i = 0; i < count; ++i) text += i ? ",{}" : "{}";
        return text + "]}";
    };
    const std::pair<std::string, bool> rows[] = {
        // a resource list: texts with escapes and NULs, every conversion of AnyText and AnyBool
        {R"({"messageType":2,"resource":[{"resourceIndex":3,"alphas":{"alpha4":"caf\u00e9","alpha6":"a\u0000b",)"
         R"("alpha8":null,"alpha8U":12,"alpha4IsDuplicate":1,"alpha6IsDuplicate":null},"description":true,)"
         R"("descriptionEx":-0,"latch":{"isEnabled":true,"isSet":false},"scrollLocal":{"isEnabled":1,"isSet":true},)"
         R"("nullified":2,"matrixIndex":2147483648,"resourceType":false},7,null]})",
         true},
        {R"({"messageType":2,"resource":[{"description":[1]}]})", true},                  // AnyText of a container
        {R"({"messageType":2,"resource":[{"alphas":{"alpha4IsDuplicate":"x"}}]})", true}, // AnyBool of a string
        {R"({"messageType":2,"resource":[{"resourceIndex":1.0,"description":"x"}]})", false},
        {R"({"messageType":2,"resource":[{"resourceIndex":07}]})", false},
        {R"({"messageType":2,"resource":[{"description":"a","description":"b"}],"resource":[]})", true},
        // a change request: the last of a repeated name counts, the type included
        {R"({"messageType":27,"type":1,"type":3,"resource":[{"matrixIndex":0,"resourceType":1,"resourceIndex":4},3]})",
         true},
        {R"({"messageType":27,"messageType":2,"resource":[{"nullified":true}]})", true},
        {R"({"messageType":2,"messageType":27,"type":5})", true},
        {R"({"messageType":2,"messageType":1})", true}, // a kind without a flat reader
        {R"({"messageType":27,"type":1,})", false},
        {R"({"messag\u0065Type":27,"type":1})", false},
        {"{\"messageType\":2,\"resource\":[{\"description\":\"a\x01\"}]}", false},
        {R"({"messageType":27,"type":1} {})", false},
        // a special list: one past its bound, and the bound exactly
        {specialLists(1000), true},
        {specialLists(999), true},
        {R"({"messageType":59,"responseId":4,"slml":[{"index":2}]})", true},
        // a resource update, whole, and with a record that is not an object
        {R"({"messageType":4,"resourceUpdate":{"resourceIndex":3,"matrixIndex":0,"resourceType":0,)"
         R"("alphas":{"alpha4":"P3","alpha8":"P3-LONG","alpha4IsDuplicate":true},"trunkedAlphas":{"alpha6":"T"},)"
         R"("description":"d","scrollTrunk":{"isEnabled":true,"isSet":false},"textColor":"#fff","nullified":1}})",
         true},
        {R"({"messageType":4,"resourceUpdate":7})", true},
        {R"({"messageType":4,"resourceUpdate":null})", true},
        // the requests that carry a file: their Base64 in place or escaped, bad, or not text
        {R"({"messageType":103,"requestId":5,"fileName":"a.cfg","data":"AAEC/w=="})", true},
        {R"({"messageType":103,"requestId":true,"fileName":"a\u0000b","data":"AAEC\/w=="})", true},
        {R"({"messageType":103,"requestId":"7","data":"%%%%"})", true},
        {R"({"messageType":103,"requestId":2147483648,"data":3})", true},
        {R"({"messageType":110,"requestId":9,"fileName":"b.cfg","data":"","forceMerge":1})", true},
        {R"({"messageType":18,"fileContents":"QUJD","forceASCIIToUppercase":true,"forceUnicodeToUppercase":0})", true},
        {R"({"messageType":18,"fileContents":"QUJ"})", true},
    };
    for (const auto& [text, taken] : rows) {
        FlatJson json;
        EXPECT_EQ(json.Parse(text, 64), taken) << text;
        const ParsedMessage parsed = ParseQuenbyMessage(text);
        Json::Value tree;
        ReadFailure treeFailure = ReadFailure::NotJson;
        const auto fromTree = ParseAsTree(text, tree) ? CreateQuenbyMessage(tree, treeFailure) : nullptr;
        EXPECT_EQ(parsed.failure, treeFailure) << text;
        ASSERT_EQ(parsed.message != nullptr, fromTree != nullptr) << text;
        if (!fromTree) continue;
        EXPECT_EQ(ApiTest::ClassOf(*parsed.message), ApiTest::ClassOf(*fromTree)) << text;
        EXPECT_EQ(WriteQuenbyMessage(*parsed.message), WriteQuenbyMessage(*fromTree)) << text;
        EXPECT_EQ(parsed.message->ToText(), fromTree->ToText()) << text;
    }
}

} // namespace
