// Pending edits of a port: requested changes, setup pages, clearing, change
// records, undo and preview.

#include "api/key_messages.h"
#include "gateway/comm/change.h"
#include "gateway/comm/port_changes.h"
#include "gateway/model/port_configuration.h"
#include "gateway/model/port_selection.h"
#include "port_fixture.h"

#include <gtest/gtest.h>

namespace ArdoVizedo::Model {
namespace {

using namespace Testing;
using Tessel::Model::Capability::MIRRORING;
using Tessel::Model::Capability::PRIORITY_CALL_VOL;
using Tessel::Model::Capability::TARNEL_INTERCOM;

// Only the page is set. The type fields stay unset, so a request built from this changes the page
// and nothing else. Page 15 stands for no page.
KeypanelModel setupPage(std::uint8_t page) {
    KeypanelModel model;
    model.software = page;
    return model;
}

// Writes the pages straight into the port as if the intercom had reported them, without the
// displacement that applyModel does. The tests use it on root ports, also to set up two panels
// with the same page.
void showPages(Port& port, std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> slotPages) {
    for (const auto& [slot, page] : slotPages) port.updateKeypanel(slot, setupPage(page));
}

TEST(PortTest, ASetupPageIsShownByOneOfTheFirstEightKeypanels) {
    PortLayers layers;
    showPages(layers.rootPort(0), {{0, 0}, {1, 4}});
    Port& port = layers.pendingPort(0);

    PortModel change(0);
    change.keypanels[2] = setupPage(4);
    // Slot 2 takes page 4 from slot 1, which falls to 15. The result lists both slots although the
    // request named one, so the caller learns of the displaced panel too.
    const auto taken = port.applyModel(change, false);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(port.findKeypanel(2)->setupPage(), 4);
    EXPECT_EQ(port.findKeypanel(1)->setupPage(), 15);
    ASSERT_EQ(taken->keypanels.size(), 2u);
    EXPECT_EQ(taken->keypanels.at(2).software.value(), 4);
    const KeypanelModel& cleared = taken->keypanels.at(1);
    EXPECT_EQ(cleared.software.value(), 15);
    EXPECT_FALSE(cleared.configuredType.isSet());
    EXPECT_FALSE(cleared.detectedType.isSet());

    // Beyond the first eight panels a page is taken for the slot alone.
    PortModel late(0);
    // Slot 9 lies beyond the eight slots that share the pages, so slot 0 keeps page 0 and the
    // result has a single entry.
    late.keypanels[9] = setupPage(0);
    const auto lateTaken = port.applyModel(late, false);
    ASSERT_NE(lateTaken, nullptr);
    EXPECT_EQ(lateTaken->keypanels.size(), 1u);
    EXPECT_EQ(port.findKeypanel(0)->setupPage(), 0);
    EXPECT_EQ(port.findKeypanel(9)->setupPage(), 0);
}

TEST(PortTest, ComparedSetupPagesThatDoNotMoveDisplaceNothing) {
    PortLayers layers;
    // As a setup file may hold them: two panels on page 0.
    showPages(layers.rootPort(0), {{0, 0}, {1, 3}, {2, 0}});
    Port& port = layers.pendingPort(0);

    PortModel same(0);
    for (const auto& [slot, page] : {std::pair{0, 0}, {1, 3}, {2, 0}}) same.keypanels[slot] = setupPage(page);
    // Slots 0 and 2 both show page 0 and the request repeats that. If an unchanged page also
    // displaced others, slot 2 would clear slot 0 and merely loading the same data would leave a
    // pending change.
    EXPECT_EQ(port.applyModel(same, true), nullptr);
    EXPECT_TRUE(layers.preview().empty());

    // A page that does move still takes it from the panel that showed it.
    PortModel moved = same;
    // The request now reads 0, 3, 3 for slots 0 to 2. Slot 1 still names its old page 3, which is
    // no move, so slot 2 wins the page and slot 1 falls to 15. Slot 0 is left alone.
    moved.keypanels[2] = setupPage(3);
    const auto taken = port.applyModel(moved, true);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->keypanels.size(), 2u);
    EXPECT_EQ(port.findKeypanel(2)->setupPage(), 3);
    EXPECT_EQ(port.findKeypanel(1)->setupPage(), 15);
    EXPECT_EQ(port.findKeypanel(0)->setupPage(), 0);
}

TEST(PortTest, SetupPageRequestsAreValidatedBeforeTheyAreTaken) {
    struct Case {
        const char* name;
        std::map<std::uint8_t, KeypanelModel> request;
        int expected;
    };
    // The request is judged as a whole, with 1 for accepted and 3 for refused. Giving slot 0's
    // page to slot 1 is refused because slot 0 would end up with none; the same move passes when
    // slot 0 takes page 5 in the same request.
    const std::vector<Case> cases{
        {"no setup page", {{1, KeypanelModel{}}}, 1},
        {"slot 0 to none", {{0, setupPage(15)}}, 3},
        {"slot 0's page given away", {{1, setupPage(0)}}, 3},
        {"pages swapped between slots 1 and 2", {{1, setupPage(2)}, {2, setupPage(1)}}, 1},
        {"slot 0 takes a new page first", {{0, setupPage(5)}, {1, setupPage(0)}}, 1},
        {"slot above 7", {{8, setupPage(6)}}, 3},
        {"page above 15", {{1, setupPage(16)}}, 3},
    };
    PortLayers layers;
    showPages(layers.rootPort(0), {{0, 0}, {1, 1}, {2, 2}});
    // The cases share one port. This works only because the validation leaves the pages as they
    // are, so each case starts again from pages 0, 1 and 2.
    for (const auto& c : cases) {
        EXPECT_EQ(layers.pendingPort(0).validateSetupPages(c.request), c.expected) << c.name;
    }
    EXPECT_EQ(layers.pendingPort(0).findKeypanel(1)->setupPage(), 1) << "the check changes nothing";

    KeypanelModel stageAnnounce;
    stageAnnounce.configuredType = 256;
    // Port 1 is used so that the pages of port 0 do not matter. The type reported for keypanel 0
    // is enough to have a page for slot 1 refused.
    layers.rootPort(1).updateKeypanel(0, stageAnnounce);
    EXPECT_EQ(layers.pendingPort(1).validateSetupPages({{1, setupPage(2)}}), 3) << "keypanel 0 is no panel";
}

TEST(PortTest, ARequestTakesWhatItCarriesOrWhatDiffers) {
    PortLayers layers;
    PortModel known(0);
    known.doNotInterrupt = 1;
    layers.root.updatePort(0, known);
    Port& port = layers.pendingPort(0);

    PortModel same(0);
    same.doNotInterrupt = 1;
    // The second argument chooses the mode. With true, a value equal to the effective one is
    // skipped; with false, whatever the request carries becomes pending, and the preview then
    // lists a change from "On" to "On".
    EXPECT_EQ(port.applyModel(same, true), nullptr) << "compare: equal to the effective value";
    const auto taken = port.applyModel(same, false);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->doNotInterrupt.value(), 1);
    EXPECT_EQ(layers.preview(), (std::vector<std::string>{"Port[1] DoNotInterrupt \"On\" -> \"On\""}));

