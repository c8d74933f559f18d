// The functions of one type in one matrix: colours, counts, completeness,
// readiness, and the pending changes of apply and clear.

#include "api/change_messages.h"
#include "gateway/model/function_list.h"
#include "gateway/model/tests/function_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ArdoVizedo::Model {
namespace {

using namespace Testing;
using QuenbyAPI::ChangeType;
using QuenbyMessages::ChangeRequest;
using QuenbyMessages::Data::ResourceAddress;

// A colour passed as nullopt stays unset in the record, so a test can tell "not sent" from black:
// colored(Types::Port, 0, 0) sets both colours to 0, while colored(Types::Port, 0x008080,
// std::nullopt) sets the background alone.
FunctionListModel colored(std::uint8_t type, std::optional<std::uint32_t> background,
                          std::optional<std::uint32_t> text) {
    FunctionListModel list(type);
    if (background) list.backgroundColor = *background;
    if (text) list.textColor = *text;
    return list;
}

// Called without resources, it builds a request with an empty address list, which the name editor
// checks below use to reach a list without naming a function.
ChangeRequest changeRequest(ChangeType type, std::vector<ResourceAddress> resources = {}) {
    ChangeRequest request(type);
    request.SetResource(resources);
    return request;
}

// Asks for "MINE" as alpha 1 at the function's own type and index. The three false arguments turn
// off skipping of unchanged values, upper-casing and Unicode upper-casing. The entry names matrix
// 0, so callers pass pending functions of that matrix.
bool request(Function& function) {
    ResourceChangeEntry entry(0, named(function.functionType(), function.index(), "MINE", {1}));
    return function.applyResourceChange(entry, false, false, false);
}

TEST(FunctionListTest, TrunkListsFallBackToMatrixZerosColours) {
    Layers layers;
    FunctionList& trunk = layers.rootList(Types::Port, 1);
    // Neither the trunk list nor matrix 0 has a colour at this point, so the lookup ends at
    // noColor.
    EXPECT_EQ(trunk.backgroundColor(), Function::noColor);
    layers.root.setFunctionList(0, colored(Types::Port, 0x008080, std::nullopt));
    EXPECT_EQ(trunk.backgroundColor(), 0x008080u);
    EXPECT_EQ(trunk.textColor(), Function::noColor);
    // The own colour leaves out the fallback: it is still noColor although the effective
    // background has just become 0x008080.
    EXPECT_EQ(trunk.ownBackgroundColor(), Function::noColor);
    // A colour stored in matrix 1 itself wins over the 0x008080 of matrix 0.
    layers.root.setFunctionList(1, colored(Types::Port, 0x123456, 0));
    EXPECT_EQ(trunk.backgroundColor(), 0x123456u);
    EXPECT_EQ(layers.pendingList(Types::Port, 1).backgroundColor(), 0x123456u) << "through the pending layer";
}

// Ready and complete are different states: with a count of 3 and three names the list is ready,
// but it is not complete while its colours are missing.
TEST(FunctionListTest, CompletenessFollowsCountColoursAndFunctions) {
    Layers layers;
    FunctionList& ports = layers.rootList(Types::Port);
    FunctionListModel list(Types::Port);
    // The record announces three functions but carries indexes 0 and 1, so index 2 is what the
    // list still waits for.
    list.functionCount = 3;
    list.functions.emplace(0, named(Types::Port, 0, "A"));
    list.functions.emplace(1, named(Types::Port, 1, "B"));
    ports.updateFromModel(list);
    EXPECT_FALSE(ports.isAlphasComplete()) << "two of three";
    ports.updateFunction(named(Types::Port, 2, "C"));
    EXPECT_TRUE(ports.isAlphasComplete());
    EXPECT_TRUE(ports.isDataReady());
    EXPECT_FALSE(ports.isDataComplete()) << "no colours yet";

    FunctionList& lines = layers.rootList(Types::PartyLine);
    EXPECT_TRUE(lines.isAlphasComplete()) << "count 0";
    EXPECT_TRUE(layers.pendingList(Types::Port).waitForData()) << "a pending list waits on the root's";
}

/// A port record with its names and every scroll flag: complete data.
FunctionModel whole(std::uint16_t index) {
    FunctionModel function = named(Types::Port, index, "P" + std::to_string(index));
    // What counts is that each flag is set, not its value: a flag set to false has been received,
    // while an unset one would leave the function incomplete.
    function.localScroll() = function.trunkScroll() = function.tesselEditScroll() = function.tramselScroll() =
        function.latchDisable() = false;
    return function;
}

// The record carries no name at all. Being nullified, it fills its index in the same way as a
// placeholder.
FunctionModel freed(std::uint16_t index) {
    FunctionModel function(Types::Port, index);
    function.setNullified(true);
    return function;
}

// Both colours are set to 0, a valid colour, so in the table below completeness depends on the
// functions alone. Example: counted(3, {1, 2}) announces three functions and carries whole records
// for 1 and 2, leaving index 0 open.
FunctionListModel counted(std::uint16_t count, std::vector<std::uint16_t> indexes = {}) {
    FunctionListModel list = colored(Types::Port, 0, 0);
    list.functionCount = count;
    for (const auto index : indexes) list.functions.emplace(index, whole(index));
    return list;
}

// All three queries must be false after each step before the last and true after the last. A new
// case therefore has to end with the very step that completes the list; a step added after
// completion makes it fail.
TEST(FunctionListTest, ReadinessComesExactlyWithTheLastCompleteFunction) {
    using Step = std::function<void(FunctionList&)>;
    // The inner lambda captures the record by value because the step runs long after update() has
    // returned; a reference to the parameter would dangle by then.
    const auto update = [](FunctionModel model) { return [model](FunctionList& list) { list.updateFunction(model); }; };
    // List records add to what is there: the case that sends {0} and then {1, 2} completes only if
    // function 0 survives the second record.
    const auto listed = [](FunctionListModel model) {
        return [model](FunctionList& list) { list.updateFromModel(model); };
    };
    // Fills a slot directly, without a record, to set beside the route through a nullified record.
    const auto placeholder = [](std::uint16_t index) {
        return [index](FunctionList& list) { list.setPlaceholder(index); };
    };
    struct Case {
        const char* path;
        std::vector<Step> steps;
    };
    // Three paths need tracing. With a count of 2, name 2 raises the count to 3, so index 1 is
    // still open and whole(1) comes last. A freed function 0 counts as done until a record with
    // alpha 1 alone names it; from then on it is incomplete, and even whole(1) does not finish the
    // list before whole(0) arrives. When the count drops from 4 to 2 with only function 1 known,
    // the missing 2 and 3 no longer matter, but 0 does.
    const std::vector<Case> cases = {
        {"names one by one", {listed(counted(3)), update(whole(0)), update(whole(1)), update(whole(2))}},
        {"names in list records", {listed(counted(3)), listed(counted(3, {0})), listed(counted(3, {1, 2}))}},
        {"a free slot last", {listed(counted(3)), update(whole(0)), update(whole(1)), placeholder(2)}},
        {"a freed record last", {listed(counted(3)), update(whole(1)), update(whole(2)), update(freed(0))}},
        {"a name beyond the count raises it",
         {listed(counted(2)), update(whole(0)), update(whole(2)), update(whole(1))}},
        {"a freed function named in part",
         {listed(counted(2)), update(freed(0)), update(named(Types::Port, 0, "N", {1})), update(whole(1)),
          update(whole(0))}},
        {"a freed function named again", {listed(counted(2)), placeholder(0), update(whole(0)), update(whole(1))}},
        {"the count drops below the missing one",
         {listed(counted(3)), update(whole(0)), update(whole(1)), listed(counted(2))}},
        {"the count drops, then the last name",
         {listed(counted(4)), update(whole(1)), listed(counted(2)), update(whole(0))}},
    };
    for (const auto& [path, steps] : cases) {
        // Adds the case's label to a failure, which would otherwise give just the step number.
        SCOPED_TRACE(path);
        // Fresh layers for each case, so that names and counts of one path cannot complete the
        // next.
        Layers layers;
        FunctionList& ports = layers.rootList(Types::Port);
        for (std::size_t step = 0; step < steps.size(); ++step) {
            steps[step](ports);
            const bool last = step + 1 == steps.size();
            EXPECT_EQ(ports.isDataReady(), last) << "after step " << step;
            EXPECT_EQ(ports.isAlphasComplete(), last) << "after step " << step;
            EXPECT_EQ(ports.isDataComplete(), last) << "after step " << step;
        }
    }
}

// Index 0xFFFF would need a count of 65536, which 16 bits would wrap to 0. The test tries both
// ways in, a single function and a list record.
TEST(FunctionListTest, IndexFFFFIsRefusedAndTheCountDoesNotWrap) {
    Layers layers;
    FunctionList& ports = layers.rootList(Types::Port);
    // Index 4 brings the count to 5, the value that has to survive both refused records.
    ports.updateFunction(named(Types::Port, 4, "E"));
    ports.updateFunction(named(Types::Port, 0xFFFF, "X"));
    FunctionListModel list(Types::Port);
    list.functions.emplace(0xFFFF, named(Types::Port, 0xFFFF, "X"));
    ports.updateFromModel(list);
    EXPECT_EQ(ports.functionCount(), 5);
    EXPECT_EQ(ports.function(0xFFFF), nullptr);
}

TEST(FunctionListTest, ACountDropTurnsFunctionsIntoPlaceholdersAndKeepsPendingOnesValid) {
    Layers layers;
    std::vector<int> listEvents;
    const auto token = layers.root.functionListChanged().Subscribe(
        [&](const FunctionList*, int count) { listEvents.push_back(count); });
    // The colours are set but no scroll flags are added to the ten functions, so the list stays
    // short of data complete and the later count drop raises no event.
    FunctionListModel list = colored(Types::Port, 0, 0);
    list.functionCount = 10;
    for (std::uint16_t index = 0; index < 10; ++index) list.functions.emplace(index, named(Types::Port, index, "P"));
    layers.root.setFunctionList(0, list);

    // Made before the count drops, so that its base is a root function which the drop then takes
    // out of the list.
    Function& pending = layers.pendingFunction(Types::Port, 9);
    EXPECT_TRUE(request(pending));
    // Carries a count and nothing else: going from 10 to 8 removes indexes 8 and 9.
    FunctionListModel smaller(Types::Port);
    smaller.functionCount = 8;
    layers.root.setFunctionList(0, smaller);
    const FunctionList& ports = layers.rootList(Types::Port);
    EXPECT_EQ(ports.functionCount(), 8);
    EXPECT_EQ(ports.functions().size(), 8u);
    // The list no longer hands out function 9, yet the pending function still refers to it. The
    // root object must therefore outlive its place in the list, or base() would dangle.
    EXPECT_EQ(ports.function(9), nullptr);
    // The pending function still lies over the root function it was made over.
    ASSERT_NE(pending.base(), nullptr);
    EXPECT_FALSE(pending.base()->isPresent());
    // Default names count from 1, so index 9 reads 010.
    EXPECT_EQ(pending.base()->alpha(1).text.value(), "N010") << "a placeholder with its default name";
    EXPECT_EQ(listEvents.size(), 0u) << "the list was not data complete before";

    // With index 8 added, two pending functions lie beyond the count of 8, and trimToCount()
    // returns how many it removed.
    layers.pendingFunction(Types::Port, 8);
    EXPECT_EQ(layers.pendingList(Types::Port).trimToCount(), 2);
    EXPECT_EQ(layers.pendingList(Types::Port).functions().size(), 0u);
}

// A count change is announced only if the list was data complete and held functions. The test
// passes through both silent states before it reaches the one that raises the event.
TEST(FunctionListTest, CountChangeOfACompleteListIsReported) {
    Layers layers;
    std::vector<int> listEvents;
    const auto token = layers.root.functionListChanged().Subscribe(
        [&](const FunctionList*, int count) { listEvents.push_back(count); });
    FunctionListModel list = colored(Types::IFB, 0, 0);
    list.functionCount = 0;
    layers.root.setFunctionList(0, list);
    // The same record is sent again with its colours and a new count, so the count is the one
    // difference.
    list.functionCount = 2;
    layers.root.setFunctionList(0, list);
    EXPECT_TRUE(listEvents.empty()) << "an empty list's count is not a change";
    list.functions.emplace(0, named(Types::IFB, 0, "I1"));
    list.functions.emplace(1, named(Types::IFB, 1, "I2"));
    // Latch disable is left unset here, unlike in whole() for ports, and the IFB list still
    // becomes complete.
    for (auto& [index, function] : list.functions) {
        function.localScroll() = function.trunkScroll() = function.tesselEditScroll() = function.tramselScroll() =
            false;
    }
    layers.root.setFunctionList(0, list);
    // Stops the test if the premise fails: from an incomplete list the drop to 1 would raise
    // nothing, and the last check would point at the wrong cause.
    ASSERT_TRUE(layers.rootList(Types::IFB).isDataComplete());
    FunctionListModel fewer(Types::IFB);
    fewer.functionCount = 1;
    layers.root.setFunctionList(0, fewer);
    // Exactly one event, carrying 0 and not the new count of 1. The braces build a vector with one
    // element; parentheses would build an empty one.
    EXPECT_EQ(listEvents, std::vector<int>{0});
}

// No record is sent in this test: the twelve functions, indexes 0 to 11, are there from the start
// with their texts.
TEST(FunctionListTest, SpecialFunctionsOfMatrixZero) {
    Layers layers;
    const FunctionList& spcl = layers.rootList(Types::SPCL);
    EXPECT_EQ(spcl.functionCount(), 12);
    for (std::uint8_t size = 1; size <= 4; ++size) EXPECT_EQ(spcl.function(6)->alpha(size).text.value(), "DIM");
    EXPECT_EQ(spcl.function(11)->description(), "Stage Announce");
}

TEST(FunctionListTest, PendingChangesByChangeType) {
    Layers layers;
    for (std::uint16_t index : {0, 5}) {
        layers.root.updateFunction(0, named(Types::Port, index, "P"));
        layers.root.updateFunction(0, named(Types::PartyLine, index, "L"));
    }
    // The two pending functions differ in both type and index, so a filter that ignored either
    // would show up in the checks below.
    request(layers.pendingFunction(Types::Port, 0));
    request(layers.pendingFunction(Types::PartyLine, 5));
    const FunctionList& ports = layers.pendingList(Types::Port);
    const FunctionList& lines = layers.pendingList(Types::PartyLine);

    const auto one = changeRequest(ChangeType::RESOURCE_SPECIFIC, {ResourceAddress(0, Types::PartyLine, 5)});
    // A list that no address concerns answers with nullopt, not with an empty record.
    EXPECT_FALSE(ports.pendingChanges(one).has_value());
    const auto line = lines.pendingChanges(one);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->functions.size(), 1u);
    EXPECT_EQ(line->functions.at(5).alpha(1).text.value(), "MINE");

