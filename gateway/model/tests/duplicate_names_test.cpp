// Duplicate-name marks: the full check, the check of one changed function and
// the recheck after a rename.

#include "gateway/model/function_list.h"
#include "gateway/model/tests/duplicate_check_reference.h"
#include "gateway/model/tests/function_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace ArdoVizedo::Model {
namespace {

using namespace Testing;
namespace Capability = Tessel::Model::Capability;

/// A mark as text: "-" unchecked, "D" duplicate, "u" unique.
char markOf(const Tessel::Model::AlphaEntry& entry) {
    if (!entry.isDuplicate.isSet()) return '-';
    return entry.isDuplicate.value() ? 'D' : 'u';
}

/// The marks of the four alpha forms, then the four trunked forms.
std::string marks(const Function& function) {
    std::string text;
    for (std::uint8_t size = 1; size <= 4; ++size) text += markOf(function.alpha(size));
    text += '/';
    for (std::uint8_t size = 1; size <= 4; ++size) text += markOf(function.trunkedAlpha(size));
    return text;
}

// Gives type, index and marks, so port 1 with a duplicate in size 1 reads "0:1 D---/----". The
// type is cast to int because a stream prints an 8-bit integer as a character.
std::string describe(const FunctionModel& model) {
    std::ostringstream text;
    text << int(model.functionType()) << ':' << model.functionIndex() << ' ';
    for (std::uint8_t size = 1; size <= 4; ++size) text << markOf(model.alpha(size));
    text << '/';
    for (std::uint8_t size = 1; size <= 4; ++size) text << markOf(model.trunkedAlpha(size));
    return text.str();
}

std::vector<std::string> describe(const Function::Results& results) {
    std::vector<std::string> texts;
    for (const auto& model : results) texts.push_back(describe(model));
    return texts;
}

void useInputAlphas(IntercomConfiguration& root) {
    Tessel::Model::IntercomConfigurationModel record;
    record.useInputAlphas = true;
    record.enableUnicodeAlphas = false;
    root.updateConfiguration(record);
}

// Both ports called SAME are marked in size 1, but the answer holds one group: port 0 leads, port
// 1 follows as its match and does not lead a second group with the same pair.
TEST(DuplicateNamesTest, FullCheckMarksDuplicatesAndUniqueNames) {
    Layers layers;
    layers.root.updateFunction(0, named(Types::Port, 0, "SAME", {1}));
    layers.root.updateFunction(0, named(Types::Port, 1, "SAME", {1}));
    FunctionModel third = named(Types::Port, 2, "OTHER", {1});
    third.alpha(2).text = "";
    layers.root.updateFunction(0, third);
    const auto results = layers.root.matrix(0)->FindDuplicateAlphas();
    const FunctionList& ports = layers.rootList(Types::Port);
    EXPECT_EQ(marks(*ports.function(0)), "D---/----");
    EXPECT_EQ(marks(*ports.function(1)), "D---/----");
    EXPECT_EQ(marks(*ports.function(2)), "u---/----") << "empty texts are never marked";
    EXPECT_EQ(describe(results), (std::vector<std::string>{"0:0 D---/----", "0:1 D---/----"}))
        << "one group, led by the first";
}

// Port 3 and input alpha 3 share an index, so MIC on both is still unique. Once input alpha 4 is
// also called MIC, the name belongs to two resources and port 3 changes from u to D.
TEST(DuplicateNamesTest, APortAndItsInputAlphaAreOneResource) {
    Layers layers;
    useInputAlphas(layers.root);
    layers.root.updateFunction(0, named(Types::Port, 3, "MIC", {3}));
    layers.root.updateFunction(0, named(Types::InputAlpha, 3, "MIC", {3}));
    layers.root.updateFunction(0, named(Types::InputAlpha, 4, "DESK", {3}));
    layers.root.updateFunction(0, named(Types::Port, 4, "LAMP", {3}));
    layers.root.matrix(0)->FindDuplicateAlphas();
    EXPECT_EQ(marks(*layers.rootList(Types::Port).function(3)), "--u-/----");
    EXPECT_EQ(marks(*layers.rootList(Types::InputAlpha).function(3)), "--u-/----");

    // Replaces DESK in the root after a first check has already left marks, so the second check
    // must also overturn the earlier u.
    layers.root.updateFunction(0, named(Types::InputAlpha, 4, "MIC", {3}));
    const auto results = layers.root.matrix(0)->FindDuplicateAlphas();
    EXPECT_EQ(marks(*layers.rootList(Types::Port).function(3)), "--D-/----");
    EXPECT_EQ(marks(*layers.rootList(Types::InputAlpha).function(4)), "--D-/----");
    // Once marked, a name is not reported again when its other carrier leads.
    EXPECT_EQ(describe(results), (std::vector<std::string>{"0:3 --D-/----", "10:4 --D-/----"}));
}

TEST(DuplicateNamesTest, MarksOfAPendingFunctionWithoutNamesLandInItsBase) {
    Layers layers;
    layers.root.updateFunction(0, named(Types::Port, 0, "SAME", {1}));
    layers.root.updateFunction(0, named(Types::PartyLine, 0, "SAME", {1}));
    layers.root.updateFunction(0, named(Types::PartyLine, 1, "MINE", {1}));
    Function& port = layers.pendingFunction(Types::Port, 0);
    FunctionModel scroll(Types::Port, 0);
    scroll.localScroll() = true;
    ResourceChangeEntry entry(0, scroll);
    port.applyResourceChange(entry, false, false, false);
    Function& line = layers.pendingFunction(Types::PartyLine, 1);
    ResourceChangeEntry rename(0, named(Types::PartyLine, 1, "SAME", {1}));
    line.applyResourceChange(rename, false, false, false);

    layers.layer().matrix(0)->FindDuplicateAlphas();
    EXPECT_EQ(markOf(layers.rootList(Types::Port).function(0)->ownAlpha(1)), 'D') << "in the base";
    EXPECT_EQ(markOf(port.ownAlpha(1)), '-');
    EXPECT_EQ(markOf(line.ownAlpha(1)), 'D') << "the pending name holds its own mark";
    EXPECT_EQ(markOf(layers.rootList(Types::PartyLine).function(1)->ownAlpha(1)), '-');
}

// The changed function is passed as a record, and the marks go to it and to the result records.
// Port 0 has TALK in size 1 and IFB 5 has it in size 2, so their records show D---and -D--, while
// the changed record shows DD--. The stored port keeps its unchecked marks.
TEST(DuplicateNamesTest, CheckOfOneChangedFunctionMarksRecordsOnly) {
    Layers layers;
    layers.root.updateFunction(0, named(Types::Port, 0, "TALK", {1}));
    layers.root.updateFunction(0, named(Types::IFB, 5, "TALK", {2}));
    FunctionModel changed = named(Types::PartyLine, 1, "TALK", {1, 2});
    Function::Results results;
    EXPECT_TRUE(layers.layer().checkDuplicateAlphas(results, changed, {"TALK"}));
    EXPECT_EQ(describe(results), (std::vector<std::string>{"0:0 D---/----", "2:5 -D--/----"}));
    EXPECT_EQ(describe(changed), "1:1 DD--/----");
    EXPECT_EQ(marks(*layers.rootList(Types::Port).function(0)), "----/----");
}

// Three functions start out as SAME. Renaming port 1 leaves port 0 and the party line sharing the
// name, so port 0 stays D; renaming the party line as well leaves port 0 alone, and it becomes u.
TEST(DuplicateNamesTest, ARenameThatFreesANameMarksTheOtherCarrierUnique) {
    Layers layers;
    layers.root.updateFunction(0, named(Types::Port, 0, "SAME", {1}));
    layers.root.updateFunction(0, named(Types::Port, 1, "SAME", {1}));
    layers.root.updateFunction(0, named(Types::PartyLine, 0, "SAME", {1}));
    IntercomConfiguration& pending = layers.layer();
    // The recheck after a rename starts from existing marks, so the full check has to set them
    // first.
    pending.matrix(0)->FindDuplicateAlphas();

    Function& renamed = layers.pendingFunction(Types::Port, 1);
    // The old texts must be read before the change is applied; afterwards alphaTexts() returns the
    // new name, and the recheck could not tell which name was freed.
    const auto oldTexts = renamed.alphaTexts();
    ResourceChangeEntry entry(0, named(Types::Port, 1, "NEW", {1}));
    renamed.applyResourceChange(entry, false, false, false);
    Function::Results results;
    pending.matrix(0)->CollectAlphaCollisions(results, renamed, entry.model, oldTexts, renamed.alphaTexts());
    EXPECT_EQ(markOf(layers.pendingList(Types::Port).function(0)->alpha(1)), 'D') << "the party line still has it";
    EXPECT_EQ(describe(entry.model), "0:1 u---/----");

    Function& line = layers.pendingFunction(Types::PartyLine, 0);
    const auto lineOld = line.alphaTexts();
    ResourceChangeEntry lineRename(0, named(Types::PartyLine, 0, "CREW", {1}));
    line.applyResourceChange(lineRename, false, false, false);
    // Emptied so that the exact comparison below sees only what the second rename reports: port 0,
    // whose mark changed to u.
    results.clear();
    pending.matrix(0)->CollectAlphaCollisions(results, line, lineRename.model, lineOld, line.alphaTexts());
    EXPECT_EQ(markOf(layers.pendingList(Types::Port).function(0)->alpha(1)), 'u') << "no carrier left";
    EXPECT_EQ(describe(results), (std::vector<std::string>{"0:0 u---/----"}));
}

/// Two identical intercoms with random names from a small vocabulary, pending
/// renames included.
struct RandomNames {
    // The seed alone decides the content. The standard fixes the output of mt19937, and the plain
    // remainder avoids the library's distributions, whose results may differ between
    // implementations. Every draw must therefore stay in a fixed order, or two objects with the
    // same seed would no longer match.
    explicit RandomNames(unsigned seed) {
        std::mt19937 random(seed);
        // Eight texts spread over many names make collisions frequent, and the empty one brings in
        // names that must stay unmarked.
        const std::string vocabulary[] = {"", "A", "B", "C", "D", "E", "MIC", "DESK"};
        const auto pick = [&] { return vocabulary[random() % std::size(vocabulary)]; };
        useInputAlphas(layers.root);
        for (const std::uint8_t type : {Types::Port, Types::PartyLine, Types::IFB, Types::InputAlpha, Types::IFBSL}) {
            for (std::uint16_t index = 0; index < 12; ++index) {
                if (random() % 5 == 0) continue; // gaps below the count
                FunctionModel function(type, index);
                for (std::uint8_t size = 1; size <= 4; ++size) {
                    function.alpha(size).text = pick();
                    if (Tessel::Model::supportsTrunkScroll(type)) function.trunkedAlpha(size).text = pick();
                }
                layers.root.updateFunction(0, function);
            }
        }
        for (int rename = 0; rename < 6; ++rename) {
            const std::uint16_t index = static_cast<std::uint16_t>(random() % 12);
            // A port left out as a gap is not renamed, as a pending function is wanted only over
            // an existing one. The same index may be drawn twice, in which case the later rename
            // is applied on top of the earlier.
            if (layers.rootList(Types::Port).function(index) == nullptr) continue;
            ResourceChangeEntry entry(0, named(Types::Port, index, pick(), {2}));
            layers.pendingFunction(Types::Port, index).applyResourceChange(entry, false, false, false);
        }
    }

