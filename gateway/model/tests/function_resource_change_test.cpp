// Requested function changes: request x capabilities -> stored pending value,
// rewritten request and warnings.

#include "gateway/model/alpha_text.h"
#include "gateway/model/function.h"
#include "gateway/model/function_list.h"
#include "gateway/model/tests/function_fixture.h"

#include <boost/locale/generator.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace ArdoVizedo::Model {
namespace {

using namespace Testing;
namespace Capability = Tessel::Model::Capability;
using Warnings = std::vector<ResourceChangeWarning>;

/// A pending function over a root function whose alphas read "OLD".
struct Renaming {
    // The root function is stored first, because the pending one is made over it. A request that
    // is refused then reads back as the root's value: "OLD", "old" or a latch disable of false.
    Renaming(std::initializer_list<std::int16_t> capabilities, std::uint8_t type = Types::Port, std::uint8_t matrix = 0)
        : layers(capabilities) {
        FunctionModel stored = named(type, 0, "OLD", {1, 2, 3, 4});
        stored.description() = "old";
        stored.latchDisable() = false;
        layers.root.updateFunction(matrix, stored);
        function = &layers.pendingFunction(type, 0, matrix);
    }

    Layers layers;
    // Points at the function held by layers, so it is valid as long as this object lives. A copy
    // of a Renaming would still point into the one it was copied from.
    Function* function;
};

// One row of the table: the request is applied to a function on an intercom with the given
// capabilities, and the row states the result, the values left behind and the warnings.
struct ResourceChangeCase {
    const char* name;
    // An initializer_list does not own its elements. They live as long as the table in which the
    // row is written, so a row must not be copied out to outlive it.
    std::initializer_list<std::int16_t> capabilities;
    // Fills an otherwise empty port record, so that values left alone are not requested.
    std::function<void(FunctionModel&)> request;
    bool upperCase = false;
    bool upperCaseUnicode = false;
    // False where nothing of the request became pending, which is not the same as having warnings:
    // a text that was cut gives true and a warning.
    bool expectedResult = true;
    // Gets the function and the request as rewritten by the call, since both must agree. A nullptr
    // leaves the row to its result and warnings.
    std::function<void(const Function&, const FunctionModel&)> check;
    // Compared as a whole, so number and order count. The first number goes with the value
    // concerned, the second with the reason: in these rows a cut has 1 and an unsupported value 3.
    Warnings warnings;
    std::uint8_t matrix = 0;
};

TEST(RequestedFunctionChangeTest, Table) {
    // Nineteen bytes in UTF-8, but the limit for alpha 4 is counted in UTF-16 units, so exactly
    // one character is too many. These strings stand before the table because its lambdas capture
    // them by reference.
    const std::string nine = "ÄÖÜäöüßé€";        // nine characters, nine UTF-16 units
    const std::string eight = "ÄÖÜäöüßé";        // eight
    // Seven letters and a pair make 7 + 2 = 9 units. A cut at eight would leave half a pair, so
    // the expected text has seven.
    const std::string sevenAndPair = "ABCDEFG😀"; // nine units: the pair does not fit
    const std::string fourPairs = "😀😀😀😀";        // eight units
    const std::string thirty(30, 'd');
    // The byte alphas are cut by bytes, at a character boundary: "ABCé" has 3 + 2 = 5 bytes, and a
    // cut at 4 would split the é, so "ABC" remains. ASCII upper-casing turns "äbc" into "äBC" and
    // leaves the two bytes of ä alone, whereas Unicode rules also change the length: "grüße"
    // becomes "GRÜSSE", five characters to six.
    const ResourceChangeCase cases[] = {
        {"alpha 4 cut and upper-cased",
         {},
         [](FunctionModel& m) { m.alpha(1).text = "abcdefgh"; },
         true,
         false,
         true,
         [](const Function& f, const FunctionModel& m) {
             // Eight letters become four, and the shortened text is written back to the request
             // too, so what is passed on equals what is stored.
             EXPECT_EQ(f.ownAlpha(1).text.value(), "ABCD");
             EXPECT_EQ(m.alpha(1).text.value(), "ABCD");
         },
         {{4, 1}}},
        {"alpha 6 cut",
         {},
         [](FunctionModel& m) { m.alpha(2).text = "abcdefgh"; },
         false,
         false,
         true,
         [](const Function& f, const FunctionModel&) { EXPECT_EQ(f.ownAlpha(2).text.value(), "abcdef"); },
         {{5, 1}}},
        {"alpha 4 cut at a character boundary",
         {},
         [](FunctionModel& m) { m.alpha(1).text = "ABCé"; },
         false,
         false,
         true,
         [](const Function& f, const FunctionModel&) { EXPECT_EQ(f.ownAlpha(1).text.value(), "ABC"); },
         {{4, 1}}},
        {"ASCII upper-casing leaves other bytes",
         {},
         [](FunctionModel& m) { m.alpha(3).text = "äbc"; },
         true,
         false,
         true,
         [](const Function& f, const FunctionModel&) { EXPECT_EQ(f.ownAlpha(3).text.value(), "äBC"); },
         {}},
        {"8U of eight units kept",
         {Capability::UNICODE_ALPHAS},
         [&](FunctionModel& m) { m.alpha(4).text = eight; },
         false,
         false,
         true,
         [&](const Function& f, const FunctionModel&) { EXPECT_EQ(f.ownAlpha(4).text.value(), eight); },
         {}},
        {"8U of nine units cut to eight",
         {Capability::UNICODE_ALPHAS},
         [&](FunctionModel& m) { m.alpha(4).text = nine; },
         false,
         false,
         true,
         [&](const Function& f, const FunctionModel& m) {
             // The ninth character, €, is dropped; the eight others fill the limit exactly.
             EXPECT_EQ(f.ownAlpha(4).text.value(), eight);
             EXPECT_EQ(m.alpha(4).text.value(), eight);
         },
         {{7, 1}}},
        {"8U never splits a surrogate pair",
         {Capability::UNICODE_ALPHAS},
         [&](FunctionModel& m) { m.alpha(4).text = sevenAndPair; },
         false,
         false,
         true,
         [](const Function& f, const FunctionModel&) { EXPECT_EQ(f.ownAlpha(4).text.value(), "ABCDEFG"); },
         {{7, 1}}},
        {"8U of four pairs kept",
         {Capability::UNICODE_ALPHAS},
         [&](FunctionModel& m) { m.alpha(4).text = fourPairs; },
         false,
         false,
         true,
         [&](const Function& f, const FunctionModel&) { EXPECT_EQ(f.ownAlpha(4).text.value(), fourPairs); },
         {}},
        {"8U without Unicode alphas dropped",
         {},
         [](FunctionModel& m) { m.alpha(4).text = "AB"; },
         false,
         false,
         false,
         [](const Function& f, const FunctionModel& m) {
             // ownAlpha() does not look through to the root, where this alpha reads "OLD", so an
             // unset text here shows that nothing was stored.
             EXPECT_FALSE(f.ownAlpha(4).text.isSet());
             EXPECT_FALSE(m.alpha(4).text.isSet());
         },
         {{7, 3}}},
        {"8U upper-cased by Unicode rules",
         {Capability::UNICODE_ALPHAS},
         [](FunctionModel& m) { m.alpha(4).text = "grüße"; },
         false,
         true,
         true,
         [](const Function& f, const FunctionModel&) { EXPECT_EQ(f.ownAlpha(4).text.value(), "GRÜSSE"); },
         {}},
        {"description kept with enhanced descriptions",
         {Capability::ENHANCED_DESCS},
         [&](FunctionModel& m) { m.description() = thirty; },
         false,
         false,
         true,
         [&](const Function& f, const FunctionModel&) { EXPECT_EQ(f.description(), thirty); },
         {}},
        {"description cut to 24",
         {},
         [&](FunctionModel& m) { m.description() = thirty; },
         false,
         false,
         true,
         [](const Function& f, const FunctionModel& m) {
             // Thirty letters are cut to 24 in both the stored value and the request.
             EXPECT_EQ(f.description(), std::string(24, 'd'));
             EXPECT_EQ(m.description().value(), std::string(24, 'd'));
         },
         {{12, 1}}},
        {"accented description dropped without enhanced descriptions",
         {},
         [](FunctionModel& m) { m.description() = "Café"; },
         false,
         false,
         false,
         [](const Function& f, const FunctionModel& m) {
             // A description with an accent is refused whole, not cut before the é, and the
             // function goes on showing the root's text.
             EXPECT_EQ(f.description(), "old");
             EXPECT_FALSE(m.description().isSet());
         },
         {{12, 2}}},
        {"alternate description requested",
         {Capability::ENHANCED_DESCS},
         [](FunctionModel& m) { m.unicodeDescription() = "Café"; },
         false,
         false,
         true,
         [](const Function& f, const FunctionModel&) { EXPECT_EQ(f.description(), "Café"); },
         {}},
        {"extended description not supported",
         {},
         [](FunctionModel& m) { m.extendedDescription() = "x"; },
         false,
         false,
         false,
         [](const Function& f, const FunctionModel&) { EXPECT_EQ(f.extendedDescription(), ""); },
         {{13, 3}}},
        {"extended description on a Tarnel intercom",
         {Capability::ENHANCED_DESCS, Capability::TARNEL_INTERCOM},
         [](FunctionModel& m) { m.extendedDescription() = "x"; },
         false,
         false,
         false,
         nullptr,
         {{13, 3}}},
        {"extended description cut to 32",
         {Capability::ENHANCED_DESCS},
         [](FunctionModel& m) { m.extendedDescription() = std::string(40, 'e'); },
         false,
         false,
         true,
         [](const Function& f, const FunctionModel&) { EXPECT_EQ(f.extendedDescription(), std::string(32, 'e')); },
         {{13, 1}}},
        {"trunked alphas of matrix 1 dropped",
         {Capability::UNICODE_ALPHAS},
         [](FunctionModel& m) {
             // All four sizes are requested with Unicode alphas available, so the refusal comes
             // from the matrix and not from a missing capability. One warning is expected for each
             // size, in order of size.
             for (std::uint8_t size = 1; size <= 4; ++size) m.trunkedAlpha(size).text = "T";
         },
         false,
         false,
         false,
         [](const Function& f, const FunctionModel& m) {
             EXPECT_FALSE(f.hasPendingValues());
             EXPECT_FALSE(m.trunkedAlpha(4).text.isSet());
         },
         {{8, 4}, {9, 4}, {10, 4}, {11, 4}},
         1},
        {"trunked alphas of matrix 0",
         {},
         [](FunctionModel& m) { m.trunkedAlpha(1).text = "trunked"; },
         true,
         false,
         true,
         [](const Function& f, const FunctionModel&) { EXPECT_EQ(f.trunkedAlpha(1).text.value(), "TRUN"); },
         {{8, 1}}},
        {"latch disable without per-key support",
         {},
         [](FunctionModel& m) { m.latchDisable() = true; },
         false,
         false,
         false,
         [](const Function& f, const FunctionModel& m) {
             // The false is the root's value showing through. The refused flag must also leave the
             // request, or it would be passed on.
             EXPECT_FALSE(f.latchDisable());
             EXPECT_FALSE(m.latchDisable().isSet());
         },
         {{18, 3}}},
        {"latch disable with per-key support",
         {Capability::LATCH_DISABLE_PER_KA},
         [](FunctionModel& m) { m.latchDisable() = true; },
         false,
         false,
         true,
         [](const Function& f, const FunctionModel&) { EXPECT_TRUE(f.latchDisable()); },
         {}},
        {"trunk scroll without trunking dropped silently",
         {},
         [](FunctionModel& m) { m.trunkScroll() = true; },
         false,
         false,
         false,
         [](const Function&, const FunctionModel& m) { EXPECT_FALSE(m.trunkScroll().isSet()); },
         {}},
        {"trunk and TesselEdit scroll with trunking",
         {Capability::TRUNK_INSPECT},
         [](FunctionModel& m) { m.trunkScroll() = m.tesselEditScroll() = true; },
         false,
         false,
         true,
         [](const Function& f, const FunctionModel&) { EXPECT_TRUE(f.trunkScroll() && f.tesselEditScroll()); },
         {}},
        {"Tramsel scroll needs the capability",
         {},
         [](FunctionModel& m) { m.tramselScroll() = true; },
         false,
         false,
         false,
         nullptr,
         {}},
        {"colours are never requested",
         {},
         [](FunctionModel& m) {
             m.backgroundColor() = 0xFF0000;
             m.textColor() = 0;
         },
         false,
         false,
         false,
         [](const Function& f, const FunctionModel& m) {
             // Both colours leave the request without a warning, so the empty warning list is part
             // of what this row checks.
             EXPECT_FALSE(m.backgroundColor().isSet());
             EXPECT_FALSE(m.textColor().isSet());
             EXPECT_FALSE(f.hasPendingValues());
         },
         {}},
    };
    for (const ResourceChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new function for each row, so that no pending value or capability carries over.
        Renaming renaming(c.capabilities, Types::Port, c.matrix);
        ResourceChangeEntry entry(c.matrix, FunctionModel(Types::Port, 0));
        c.request(entry.model);
        // The false after the entry keeps unchanged values in play, so no row depends on how its
        // request compares with "OLD".
        EXPECT_EQ(renaming.function->applyResourceChange(entry, false, c.upperCase, c.upperCaseUnicode),
                  c.expectedResult);
        // The test is needed because calling an empty std::function throws std::bad_function_call.
        if (c.check) c.check(*renaming.function, entry.model);
        // Checked last, as the call itself fills the entry's warnings.
        EXPECT_EQ(entry.warnings, c.warnings);
    }
}

// The same request runs with and without skipping. Everything in it equals the current value, so
// all four results are simply the opposite of skip.
TEST(RequestedFunctionChangeTest, SkipUnchangedDropsRequestsEqualToTheCurrentValue) {
    for (const bool skip : {true, false}) {
        Renaming renaming({});
        ResourceChangeEntry entry(0, named(Types::Port, 0, "OLD", {1}));
        // Renaming stores no local scroll itself; a requested false still counts as equal to the
        // current value.
        entry.model.localScroll() = false;
        // Without skipping, a value equal to the root's is stored as pending all the same, so
        // pending does not imply different.
        EXPECT_EQ(renaming.function->applyResourceChange(entry, skip, false, false), !skip);
        EXPECT_EQ(entry.model.alpha(1).text.isSet(), !skip);
        EXPECT_EQ(entry.model.localScroll().isSet(), !skip);
        EXPECT_EQ(renaming.function->hasPendingValues(), !skip);
    }
}

TEST(RequestedFunctionChangeTest, ALatchRequestWithoutSupportRemovesAnEarlierPendingLatch) {
    Renaming renaming({});
    FunctionModel earlier(Types::Port, 0);
    earlier.latchDisable() = true;
    // updateFromModel() does not check capabilities, so the latch becomes pending on an intercom
    // without support for it.
    renaming.function->updateFromModel(earlier); // as a restored snapshot would leave it
    ASSERT_TRUE(renaming.function->latchDisable());
    ResourceChangeEntry entry(0, earlier);
    // The result tells whether the pending values changed, not whether the request was accepted.
    // In the table the same refusal returns false, because no latch was pending there.
    EXPECT_TRUE(renaming.function->applyResourceChange(entry, false, false, false)) << "the earlier latch went";
    EXPECT_FALSE(renaming.function->hasPendingValues());
    // The warning is the same as for a refusal with nothing pending.
    EXPECT_EQ(entry.warnings, (Warnings{{18, 3}}));
}

TEST(AlphaTextTest, LengthsAndCuts) {
    EXPECT_EQ(utf16Length("ABC"), 3u);
    // The é takes one unit and the emoji two.
    EXPECT_EQ(utf16Length("é😀"), 3u);
    EXPECT_EQ(utf16Length("\xFF\xC3"), 2u) << "a byte that starts no character counts once";
    // "aé" has three bytes, so a limit of 2 falls inside the é and the whole character goes.
    EXPECT_EQ(cutToBytes("aé", 2), "a");
    // One byte plus four makes five; none of the emoji's bytes may stay within the limit of 4.
    EXPECT_EQ(cutToBytes("a😀", 4), "a");
    EXPECT_EQ(cutToBytes("ab", 4), "ab");
    // The literal is split because a hex escape takes in every hex digit that follows: "\xFFb"
    // would be read as one number. The invalid byte counts as one unit and comes out as "?", which
    // leaves no room for the b.
    EXPECT_EQ(cutToUtf16Units("a\xFF"
                              "b",
                              2),
              "a?");
    // The pair would need units 3 and 4, so the text ends one unit short of the limit.
    EXPECT_EQ(cutToUtf16Units("ab😀", 3), "ab");
}

TEST(AlphaTextTest, UnicodeUpperCaseNeedsNoSystemLocale) {
    // The locale is ICU's, built once; the process-wide locale stays as it was.
    const std::locale before;
    EXPECT_EQ(upperCaseUnicode("äöü éñ", unicodeCaseLocale()), "ÄÖÜ ÉÑ");
    // A default-constructed std::locale is a copy of the global one at that moment, so equal names
    // show that upper-casing did not replace it.
    EXPECT_EQ(std::locale().name(), before.name());
    // The locale is passed in as an argument, so a caller can use another than the shared one. The
    // ß becomes SS, which makes the result a letter longer.
    const std::locale german = boost::locale::generator()("de_DE.UTF-8");
    EXPECT_EQ(upperCaseUnicode("straße", german), "STRASSE");
    // 0xFF cannot occur in UTF-8. The text must come back with both its bytes and without an
    // exception.
    EXPECT_EQ(upperCaseUnicode("a\xFF", unicodeCaseLocale()).size(), 2u) << "refused text comes back as it was";
}

} // namespace
} // namespace ArdoVizedo::Model