    const auto names = changeRequest(ChangeType::NAME_EDITOR_RESOURCE_SPECIFIC);
    EXPECT_TRUE(ports.pendingChanges(names).has_value()) << "names with no list: every list";
    EXPECT_FALSE(layers.rootList(Types::Port).pendingChanges(names).has_value()) << "a root has nothing pending";

    // Discarding selects by the same requests as pendingChanges(): a name editor request without
    // addresses reaches the whole port list.
    layers.pendingList(Types::Port).discardPendingChanges(names);
    EXPECT_TRUE(ports.functions().empty());
    layers.pendingList(Types::PartyLine)
        .discardPendingChanges(
            changeRequest(ChangeType::CLEAR_RESOURCE_SPECIFIC, {ResourceAddress(0, Types::PartyLine, 0)}));
    EXPECT_EQ(lines.functions().size(), 1u) << "another index";
    layers.pendingList(Types::PartyLine).discardPendingChanges(changeRequest(ChangeType::CLEAR_ALL));
    EXPECT_TRUE(lines.functions().empty());
}

TEST(FunctionListTest, ListColoursPreviewAndApplyWithTheirTypeText) {
    Layers layers;
    layers.root.setFunctionList(0, colored(Types::Port, 0xFF0000, 0x000000));
    FunctionList& ports = layers.pendingList(Types::Port);
    // The text colour is left out, so the background alone becomes pending and the preview has one
    // item.
    ports.updateFromModel(colored(Types::Port, 0x00FF00, std::nullopt));
    PreviewChangeItems items;
    ports.addPreviewChangeItems(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "Port BackgroundColor #FF0000 -> #00FF00");
    EXPECT_EQ(items[0].itemType, 3);
    const auto applied = ports.pendingChanges(changeRequest(ChangeType::ALL_CHANGES));
    ASSERT_TRUE(applied.has_value());
    EXPECT_EQ(applied->backgroundColor.value(), 0x00FF00u);
    // A list sends just the colour that changed, unlike a function, whose record carries both
    // colours.
    EXPECT_FALSE(applied->textColor.isSet());
    ports.discardPendingChanges(changeRequest(ChangeType::NAME_EDITOR_RESOURCE_SPECIFIC));
    // Without its pending colour, the pending list reads the root list's 0xFF0000 again. "Own"
    // therefore still looks through to the layer below.
    EXPECT_EQ(ports.ownBackgroundColor(), 0xFF0000u);
}