    PortModel inputOnly(0);
    inputOnly.inputGain = 160;
    EXPECT_EQ(port.applyModel(inputOnly, false), nullptr) << "the input gain is the frame's";

    PortModel frameData(0);
    // The trunk value and the poll delay are data the port receives from the intercom, not
    // settings to edit. A request with nothing else in it yields null.
    frameData.trunkPort = 1;
    frameData.pollDelay = 4;
    EXPECT_EQ(port.applyModel(frameData, false), nullptr);
}

TEST(PortTest, SettingsWithoutTheirCapabilityOrPanelAreNotTaken) {
    PortLayers layers({TARNEL_INTERCOM});
    PortModel program(0);
    program.allocation.connectionType = 9;
    layers.root.updatePort(0, program);
    Port& port = layers.pendingPort(0);

    // Each of the three values is refused for a reason of its own: the output gain and the tone by
    // the connection type, the priority volume by the absent capability. With none left the result
    // is null, not an empty record.
    PortModel change(0);
    change.outputGain = 160;
    change.priorityCallMinimumVolume = 3;
    change.toneEnabled = 1;
    EXPECT_EQ(port.applyModel(change, false), nullptr) << "a program input has neither panel settings nor output gain";

    Port copy(port, layers.layer());
    // The setter puts the gain into the copy directly, without the checks of applyModel. copyFrom
    // must therefore test again whether an output gain applies, or the undo path would bring one
    // onto a program input.
    copy.setPendingOutputGain(160);
    port.copyFrom(copy);
    EXPECT_FALSE(port.hasPendingOutputGain()) << "the copy leaves an output gain that does not apply";
}

