// The reading rules, one table per rule, over the same awkward values.

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <limits>
#include <optional>
#include <variant>

#include "api/fields.h"
#include "api/tavro_message.h"
#include "api/tests/test_support.h"

namespace {

using namespace QuenbyMessages;

// A record with one field under "v", declared by the rule under test.
struct Probe {
    // Holds the one visitor call under test, so a single record type can serve every rule. It runs
    // again on each read.
    std::function<void(FieldVisitor&)> declare;
    void VisitFields(FieldVisitor& v) { declare(v); }
};

// An empty tag that lets a row expect an error, kept distinct from the nullopt that means the
// field is left alone.
struct Throws {};
template <class T>
using Expect = std::variant<T, std::nullopt_t, Throws>; // read value, field untouched, read error

// Runs one reading rule over a table of JSON values. Each row's text becomes member "v" of a small
// object, or an empty object when the row has no text, and is read through a Probe. The outcome
// must be the given value, the untouched initial value or an exception.
template <class T>
void RunTable(const char* rule, T initial, std::function<void(FieldVisitor&, T&)> declare,
              const std::vector<std::pair<std::string, Expect<T>>>& rows) {
    for (const auto& [member, expected] : rows) {
        SCOPED_TRACE(std::string(rule) + " given " + member);
        const Json::Value object = ApiTest::Parse(member.empty() ? "{}" : "{\"v\": " + member + "}");
        // Each row starts from a fresh copy, so a value read by one row cannot make a later
        // "untouched" row pass or fail.
        T field = initial;
        // The probe captures field by reference and writes straight into it, so field has to be
        // declared first and outlive the probe.
        Probe probe{[&](FieldVisitor& v) { declare(v, field); }};
        if (std::holds_alternative<Throws>(expected)) {
            EXPECT_ANY_THROW(ReadRecord(object, probe));
            // After a read error the field's content is not checked, so callers get no promise
            // about it.
            continue;
        }
        ReadRecord(object, probe);
        if (std::holds_alternative<T>(expected)) {
            EXPECT_EQ(field, std::get<T>(expected));
        } else {
            // For the optional rules the initial value is empty, so "untouched" there also means
            // "still absent".
            EXPECT_EQ(field, initial);
        }
    }
}

// When T is itself an optional, a bare nullopt still selects the "untouched" alternative, because
// an exact type match beats a conversion to T. Expected values are therefore wrapped, as in O{27}.
constexpr auto kKeep = std::nullopt;
const std::string kMissing; // no "v" at all

TEST(ReadingRules, IntAcceptsIntegersAndBooleansOnly) {
    // The start value -7 appears in no row, so a kept field cannot be mistaken for a read one.
    // What counts is the number's value, not its spelling: 27.0 is accepted, 27.5 is dropped
    // without rounding, and 2147483648 is dropped for being one above the largest int.
    RunTable<int>("R1 int", -7, [](FieldVisitor& v, int& f) { v.Int("v", f); },
                  {{"27", 27},
                   {"27.0", 27},
                   {"true", 1},
                   {"false", 0},
                   {"\"27\"", kKeep},
                   {"27.5", kKeep},
                   {"3e9", kKeep},
                   {"3000000000", kKeep},
                   {"2147483648", kKeep},
                   {"2147483647", 2147483647},
                   {"-2147483648", std::numeric_limits<int>::min()},
                   {"null", kKeep},
                   {"[27]", kKeep},
                   {"{}", kKeep},
                   {kMissing, kKeep}});
}

TEST(ReadingRules, UnsignedIntUsesTheSignedTest) {
    // The range test is that of a signed int, applied before the conversion. So -1 passes and
    // wraps to 4294967295, while the literal 4294967295 is out of range and leaves the 7.
    RunTable<std::uint32_t>("R1 unsigned", 7u, [](FieldVisitor& v, std::uint32_t& f) { v.UInt("v", f); },
                            {{"27", 27u},
                             {"-1", 4294967295u},
                             {"4294967295", kKeep},
                             {"2147483648", kKeep},
                             {"true", 1u},
                             {"\"1\"", kKeep}});
}

TEST(ReadingRules, BoolTakesNumbersAsNonZero) {
    // Starting from true makes the false results visible. The string "false" does not clear the
    // field, and 27.5 is ignored even though it is not zero, since only whole numbers count.
    RunTable<bool>("R2", true, [](FieldVisitor& v, bool& f) { v.Bool("v", f); },
                   {{"2", true},
                    {"0.0", false},
                    {"0", false},
                    {"false", false},
                    {"\"true\"", kKeep},
                    {"\"false\"", kKeep},
                    {"27.5", kKeep},
                    {"null", kKeep},
                    {"[0]", kKeep}});
}

TEST(ReadingRules, TextTakesStringsOnlyUpToNul) {
    // Text stops at the first NUL, so the three characters a, NUL, b read as "a". Numbers and
    // booleans are not converted here, unlike with AnyText.
    RunTable<std::string>("R3", "def", [](FieldVisitor& v, std::string& f) { v.Text("v", f); },
                          {{"\"27\"", "27"},
                           {"\"a\\u0000b\"", "a"},
                           {"\"\"", ""},
                           {"5", kKeep},
                           {"true", kKeep},
                           {"null", kKeep},
                           {"[\"a\"]", kKeep}});
}

TEST(ReadingRules, OptionalIntIsPresentOnlyWhenAccepted) {
    using O = std::optional<int>;
    RunTable<O>("R4", O{}, [](FieldVisitor& v, O& f) { v.OptionalInt("v", f); },
                {{"27", O{27}},
                 {"27.0", O{27}},
                 {"true", O{1}},
                 {"\"27\"", kKeep},
                 {"27.5", kKeep},
                 {"3e9", kKeep},
                 {"null", kKeep},
                 {"[1]", kKeep},
                 {kMissing, kKeep}});
}

TEST(ReadingRules, OptionalBoolIsPresentOnlyWhenAccepted) {
    using O = std::optional<bool>;
    // The 0.0 row gives a present false, which is a different result from the absent value left by
    // null or a missing member.
    RunTable<O>("optional bool", O{}, [](FieldVisitor& v, O& f) { v.OptionalBool("v", f); },
                {{"2", O{true}},
                 {"0.0", O{false}},
                 {"false", O{false}},
                 {"\"true\"", kKeep},
                 {"null", kKeep},
                 {"27.5", kKeep},
                 {kMissing, kKeep}});
}

TEST(ReadingRules, AnyTextConvertsScalarsAndRejectsContainers) {
    using O = std::optional<std::string>;
    // Null and a missing member differ: null gives a present, empty text, while a missing member
    // stays absent. Containers have no text form and raise an error instead of being ignored.
    RunTable<O>("any text", O{}, [](FieldVisitor& v, O& f) { v.AnyText("v", f); },
                {{"12", O{"12"}},
                 {"27.5", O{"27.5"}},
                 {"true", O{"true"}},
                 {"null", O{""}},
                 {"\"27\"", O{"27"}},
                 {kMissing, kKeep},
                 {"[1]", Throws{}},
                 {"{}", Throws{}}});
}

TEST(ReadingRules, AnyBoolConvertsNumbersAndRejectsStrings) {
    using O = std::optional<bool>;
    // Stricter and looser than OptionalBool at once: null becomes a present false instead of being
    // ignored, and a string is an error instead of leaving the field absent.
    RunTable<O>("any bool", O{}, [](FieldVisitor& v, O& f) { v.AnyBool("v", f); },
                {{"27", O{true}},
                 {"0.0", O{false}},
                 {"null", O{false}},
                 {"true", O{true}},
                 {kMissing, kKeep},
                 {"\"27\"", Throws{}},
                 {"[1]", Throws{}},
                 {"{}", Throws{}}});
}

TEST(ReadingRules, StrictIntConvertsOrRejects) {
    // Fractions are cut toward zero, so 27.5 gives 27 and -1.9 gives -1. A missing member
    // overwrites the -7 with 0, so a default set beforehand does not survive this rule. Values
    // outside the int range are errors.
    RunTable<int>("strict int", -7, [](FieldVisitor& v, int& f) { v.StrictInt("v", f); },
                  {{"27", 27},
                   {"27.5", 27},
                   {"-1.9", -1},
                   {"true", 1},
                   {"null", 0},
                   {kMissing, 0},
                   {"\"27\"", Throws{}},
                   {"3e9", Throws{}},
                   {"3000000000", Throws{}},
                   {"[1]", Throws{}}});
}

TEST(ReadingRules, OptionalEnabledFlagNeedsTwoBooleans) {
    using O = std::optional<Data::EnabledFlag>;
    // A flag is taken whole or not at all: one missing member, or numbers in place of booleans,
    // leaves it absent without an error.
    RunTable<O>("enabled flag", O{}, [](FieldVisitor& v, O& f) { v.OptionalEnabledFlag("v", f); },
                {{R"({"isEnabled": true, "isSet": false})", O{Data::EnabledFlag(true, false)}},
                 {R"({"isEnabled": 1, "isSet": 0})", kKeep},
                 {R"({"isEnabled": true})", kKeep},
                 {"true", kKeep},
                 {"null", kKeep}});
}

TEST(ReadingRules, ListsSkipWhatTheyCannotTake) {
    // The string, the fraction and the null are dropped, so six items become 1, 1 and 3. A value
    // that is not a list leaves the field as it was.
    RunTable<std::vector<int>>("int list", {}, [](FieldVisitor& v, std::vector<int>& f) { v.IntList("v", f); },
                               {{"[1, true, \"2\", 2.5, 3.0, null]", std::vector<int>{1, 1, 3}}, {"5", kKeep}});
    RunTable<std::vector<bool>>("bool list", {}, [](FieldVisitor& v, std::vector<bool>& f) { v.BoolList("v", f); },
                                {{"[2, false, \"x\", 0]", std::vector<bool>{true, false, false}}, {"{}", kKeep}});
    // This list converts its items instead of skipping them: 5 becomes "5" and null an empty
    // entry, so positions are kept. A nested list is an error.
    RunTable<std::vector<std::string>>(
        "text list", {}, [](FieldVisitor& v, std::vector<std::string>& f) { v.AnyTextList("v", f); },
        {{"[\"A\", 5, null]", std::vector<std::string>{"A", "5", ""}}, {"\"A\"", kKeep}, {"[[1]]", Throws{}}});
}

// A field is read only from the member of exactly its name: a name one byte
// off (in the first, a middle or the last word of a long key) or one byte
// shorter or longer is another member. Wide objects are searched apart.
TEST(ReadingRules, KeysMatchWholeNamesOnly) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    // The lengths fall around multiples of eight, so a comparison working in eight-byte words
    // meets a partly filled, an exactly full and a barely started last word.
    for (const std::size_t length : {1, 2, 3, 4, 5, 7, 8, 9, 12, 16, 17, 23, 25}) {
        const std::string key = letters.substr(0, length);
        for (const std::size_t extra : {0, 40}) {
            for (std::size_t at = 0; at < length; ++at) {
                SCOPED_TRACE("key " + key + ", byte " + std::to_string(at) + ", " + std::to_string(extra) + " more");
                Json::Value object(Json::objectValue);
                for (std::size_t i = 0; i < extra; ++i) object["pad" + std::to_string(i)] = 0;
                std::string near = key;
                // Flipping the lowest bit gives the nearest possible other name, for example "b"
                // turns into "c".
                near[at] = static_cast<char>(near[at] ^ 1);
                object[near] = 1;
                object[key + "x"] = 2;
                // For a key of length 1 this is the member with the empty name.
                object[std::string(key.data(), length - 1)] = 3;
                object[key] = 7;
                int field = -1;
                Probe probe{[&](FieldVisitor& v) { v.Int(key.c_str(), field); }};
                ReadRecord(object, probe);
                EXPECT_EQ(field, 7);
                // Only the near misses remain now. A match on any of them would show as 1, 2 or 3
                // in the second read.
                object.removeMember(key);
                // Without this reset the 7 from the first read would still be there and hide
                // whether the field was touched.
                field = -1;
                ReadRecord(object, probe);
                EXPECT_EQ(field, -1);
            }
        }
    }
}