    // Reads through the pending lists, so the marks seen are those in effect with the renames
    // applied, wherever they are stored. Gaps are left out, which keeps the order equal for two
    // objects with the same seed.
    std::vector<std::string> allMarks() {
        std::vector<std::string> all;
        for (const auto type : layers.layer().functionTypes()) {
            const FunctionList& list = layers.pendingList(type);
            for (std::uint16_t index = 0; index < list.functionCount(); ++index) {
                if (const Function* function = list.function(index)) all.push_back(marks(*function));
            }
        }
        return all;
    }

    // Initialised before the constructor body runs, although declared last. TRUNK_INSPECT is
    // needed for the trunked names to be compared at all.
    Layers layers{Capability::TRUNK_INSPECT};
};

TEST(DuplicateNamesTest, IndexedCheckEqualsTheListByListCheck) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // Each check writes marks into the functions it visits, so the two need separate but equal
        // configurations.
        RandomNames indexed(seed);
        RandomNames reference(seed);
        const auto found = describe(indexed.layers.layer().matrix(0)->FindDuplicateAlphas());
        const auto expected = describe(findDuplicateAlphasListByList(reference.layers.layer()));
        // Guards against an empty comparison: without a single duplicate, both checks could agree
        // while proving nothing.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(found, expected);
        EXPECT_EQ(indexed.allMarks(), reference.allMarks());
    }
}

} // namespace
} // namespace ArdoVizedo::Model