TEST(PortTest, ClearingReportsOnlyWhatDiffersFromTheBase) {
    PortLayers layers({}, [](IntercomConfigurationModel& record) { record.keyLabelsActive = true; });
    PortModel known(0);
    known.keyLabels = 1;
    layers.root.updatePort(0, known);
    Port& port = layers.pendingPort(0);
    std::vector<PortModel> announced;
    const auto token = layers.layer().portChanged().Subscribe(
        [&](const PortChangedEventParameters* parameters) { announced.push_back(parameters->port); });

    PortModel equal(0);
    equal.keyLabels = 1;
    port.applyModel(equal, false);
    // The pending 1 equals the root's 1, so dropping it changes nothing that can be seen. The cell
    // is emptied, as the preview shows, but there is neither a record nor an announcement.
    EXPECT_EQ(port.clearPending(selectAllFields(), true, true), nullptr);
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(layers.preview().empty());

    PortModel different(0);
    different.keyLabels = 0;
    port.applyModel(different, false);
    const auto reverted = port.clearPending(selectAllFields(), true, true);
    ASSERT_NE(reverted, nullptr);
    EXPECT_EQ(reverted->keyLabels.value(), 1);
    // Neither applyModel call announced anything, so this single event comes from the clearing. It
    // carries the root's value, 1, which is what a listener has to show again.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].keyLabels.value(), 1);
    EXPECT_TRUE(layers.preview().empty());
}

TEST(PortTest, BothGainsTravelTogether) {
    PortLayers layers;
    Port& port = layers.pendingPort(0);
    port.setPendingOutputGain(160);
    auto model = port.pendingChangeModel(selectGainFields(), false);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->outputGain.value(), 160);
    // Only the output gain is pending, but the input gain goes along with its effective value.
    // That is 255 while none is known and 192 once the root has it.
    EXPECT_TRUE(model->inputGain.isSet());
    EXPECT_EQ(model->inputGain.value(), 255) << "neither the port nor its base holds an input gain";

    PortModel known(0);
    known.inputGain = 192;
    layers.root.updatePort(0, known);
    model = port.pendingChangeModel(selectGainFields(), false);
    EXPECT_EQ(model->inputGain.value(), 192);

    // Applying the gain selection empties the pending output gain. The port then has no change
    // model left.
    port.applySelection(selectGainFields(), false, false);
    EXPECT_EQ(port.pendingChangeModel(), nullptr);
}

TEST(PortTest, PreviewTextsOfPortsKeypanelsAndAllocations) {
    PortLayers layers({PRIORITY_CALL_VOL, MIRRORING});
    Port& root = layers.rootPort(0);
    showPages(root, {{1, 2}});
    PortModel known(0);
    known.toneEnabled = 1;
    known.allocation.connectionType = 0;
    layers.root.updatePort(0, known);

    Port& port = layers.pendingPort(0);
    PortModel change(0);
    change.displayOptions = 1;
    change.toneEnabled = 1;
    change.priorityCallMinimumVolume = 7;
    change.toneStatus = 1;
    change.outputGain = 153;
    change.keypanels[1] = setupPage(15);
    port.applyModel(change, false);
    Tessel::Model::PortAllocationSettings allocation;
    allocation.connectionType = 1;
    allocation.allocationChannel = 5;
    allocation.cloudConnectionType = 4;
    allocation.reserved = 1;
    port.allocation().applyChange(allocation);

    PreviewChangeItems items;
    port.generatePreviewItems(items);
    // The items run from keypanels to port settings to the allocation. Old values come from the
    // root, and one that was never reported still has a text, such as "0" for the volume or "<NA>"
    // for the gain.
    EXPECT_EQ(texts(items), (std::vector<std::string>{
                                "Port[1]-Keypanel[2] SetupPage \"2\" -> \"(None)\"",
                                "Port[1] DefaultView \"BySetupPage\" -> \"ByPanelType\"",
                                "Port[1] ToneEnabled \"On\" -> \"On\"",
                                "Port[1] PriorityCallMinimumVolume \"0\" -> \"7\"",
                                "Port[1] TestTone \"Off\" -> \"On\"",
                                "Port[1] OutputGain \"<NA>\" -> \"-19.5\"",
                                "Port[1] ConnectionType \"NotMapped\" -> \"Valtrix\"",
                                "Port[1] AllocationChannel \"0\" -> \"5\"",
                                "Port[1] CloudConnectionType \"VALTRIX\" -> \"WebRTC\"",
                                "Port[1] Reserved \"Off\" -> \"On\"",
                            }));
    EXPECT_EQ(items[5].itemType, 5) << "the output gain";
    EXPECT_EQ(items[4].itemType, 4);
    // The item holds the port index counted from 0, while its text counts from 1. The keypanel
    // shows up in the text only, since the sub-index stays at none.
    EXPECT_EQ(items[0].index, 0);
    EXPECT_EQ(items[0].subIndex, PreviewChangeItem::none);
}

