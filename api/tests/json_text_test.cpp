// The text written straight from the field lists must be, byte for byte,
// what the JSON library's compact writer gives for the tree the same field
// list builds: key order, escapes, numbers, empty and nested values.

#include <gtest/gtest.h>
#include <json/json.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "api/change_messages.h"
#include "api/fields.h"
#include "api/query_messages.h"
#include "api/tavro_message.h"
#include "api/tests/test_support.h"

namespace {

using namespace QuenbyMessages;

// Shows three shapes: both keys, one key, or no keys at all when value is empty and named is
// false. The last shape is what exercises the null record.
struct Inner {
    std::optional<int> value;
    std::string name;
    // Decides whether the name key is written, so an empty name can still be written and a filled
    // one left out.
    bool named = false;

    void VisitFields(FieldVisitor& v) {
        v.OptionalInt("value", value);
        if (named) v.Text("name", name);
    }
};

// Every rule of the field lists once, under keys whose order differs from
// the visiting order (shared prefixes, upper before lower case, "_").
struct EveryRule {
    int integer = 0;
    std::uint32_t unsignedInteger = 0;
    bool flag = false;
    std::string text;
    std::vector<std::uint8_t> bytes;
    std::optional<int> optionalInteger;
    std::optional<bool> optionalFlag;
    std::optional<std::string> anyText;
    std::optional<bool> anyFlag;
    int strict = 0;
    std::optional<int> optionalStrict;
    std::optional<Data::EnabledFlag> enabled;
    // Has the same type as intArray but goes through a different rule: when empty, this one writes
    // no key while intArray writes [].
    std::vector<int> intList;
    std::vector<int> intArray;
    int groupFirst = 0;
    int groupSecond = 0;
    std::vector<bool> boolList;
    std::vector<std::string> textList;
    Inner inner;
    std::optional<Inner> optionalInner;
    std::vector<Inner> inners;
    // Visited through Parameter without a key, unlike the other members, so its key is not chosen
    // in this list.
    Interface::IHasRequestID requestId;