// Base64 padded or not; a character outside the alphabet makes the message unreadable.
TEST(ReadingRules, BytesAreCheckedBase64) {
    using B = std::vector<std::uint8_t>;
    // Four characters carry 24 bits and give three bytes; the unpadded "AQI" carries 18 bits,
    // which give two bytes with two bits left over. A space, or padding followed by more
    // characters, is an error, while a value that is not a string leaves the 9 in place.
    RunTable<B>("bytes", B{9}, [](FieldVisitor& v, B& f) { v.Bytes("v", f); },
                {{"\"AQID\"", B{1, 2, 3}},
                 {"\"\"", B{}},
                 {"5", kKeep},
                 {"null", kKeep},
                 {"\"AQI\"", B{1, 2}},
                 {"\"AQ==\"", B{1}},
                 {"\"AQ ID\"", Throws{}},
                 {"\"AQ=ID\"", Throws{}}});
}

// The shared reading functions the record readers of other families use.
TEST(ReadingRules, SharedReadingFunctions) {
    std::optional<int> optional;
    EXPECT_TRUE(readOptionalInt(optional, Json::Value(true)));
    EXPECT_EQ(optional, 1);
    // A refused value returns false and leaves the 1 from the call before, rather than clearing
    // the optional.
    EXPECT_FALSE(readOptionalInt(optional, Json::Value("3")));
    EXPECT_EQ(optional, 1);

    std::vector<int> ints{7};
    // True means the value was a list, not that every item was taken: "x" is skipped and the call
    // still succeeds.
    EXPECT_TRUE(readIntList(ints, ApiTest::Parse("[1, \"x\", 2]")));
    EXPECT_EQ(ints, (std::vector<int>{7, 1, 2})); // appends to what is there
    EXPECT_FALSE(readIntList(ints, Json::Value(5)));

    std::optional<Data::EnabledFlag> flag;
    readOptionalEnabledFlag(flag, ApiTest::Parse(R"({"isEnabled": false, "isSet": true})"));
    EXPECT_EQ(flag, Data::EnabledFlag(false, true));
}

} // namespace