TEST(PortTest, GainTexts) {
    // A code is read as half steps around 192: 153 gives (153 - 192) / 2 = -19.5 and 232 gives 20.
    // Code 255 means no gain, and 100 lies outside the scale, so the text shows the raw number.
    const std::vector<std::pair<std::uint8_t, std::string>> cases{{255, "<NA>"}, {152, "-20"}, {153, "-19.5"},
                                                                  {192, "0"},    {232, "20"},  {100, "? (100)"}};
    for (const auto& [code, text] : cases) {
        // New layers for each code keep the preview down to one line. Code 255 is listed as well,
        // from "<NA>" to "<NA>", because a pending value counts even if it reads like the base's.
        PortLayers layers;
        layers.pendingPort(2).setPendingOutputGain(code);
        EXPECT_EQ(layers.preview(), (std::vector<std::string>{"Port[3] OutputGain \"<NA>\" -> \"" + text + "\""}))
            << int(code);
    }
}

TEST(PortTest, UndoAndRedoRestoreTheWholePendingState) {
    PortLayers layers({MIRRORING});
    showPages(layers.rootPort(0), {{0, 0}, {1, 1}});
    Port& port = layers.pendingPort(0);
    IntercomConfiguration& pending = layers.layer();

    // A port change action: a before and an after copy, the change applied to the after copy.
    const Port before(port, pending);
    Port after(port, pending);
    PortModel change(0);
    change.toneStatus = 1;
    change.keypanels[2] = setupPage(1);
    ASSERT_NE(after.applyModel(change, false), nullptr);
    // Copying from the after state takes over the displaced slot 1 as well as the edited values.
    // The result tells whether anything changed, so a second undo further down returns false.
    EXPECT_TRUE(port.copyFrom(after)) << "redo";
    const auto redone = layers.preview();
    EXPECT_EQ(redone, (std::vector<std::string>{
                          "Port[1]-Keypanel[2] SetupPage \"1\" -> \"(None)\"",
                          "Port[1]-Keypanel[3] SetupPage \"(None)\" -> \"1\"",
                          "Port[1] TestTone \"Off\" -> \"On\"",
                      }));
    // The before copy has nothing pending, so copying it has to empty cells as well as fill them.
    // Otherwise the test tone and the pages would survive the undo.
    EXPECT_TRUE(port.copyFrom(before)) << "undo";
    EXPECT_TRUE(layers.preview().empty());
    EXPECT_FALSE(port.copyFrom(before)) << "nothing left to restore";
    port.copyFrom(after);
    EXPECT_EQ(layers.preview(), redone);

    // A key change action: snapshots of the named ports only.
    QuenbyMessages::Data::Key key(1);
    key.SetLabel("MIC");
    // Port, page and key are counted from 0 here, so 1, 0 and key 1 appear in the preview as
    // Port[2]-Page[1]-Key[2].
    const QuenbyMessages::KeyChangeRequest request({QuenbyMessages::Data::KeyChange(1, 0, key)});
    const auto keysBefore = pending.createKeySnapshot(request);
    const auto keysAfter = pending.createKeySnapshot(request);
    // The label is set in the second snapshot, while the first keeps the state from before. The
    // pending layer takes the label when the snapshot is copied into it, which is why that copy
    // reports a change.
    const auto response = keysAfter->applyKeyChange(request);
    ASSERT_EQ(response->GetKeyChanges().size(), 1u);
    EXPECT_EQ(response->GetKeyChanges()[0].GetKey().GetLabel(), std::optional<std::string>("MIC"));
    EXPECT_TRUE(pending.copyFrom(*keysAfter));
    EXPECT_EQ(layers.preview().back(), "Port[2]-Page[1]-Key[2] Label \"\" -> \"MIC\"");
    // A snapshot covers the ports named in the request. Undoing the key therefore leaves the edits
    // of the first port in place, which a snapshot of all ports taken at another time could
    // overwrite.
    EXPECT_TRUE(pending.copyFrom(*keysBefore));
    EXPECT_EQ(layers.preview(), redone) << "the key's undo leaves port 1 as it was";
}