// The type's default colours step in only while a matrix 0 list has no colour at all.
TEST(FunctionListTest, FileModelTakesTheTypesDefaultColours) {
    Layers layers;
    EXPECT_EQ(layers.rootList(Types::PartyLine).toModel().backgroundColor.value(), 0xFF78FFu);
    EXPECT_EQ(layers.rootList(Types::PartyLine).toModel().textColor.value(), 0u);
    layers.root.setFunctionList(0, colored(Types::IFB, 0x101010, std::nullopt));
    const FunctionListModel ifbs = layers.rootList(Types::IFB).toModel();
    EXPECT_EQ(ifbs.backgroundColor.value(), 0x101010u);
    // One colour is enough to switch the defaults off: the missing text colour is written as
    // noColor.
    EXPECT_EQ(ifbs.textColor.value(), Function::noColor);
    // A list of matrix 1 gets no type default, although the same type in matrix 0 does.
    EXPECT_EQ(layers.rootList(Types::PartyLine, 1).toModel().backgroundColor.value(), Function::noColor);
}

TEST(FunctionListTest, MergedNamesBecomePendingOnlyWhereTheBaseHasTheFunction) {
    Layers layers;
    layers.root.updateFunction(0, named(Types::Port, 0, "SAME", {1}));
    FunctionListModel merged(Types::Port);
    merged.functions.emplace(0, named(Types::Port, 0, "SAME", {1}));
    merged.functions.emplace(7, named(Types::Port, 7, "NONE", {1}));
    FunctionList& ports = layers.pendingList(Types::Port);
    // Index 0 repeats the root's name and index 7 is unknown to the root, so neither yields a
    // change and the result is nullopt.
    EXPECT_FALSE(ports.applyResourceChanges(merged, true).has_value()) << "unchanged and unknown";
    // A skipped function must not leave an empty pending entry behind.
    EXPECT_TRUE(ports.functions().empty());
    merged.functions.at(0).alpha(1).text = "NEW";
    const auto applied = ports.applyResourceChanges(merged, true);
    ASSERT_TRUE(applied.has_value());
    // Just the renamed function 0 is returned; the record for 7 is passed over again.
    EXPECT_EQ(applied->functions.size(), 1u);
    EXPECT_EQ(ports.function(0)->alpha(1).text.value(), "NEW");
}

} // namespace
} // namespace ArdoVizedo::Model