namespace {

// Gathers the optional and list rules in one record. The same VisitFields drives both WriteRecord
// and ReadRecord, so a key cannot differ between the two directions.
struct Optionals {
    std::optional<int> optionalInt, strictInt;
    std::optional<bool> optionalBool, anyBool;
    std::optional<std::string> anyText;
    std::optional<Data::EnabledFlag> flag;
    std::vector<int> ints;
    std::vector<bool> bools;
    std::vector<std::string> texts;

    void VisitFields(FieldVisitor& v) {
        v.OptionalInt("optionalInt", optionalInt);
        v.OptionalStrictInt("strictInt", strictInt);
        v.OptionalBool("optionalBool", optionalBool);
        v.AnyBool("anyBool", anyBool);
        v.AnyText("anyText", anyText);
        v.OptionalEnabledFlag("flag", flag);
        v.IntList("ints", ints);
        v.BoolList("bools", bools);
        v.AnyTextList("texts", texts);
    }
};

// Absent optionals and empty lists write no key, so an all-absent record stays null.
TEST(WritingRules, OptionalsAreWrittenOnlyWhenPresent) {
    Optionals absent;
    // A default Json::Value is null and becomes an object only once a member is stored, which is
    // how the check below detects that nothing was written.
    Json::Value out;
    WriteRecord(absent, out);
    EXPECT_TRUE(out.isNull());

    Optionals present;
    // Zero, false and the empty text are set on purpose: presence decides whether a key is
    // written, not whether the value looks empty.
    present.optionalInt = 0;
    present.strictInt = -3;
    present.optionalBool = false;
    present.anyBool = true;
    present.anyText = "";
    present.flag = Data::EnabledFlag(true, false);
    present.ints = {1, -2};
    present.bools = {false};
    present.texts = {"A"};
    // The same value can be reused because the first write left it null, so no stale members can
    // slip into the comparison.
    WriteRecord(present, out);
    EXPECT_EQ(ApiTest::Canonical(out),
              ApiTest::CanonicalText(R"({"optionalInt": 0, "strictInt": -3, "optionalBool": false, "anyBool": true,
                  "anyText": "", "flag": {"isEnabled": true, "isSet": false}, "ints": [1, -2], "bools": [false],
                  "texts": ["A"]})"));

    Optionals back;
    ReadRecord(out, back);
    // An empty optional never equals 0, so this also proves that the zero came back as a present
    // value.
    EXPECT_EQ(back.optionalInt, 0);
    EXPECT_EQ(back.optionalBool, false);
    EXPECT_EQ(back.anyText, "");
    EXPECT_EQ(back.ints, present.ints);
}

} // namespace