TEST(PortTest, APendingEditOutlivesACountChangeOfTheRoot) {
    PortLayers layers;
    Port& port = layers.pendingPort(3);
    port.setPendingOutputGain(160);
    IntercomConfigurationModel smaller = portSizing();
    smaller.portCount = 2;
    // The root drops port 3, but the reference taken before stays valid and the old root port is
    // still there to compare with. The text shows (160 - 192) / 2 = -16.
    layers.root.updateConfiguration(smaller);
    EXPECT_EQ(layers.root.port(3), nullptr);
    // The pending port still lies over its old root port.
    EXPECT_EQ(layers.preview(), (std::vector<std::string>{"Port[4] OutputGain \"<NA>\" -> \"-16\""}));
    EXPECT_EQ(port.outputGain(), 160);
}

TEST(PortTest, ApplyingPortsYieldsTheirChangeRecordsAndClearsThemQuietly) {
    PortLayers layers({MIRRORING}, [](IntercomConfigurationModel& record) {
        record.keyLabelsActive = true;
        record.keypanelsPerPort = 8;
    });
    PortModel known(1);
    known.inputGain = 192;
    layers.root.updatePort(1, known);
    IntercomConfiguration& pending = layers.layer();
    int announced = 0;
    const auto token = pending.portChanged().Subscribe([&](const PortChangedEventParameters*) { ++announced; });

    PortModel change(0);
    change.keyLabels = 1;
    change.toneStatus = 1;
    // The keypanel edit does not travel in the port's own record. It comes back as the third
    // record, after those of ports 0 and 1, so the list is not one record per port.
    change.keypanels[1] = setupPage(3);
    KeyModel label;
    label.label = "AB";
    change.pages[0].setKey(2, label);
    ASSERT_NE(layers.pendingPort(0).applyModel(change, false), nullptr);
    layers.pendingPort(1).setPendingOutputGain(160);
    layers.pendingPort(2).setPendingOutputGain(170);

    // The filter decides which ports are taken. Ports 0 and 1 give up their pending values to the
    // records, while port 2 is refused and keeps its gain of 170, shown as (170 - 192) / 2 = -11.
    auto records = pending.portConfiguration().takePendingChanges([](std::uint16_t port) { return port != 2; });
    ASSERT_EQ(records.size(), 3u);
    std::vector<std::vector<std::uint16_t>> sent;
    for (auto& record : records) {
        ASSERT_TRUE(record->Build());
        std::vector<std::uint16_t> types;
        for (const auto& message : record->GetSetMessages()) types.push_back(message->messageType());
        sent.push_back(types);
    }
    EXPECT_NE(dynamic_cast<ArdoComm::PortChange*>(records[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<ArdoComm::PortChange*>(records[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<ArdoComm::KeypanelChange*>(records[2].get()), nullptr);
    // KeyLabelStateSet, the page's KeyLabelSet, ForwardToKeypanel; TrimSetSave; SoftwareSet.
    EXPECT_EQ(sent, (std::vector<std::vector<std::uint16_t>>{{241, 243, 352}, {73}, {8}}));
    EXPECT_EQ(layers.preview(), (std::vector<std::string>{"Port[3] OutputGain \"<NA>\" -> \"-11\""}))
        << "only the unlisted port keeps its change";
    // Taking the changes clears them without an event, unlike clearPending, which announces values
    // that differ from the base.
    EXPECT_EQ(announced, 0);
}

} // namespace
} // namespace ArdoVizedo::Model
