// One function: its layered values, the records it yields for apply, clear,
// files and the API, its previews and what it announces from the intercom.

#include "gateway/model/function.h"
#include "gateway/model/function_list.h"
#include "gateway/model/tests/function_fixture.h"
#include "gateway/model/tests/preview_texts.h"

#include <gtest/gtest.h>

namespace ArdoVizedo::Model {
namespace {

using namespace Testing;
namespace Capability = Tessel::Model::Capability;

/// Requests values for a pending function as the name editor does.
bool request(Function& function, const FunctionModel& values) {
    // The entry is local, so its rewritten request and its warnings are dropped; callers see only
    // whether the pending values changed.
    ResourceChangeEntry entry(0, values);
    return function.applyResourceChange(entry, false, false, false);
}

TEST(FunctionTest, PreviewTextsOfEveryKindOfValue) {
    // Requests pass through the capability check, so the alpha 4 and latch disable values below
    // would be dropped without their capabilities, and their preview lines would be missing.
    Layers layers({Capability::UNICODE_ALPHAS, Capability::LATCH_DISABLE_PER_KA, Capability::TRUNK_INSPECT,
                   Capability::ENHANCED_DESCS});
    // These root values form the left side of the arrows. Alpha 4 and the trunked alphas are left
    // out, so that '' appears as an old text.
    FunctionModel stored = named(Types::Port, 0, "ABCD", {1});
    stored.description() = "old";
    stored.latchDisable() = false;
    stored.localScroll() = true;
    stored.backgroundColor() = 0x008080;
    layers.root.updateFunction(0, stored);

    Function& port = layers.pendingFunction(Types::Port, 0);
    FunctionModel values(Types::Port, 0);
    values.alpha(1).text = "WXYZ";
    values.alpha(4).text = "Wörter";
    values.trunkedAlpha(3).text = "TRUNK";
    values.description() = "new";
    values.localScroll() = false;
    values.latchDisable() = true;
    // Must come before the colours: this call carries the values a name editor may request, and a
    // colour among them would be discarded.
    EXPECT_TRUE(request(port, values));
    FunctionModel colors(Types::Port, 0);
    colors.backgroundColor() = 0xFF0000;
    port.updateFromModel(colors); // colours reach a pending function only from a snapshot or the intercom

    PreviewChangeItems items;
    port.addPreviewChangeItems(items);
    // Indexes are shown from 1, so function 0 appears as [1]. Alpha sizes appear by their length:
    // size 1 as Alpha4, size 4 as Alpha8W and trunked size 3 as TrunkedAlpha8.
    EXPECT_EQ(texts(items), (std::vector<std::string>{
                                "Port [1] Alpha4 'ABCD' -> 'WXYZ'",
                                "Port [1] Alpha8W '' -> 'Wörter'",
                                "Port [1] TrunkedAlpha8 '' -> 'TRUNK'",
                                "Port [1] Description 'old' -> 'new'",
                                "Port [1] LocalScroll 'on' -> 'off'",
                                "Port [1] LatchDisable 'off' -> 'on'",
                                "Port [1] BackgroundColor '#008080' -> '#FF0000'",
                            }));
    // An ASSERT, because the lines below index up to items[6] and would read past the end of a
    // shorter list.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].itemType, 1);
    EXPECT_EQ(items[0].functionType, Types::Port);
    EXPECT_EQ(items[0].index, 0);
    EXPECT_EQ(items[0].subIndex, PreviewChangeItem::none);
    EXPECT_EQ(items[5].itemType, 2) << "latch disable";
    EXPECT_EQ(items[6].itemType, 3) << "colours";

    // A root function has values but no base to compare them with, so it has nothing to preview.
    PreviewChangeItems rootItems;
    layers.rootList(Types::Port).function(0)->addPreviewChangeItems(rootItems);
    EXPECT_TRUE(rootItems.empty());
}

TEST(FunctionTest, PendingChangeModelCarriesColoursAsAPair) {
    Layers layers;
    // The root holds both colours, which lets the test change one and watch where the other comes
    // from.
    FunctionModel stored = named(Types::IFB, 2, "IFB3");
    stored.backgroundColor() = 0x112233;
    stored.textColor() = 0x445566;
    layers.root.updateFunction(0, stored);
    Function& ifb = layers.pendingFunction(Types::IFB, 2);
    EXPECT_FALSE(ifb.pendingChangeModel().has_value()) << "nothing pending";

    // The same value as the root's: it is stored as pending, but a change record would have
    // nothing to say.
    FunctionModel sameText(Types::IFB, 2);
    sameText.textColor() = 0x445566;
    ifb.updateFromModel(sameText);
    EXPECT_FALSE(ifb.pendingChangeModel().has_value()) << "pending but equal to the base";

    FunctionModel newText(Types::IFB, 2);
    // Black is 0 and still a real colour; it must not be taken for an unset one.
    newText.textColor() = 0x000000;
    ifb.updateFromModel(newText);
    const auto change = ifb.pendingChangeModel();
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->textColor().value(), 0x000000u);
    EXPECT_EQ(change->backgroundColor().value(), 0x112233u) << "the effective background goes along";
    // Names that are not pending stay out of the record, even though the root has them.
    EXPECT_FALSE(change->alpha(1).text.isSet());
}

// The revert record is what undoes the pending changes: it names the values that differ from the
// base and gives the base's value for each.
TEST(FunctionTest, RevertModelHoldsTheBaseValuesAndEmptiesThePending) {
    Layers layers({Capability::ENHANCED_DESCS});
    FunctionModel stored = named(Types::Port, 0, "ABCD", {1});
    stored.description() = "desc";
    stored.localScroll() = true;
    layers.root.updateFunction(0, stored);
    Function& port = layers.pendingFunction(Types::Port, 0);
    FunctionModel values(Types::Port, 0);
    values.alpha(1).text = "WXYZ";
    // The root has no alpha 2, so undoing this request means sending an empty text. Leaving the
    // text unset would not take "EXTRA" back.
    values.alpha(2).text = "EXTRA";
    values.description() = "other";
    values.localScroll() = true; // equal to the base: not reverted
    request(port, values);

    // Taking the record also empties the pending function, so it has to be kept: a second call
    // would find nothing left to revert.
    const FunctionModel revert = port.takeRevertModel();
    EXPECT_EQ(revert.alpha(1).text.value(), "ABCD");
    EXPECT_TRUE(revert.alpha(1).text.isSet());
    EXPECT_TRUE(revert.alpha(2).text.isSet()) << "always entered as set";
    EXPECT_EQ(revert.alpha(2).text.value(), "");
    EXPECT_EQ(revert.description().value(), "desc");
    EXPECT_FALSE(revert.localScroll().isSet());
    EXPECT_FALSE(port.hasPendingValues());
    // With nothing pending, the function reads the root's name again.
    EXPECT_EQ(port.alpha(1).text.value(), "ABCD");
}

TEST(FunctionTest, FileModelFillsTrunkedDefaultsAndTramselScrollFromPort49) {
    Layers layers;
    // Indexes 48 and 49 lie on either side of the limit for the Tramsel scroll flag.
    for (std::uint16_t index : {48, 49}) layers.root.updateFunction(0, named(Types::Port, index, "P"));
    FunctionModelOptions options;
    // With the option off, index 48 leaves the flag out while index 49 still carries it.
    options.tramselScroll = false;
    const auto& ports = layers.rootList(Types::Port);
    const FunctionModel port48 = ports.function(48)->toModel(options);
    const FunctionModel port49 = ports.function(49)->toModel(options);
    EXPECT_FALSE(port48.tramselScroll().isSet());
    EXPECT_TRUE(port49.tramselScroll().isSet());
    // A trunked alpha nobody named is filled with the default name, numbered from 1: index 48
    // gives N049. The ordinary alpha 4 below stays unset instead.
    EXPECT_EQ(port48.trunkedAlpha(1).text.value(), "N049");
    EXPECT_EQ(port48.alpha(1).text.value(), "P");
    EXPECT_FALSE(port48.alpha(4).text.isSet());
    EXPECT_EQ(port48.backgroundColor().value(), Function::noColor) << "no list fallback in files";
    EXPECT_FALSE(port48.latchDisable().isSet()) << "a port without per-key latch disable";

    layers.root.updateFunction(0, named(Types::IFB, 0, "I"));
    // Contrast to the port above: an IFB carries latch disable in its file record, here as true
    // although the test never sets it.
    EXPECT_TRUE(layers.rootList(Types::IFB).function(0)->toModel(options).latchDisable().value());
}

TEST(FunctionTest, PlaceholderShowsDefaultNamesWhileNotPresent) {
    Layers layers;
    layers.root.updateFunction(0, named(Types::PartyLine, 3, "CREW"));
    FunctionModel placeholder(Types::PartyLine, 3);
    // A nullified record over a named function takes the name away, which is why "CREW" no longer
    // shows below.
    placeholder.setNullified(true);
    layers.root.updateFunction(0, placeholder);
    const Function& line = *layers.rootList(Types::PartyLine).function(3);
    // The default name is made from the type and the number counted from 1, so index 3 gives PL04.
    EXPECT_EQ(line.alpha(1).text.value(), "PL04");
    EXPECT_EQ(line.alpha(4).text.value(), "PL04");
    // The default text can be read but does not count as set. Code that must tell a received name
    // from a default has to ask isSet(), not compare texts.
    EXPECT_FALSE(line.alpha(1).text.isSet());
    EXPECT_FALSE(line.isPresent());
    // A free slot has nothing more to wait for, so it must not hold up its list.
    EXPECT_TRUE(line.isDataComplete());
    EXPECT_FALSE(line.alphaModel().has_value());
    // Alpha sizes run from 1 to 4. The cast to void marks the result as unused on purpose.
    EXPECT_THROW(static_cast<void>(line.alpha(5)), std::out_of_range);
}

// The intercom reports a free slot by an empty name; the colours, scroll
// flags and descriptions it sends for the slot afterwards keep it a
// placeholder, so the list completes. Only a name ends it.
TEST(FunctionTest, OnlyANameEndsAPlaceholder) {
    Layers layers;
    FunctionModel colours(Types::PartyLine, 0);
    colours.backgroundColor() = 0u;
    colours.textColor() = 0xFFFFFFu;
    FunctionModel scrolls(Types::PartyLine, 1);
    scrolls.localScroll() = true;
    scrolls.trunkScroll() = false;
    scrolls.tesselEditScroll() = false;
    scrolls.tramselScroll() = false;
    FunctionModel latch(Types::PartyLine, 2);
    latch.latchDisable() = true;
    FunctionModel description(Types::PartyLine, 3);
    description.description() = "CREW LINE";
    FunctionListModel list(Types::PartyLine);
    // The count of 4 matches the four records below, and the list's colours are set here, so
    // completeness of the list depends on the four slots.
    list.functionCount = 4;
    list.backgroundColor = 0u;
    list.textColor = 0xFFFFFFu;
    layers.root.setFunctionList(0, list);
    // Each of the four records has its own index, 0 to 3, so one kind of value is tried per slot.
    for (const auto& update : {colours, scrolls, latch, description}) {
        FunctionModel freeSlot(Types::PartyLine, update.functionIndex());
        // The slot is freed before its other values arrive. In the opposite order the test would
        // not show whether those values end the placeholder.
        freeSlot.alpha(1).text = "";
        freeSlot.setNullified(true);
        layers.root.updateFunction(0, freeSlot);
        layers.root.updateFunction(0, update);
        const Function& line = *layers.rootList(Types::PartyLine).function(update.functionIndex());
        EXPECT_TRUE(line.isDataComplete()) << update.functionIndex();
        EXPECT_FALSE(line.isPresent()) << update.functionIndex();
    }
    EXPECT_TRUE(layers.rootList(Types::PartyLine).isDataComplete());
    // The reference is taken before the slot gets its name and read again afterwards, so the
    // update has to change the function in place and not replace it.
    const Function& scrolled = *layers.rootList(Types::PartyLine).function(1);
    EXPECT_TRUE(scrolled.localScroll()) << "the values are kept";

    layers.root.updateFunction(0, named(Types::PartyLine, 1, "CREW"));
    EXPECT_TRUE(scrolled.isPresent());
    EXPECT_EQ(scrolled.alpha(1).text.value(), "CREW");
}

TEST(FunctionTest, AlphaAndResourceModels) {
    Layers layers({Capability::TRUNK_INSPECT});
    FunctionListModel ports(Types::Port);
    ports.backgroundColor = 0x008080;
    ports.textColor = 0;
    FunctionModel port = named(Types::Port, 0, "ABCD", {1});
    // Alpha 1 and its trunked form are the texts given here; the other sizes stay open, to show
    // how missing forms are reported.
    port.trunkedAlpha(1).text = "TRK";
    port.localScroll() = true;
    ports.functions.emplace(0, port);
    layers.root.setFunctionList(0, ports);
    const auto alphas = layers.rootList(Types::Port).function(0)->alphaModel();
    ASSERT_TRUE(alphas.has_value());
    EXPECT_EQ(alphas->alpha(1).text.value(), "ABCD");
    EXPECT_FALSE(alphas->alpha(2).text.isSet());
    EXPECT_TRUE(alphas->alpha(2).isDuplicate.isSet()) << "every form carries its mark";
    EXPECT_FALSE(alphas->alpha(2).isDuplicate.value());
    EXPECT_EQ(alphas->trunkedAlpha(1).text.value(), "TRK");
    // The alpha record is about names, so the local scroll that was stored does not appear in it.
    EXPECT_FALSE(alphas->localScroll().isSet());

    const auto resource = layers.rootList(Types::Port).function(0)->resourceModel();
    ASSERT_TRUE(resource.has_value());
    EXPECT_TRUE(resource->localScroll().value());
    // The test sends no trunk scroll, yet the record carries the flag: it reports the current
    // value, not just what was received.
    EXPECT_TRUE(resource->trunkScroll().isSet());
    EXPECT_EQ(resource->backgroundColor().value(), 0x008080u) << "the list's colour";

    // Special function 7 (auto table) exists only with its capability.
    const auto& spcl = layers.rootList(Types::SPCL);
    // Index 5 is the counterpart to 7: a special function whose names are reported without a
    // further capability.
    EXPECT_TRUE(spcl.function(5)->alphaModel().has_value());
    EXPECT_FALSE(spcl.function(7)->alphaModel().has_value());
}

// Until the functions are ready nothing is announced, so the test first completes the lists and
// then sends one trunk function in two parts.
TEST(FunctionTest, UpdatesAnnounceOnceCompleteAndTrunkFunctionsWhole) {
    Layers layers;
    std::vector<ResourceChangedEventParameters> raised;
    // The handler gets a pointer and copies what it points to, because the checks read the
    // parameters long after the call.
    const auto token = layers.root.resourceChanged().Subscribe(
        [&](ResourceChangedEventParameters* parameters) { raised.push_back(*parameters); });
    // Every list of every matrix complete and empty, then the functions are ready.
    for (std::uint8_t matrix : {0, 1}) {
        // The types come from the very lists being walked, so the updates inside the loop bring in
        // no new type.
        for (const auto& [type, list] : layers.root.obtainMatrix(matrix)->functionLists()) {
            FunctionListModel empty(type);
            empty.backgroundColor = 0xFFFFFFu;
            empty.textColor = 0u;
            // Matrix 0 has its twelve special functions from the start, so its count must stay 12;
            // a 0 would be a count drop that removes them. The conditional binds last, so 12 needs
            // both comparisons to hold.
            empty.functionCount = type == Types::SPCL && matrix == 0 ? 12 : 0;
            layers.root.setFunctionList(matrix, empty);
        }
    }
    // Were the functions not ready, the empty list of events below would prove nothing.
    ASSERT_TRUE(layers.root.areFunctionsReady());

    FunctionModel partial(Types::Port, 3);
    partial.alpha(1).text = "TK04";
    layers.root.updateFunction(1, partial);
    // This also covers the set-up: completing the empty lists raised no event either.
    EXPECT_TRUE(raised.empty()) << "a trunk function waits for its three byte alphas";
    FunctionModel rest(Types::Port, 3);
    rest.alpha(2).text = "TRK004";
    rest.alpha(3).text = "TRUNK004";
    // Alphas 2 and 3 join the alpha 1 already stored, which makes the three that were needed.
    layers.root.updateFunction(1, rest);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].matrixIndex, 1);
    // This name came with the first update, so the event carries the whole function and not merely
    // the last record.
    EXPECT_EQ(raised[0].function.alpha(1).text.value(), "TK04");
    EXPECT_EQ(raised[0].function.alpha(3).text.value(), "TRUNK004");
    EXPECT_EQ(raised[0].function.backgroundColor().value(), 0xFFFFFFu) << "the list's colour";
}

} // namespace
} // namespace ArdoVizedo::Model