    // A writer that emits keys in visiting order would fail here. Sorted by byte, Zeta comes
    // first, then _first, then a, aB and ab, because Z is 0x5A, _ is 0x5F and a is 0x61, and a
    // prefix precedes its longer keys.
    void VisitFields(FieldVisitor& v) {
        v.Int("zeta", integer);
        v.UInt("Zeta", unsignedInteger);
        v.Bool("a", flag);
        v.Text("ab", text, Secrecy::Secret);
        v.Bytes("aB", bytes);
        v.OptionalInt("_first", optionalInteger);
        v.OptionalBool("b", optionalFlag);
        v.AnyText("anyText", anyText);
        v.AnyBool("anyBool", anyFlag);
        v.StrictInt("strict", strict);
        v.OptionalStrictInt("strictOptional", optionalStrict);
        v.OptionalEnabledFlag("enabled", enabled);
        v.IntList("intList", intList);
        v.IntArray("intArray", intArray);
        // Lists groupB before groupA, so the members of a group have to be sorted as well.
        v.IntGroup({{"groupB", groupSecond}, {"groupA", groupFirst}});
        v.BoolList("boolList", boolList);
        v.AnyTextList("textList", textList);
        v.Record("inner", inner);
        v.OptionalRecord("innerOptional", optionalInner);
        v.Records("inners", inners);
        v.Parameter(requestId);
    }
};

std::string Direct(EveryRule& record) { return WriteRecordJsonText(RecordRef::Of(record)); }

// The tree starts as a null value and gains members only as fields are written, so a record that
// writes no key stays null.
std::string Tree(EveryRule& record) {
    Json::Value tree;
    WriteRecordFields(RecordRef::Of(record), tree);
    return ApiTest::TreeText(tree);
}

TEST(JsonText, EveryRuleWritesWhatTheTreeWriterGives) {
    const struct {
        const char* name;
        std::function<void(EveryRule&)> fill;
    } cases[] = {
        {"defaults: empty lists write no key, the int array writes []", [](EveryRule&) {}},
        {"extreme integers",
         [](EveryRule& r) {
             // The limits of both integer types go through the plain, strict, array, group and
             // parameter rules, covering the sign and the longest digit strings.
             r.integer = INT_MIN;
             r.unsignedInteger = UINT32_MAX;
             r.strict = INT_MAX;
             r.optionalStrict = -1;
             r.optionalInteger = 0;
             r.intArray = {INT_MIN, -1, 0, 1, INT_MAX};
             r.groupFirst = INT_MAX;
             r.groupSecond = INT_MIN;
             r.requestId.SetRequestID(INT_MIN);
         }},
        {"every optional present, every list filled",
         [](EveryRule& r) {
             r.flag = true;
             r.bytes = {0x00, 0xFF, 0x10, 0x80};
             r.optionalFlag = false;
             // Present but empty, which differs from the unset optional of the defaults case.
             r.anyText = "";
             r.anyFlag = true;
             r.enabled = Data::EnabledFlag(true, false);
             r.intList = {7};
             r.boolList = {true, false, true};
             r.textList = {"", "x\"y", "\xC3\xA9"};
             r.inner.value = 3;
             r.optionalInner = Inner{5, "n", true};
             // One list holds all three shapes: both keys, no keys, and a name alone whose tab
             // needs escaping.
             r.inners = {Inner{1, "a", true}, Inner{}, Inner{std::nullopt, "\t", true}};
         }},
        {"a record without keys is null, in a list too",
         [](EveryRule& r) {
             // The optional is set although its record writes nothing, so this differs from
             // leaving it unset.
             r.optionalInner = Inner{};
             r.inners = {Inner{}, Inner{}};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case keeps values filled by an earlier one from leaking into the
        // next.
        EveryRule record;
        c.fill(record);
        EXPECT_EQ(Direct(record), Tree(record));
    }
}

TEST(JsonText, StringsAreEscapedAsByTheJsonLibrary) {
    // Texts containing a NUL are built with an explicit length, 10 for the first, because
    // construction from a plain literal would stop at the NUL.
    const std::string texts[] = {
        "",
        "plain text / with slash",
        "\"quoted\" and \\ back",
        std::string("nul\0inside", 10),
        "\b\f\n\r\t\x01\x1f\x7f",
        "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xA7", // 2, 3 and 4 byte sequences
        "\xC3",                                            // cut short
        "\xE2\x82",                                        // cut short
        "\xF0\x9F\x8E",                                    // cut short
        "\xC0\xAF \xE0\x80\xAF \xF0\x80\x80\xAF",          // overlong
        "\xED\xA0\x80",                                    // a surrogate
        "\x80 \xBF\x41 \xF8\x88\x80\x80\x80 \xFF",         // stray continuations and invalid leads
        "\xF4\x8F\xBF\xBF \xF7\xBF\xBF\xBF",               // highest code point and beyond it
        std::string("\xC3\x00\xE2\x00\x00", 5),            // a NUL where a continuation belongs
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        EveryRule record;
        record.text = text;
        // The same text also goes through the list and optional text rules, so their escaping is
        // compared as well as that of the plain text rule.
        record.textList = {text};
        record.anyText = text;
        EXPECT_EQ(Direct(record), Tree(record));
    }
}

// Random bytes weighted towards those with escapes or multi-byte meaning.
TEST(JsonText, RandomStringsMatchTheJsonLibrary) {
    // The fixed seed repeats the same engine sequence on each run, so a failure can be reproduced.
    std::mt19937 random(20261217);
    // The length must equal the number of bytes listed, 22. Since the first byte is NUL, leaving
    // it out would give an empty string, and size() - 1 below would wrap around.
    const std::string interesting("\x00\x01\x08\x1f \"\\/\x7f\x80\xbf\xc0\xc2\xdf\xe0\xed\xef\xf0\xf4\xf7\xf8\xff", 22);
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> pick(0, 3);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<std::size_t> anyInteresting(0, interesting.size() - 1);
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        // The length is drawn once, in the initialiser, and may be 0, so empty strings occur too.
        for (int n = length(random); n > 0; --n) {
            // One draw in four takes any byte value; the other three take a byte from the
            // interesting set, which makes broken and complete multi-byte sequences frequent.
            text += pick(random) == 0 ? static_cast<char>(anyByte(random)) : interesting[anyInteresting(random)];
        }
        EveryRule record;
        record.text = text;
        const std::string direct = Direct(record);
        const std::string tree = Tree(record);
        // Stops at the first mismatch instead of reporting up to 5000, and prints the bytes in
        // readable form.
        ASSERT_EQ(direct, tree) << ::testing::PrintToString(text);
    }
}

// A key written twice merges in the tree (the last scalar wins, records
// merge); the text must still be the tree's.
struct RepeatedKeys {
    int first = 1;
    int second = 2;
    // Writes value 4 and name x, while other writes only value 5. Merged, the record keeps the
    // name and takes the later value: {"name":"x","value":5}.
    Inner inner{4, "x", true};
    Inner other{5, "", false};

    // The repeats are interleaved rather than adjacent, so comparing a key with the one visited
    // just before it would not find them.
    void VisitFields(FieldVisitor& v) {
        v.Int("same", first);
        v.Record("record", inner);
        v.Int("same", second);
        v.Record("record", other);
    }
};

TEST(JsonText, RepeatedKeysGiveTheTreeText) {
    RepeatedKeys record;
    Json::Value tree;
    WriteRecordFields(RecordRef::Of(record), tree);
    EXPECT_EQ(WriteRecordJsonText(RecordRef::Of(record)), ApiTest::TreeText(tree));
}

// Parts written through the library (custom codecs, change statistics) sort
// in among the plain members.
TEST(JsonText, CustomPartsAndParametersSortAmongTheFields) {
    NetworkAdaptersResponse adapters;
    adapters.SetSelectedAdapter("eth0");
    // The first name is split into two literals because a hex escape takes every hex digit that
    // follows, so the c and a of caf would otherwise join \x9C. The names and values also cover
    // quotes, multi-byte text, a newline and empty strings.
    adapters.SetAdapters({{"eth0", "10.0.0.2"},
                          {"Wi-Fi \xE2\x80\x9C"
                           "caf\xC3\xA9\"",
                           "\n"},
                          {"", ""}});
    ApiTest::ExpectSentAsTree(adapters);

    PreviewChangesResponse preview;
    // One entry has quotes to escape and the other is empty, so an empty element inside a filled
    // list is covered.
    preview.SetChanges({"PORT [1] A \"x\" -> \"y\"", ""});
    ApiTest::ExpectSentAsTree(preview);

    ChangeResponse change(2);
    change.SetStatus(1);
    change.GetChangeStatistics().SetPendingChangeCount(3);
    // Adds a nested entry below the overall count, so the statistics are filled at two levels
    // before the texts are compared.
    change.GetChangeStatistics().GetOrAddResourceChange(1, 7).SetPendingChangeCount(2);
    ApiTest::ExpectSentAsTree(change);
}

} // namespace
