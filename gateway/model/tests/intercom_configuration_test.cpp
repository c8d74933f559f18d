// The configuration in its three roles: root, pending layer and snapshot.

#include "api/key_messages.h"
#include "api/keypanel_messages.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/party_line.h"
#include "gateway/model/tests/model_test_records.h"
#include "gateway/model/tests/preview_texts.h"

#include <gtest/gtest.h>

namespace ArdoVizedo::Model {
namespace {

using Tessel::Model::IntercomConfigurationModel;
using Testing::texts;
namespace Types = IntercomDefinitions;

IntercomConfigurationModel configurationRecord() {
    IntercomConfigurationModel record = Testing::readyRecord(4, 2);
    record.names = {{1, "ABCD"}, {2, "ABCDEF"}, {3, "ABCDEFGH"}};
    record.alphaSize = 1;
    record.ifbCount = 3;
    record.uplResourceCount = 1;
    record.gpiInputCount = 6;
    return record;
}

std::vector<std::string> previewTexts(const IntercomConfiguration& configuration) {
    PreviewChangeItems items;
    configuration.generatePreviewItems(items);
    return texts(items);
}

TEST(IntercomConfigurationTest, RootAnswersWithoutPendingValues) {
    IntercomConfiguration root;
    EXPECT_FALSE(root.capabilities().hasCapabilities()) << "capabilities start unknown";
    EXPECT_EQ(root.intercomName(), "");
    EXPECT_EQ(root.partyLineCount(), 0);
    EXPECT_FALSE(root.isTrunkingActive());
    EXPECT_EQ(root.buildIntercomNameModel(), nullptr);
    EXPECT_EQ(root.buildChangedReconfigureData(), nullptr);
    EXPECT_TRUE(previewTexts(root).empty());
    IntercomConfigurationModel filled;
    root.fillConfigurationModel(filled);
    EXPECT_TRUE(filled.partyLineCount.isSet());
    EXPECT_EQ(filled.partyLineCount.value(), 0);
    EXPECT_FALSE(filled.settingAF.isSet()) << "the fourteenth value is never written back";
}

TEST(IntercomConfigurationTest, ReadinessAndTheFirstValuesRaiseNothing) {
    IntercomConfiguration root;
    root.updateCapabilities(Tessel::Model::IntercomCapabilitiesModel({{0, false}}));
    int changes = 0;
    const auto token = root.configurationChanged().Subscribe([&] { ++changes; });
    IntercomConfigurationModel record = configurationRecord();
    root.updateConfiguration(record);
    EXPECT_TRUE(root.isConfigurationDataReady());
    EXPECT_TRUE(root.isSizingDataReady());
    EXPECT_EQ(root.intercomName(), "ABCD");
    EXPECT_EQ(root.partyLineCount(), 2);
    root.updateConfiguration(record);
    EXPECT_EQ(changes, 0) << "the same values again";
    record.partyLineCount = 5;
    root.updateConfiguration(record);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(root.partyLineCount(), 5);
}

TEST(IntercomConfigurationTest, PendingValuesPreviewAndReconfigure) {
    IntercomConfiguration root;
    root.updateConfiguration(configurationRecord());
    IntercomConfiguration pending(&root);
    EXPECT_EQ(pending.ifbCount(), 3) << "the root's value through the layer";

    IntercomConfigurationModel request;
    request.partyLineCount = 8;
    request.ifbCount = 3; // equal to the root's: previewed, not sent
    request.gpiInputCount = 7;
    request.uplResourceCount = 2;
    request.settingAF = 9;
    const auto applied = pending.applyConfigurationModel(request);
    EXPECT_EQ(applied->partyLineCount.value(), 8);
    EXPECT_EQ(applied->settingAF.value(), 9);
    EXPECT_EQ(pending.partyLineCount(), 8);
    EXPECT_EQ(root.partyLineCount(), 2);

    EXPECT_EQ(previewTexts(pending), (std::vector<std::string>{
                                         "Configuration PartyLines \"2\" -> \"8\"",
                                         "Configuration IFBs \"3\" -> \"3\"",
                                         "Configuration UPLResources \"1\" -> \"2\"",
                                         "Configuration DigitalInputs \"6\" -> \"7\"",
                                     }));
    const auto changed = pending.buildChangedReconfigureData();
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->partyLineCount.value(), 8);
    EXPECT_FALSE(changed->ifbCount.isSet());
    EXPECT_FALSE(changed->settingAF.isSet());

    pending.clearPendingConfigurationChanges(true);
    EXPECT_TRUE(previewTexts(pending).empty());
    EXPECT_EQ(pending.partyLineCount(), 2);
}

TEST(IntercomConfigurationTest, IntercomNameChangeAndClear) {
    IntercomConfiguration root;
    root.updateCapabilities(
        Tessel::Model::IntercomCapabilitiesModel({{Tessel::Model::Capability::SET_ICOM_NAME, true}}));
    root.updateConfiguration(configurationRecord());
    IntercomConfiguration pending(&root);
    EXPECT_TRUE(pending.isIntercomNameChangeSupported());
    EXPECT_EQ(pending.buildChangedIntercomNameModel(), nullptr);

    IntercomConfigurationModel request;
    request.names = {{1, "WXYZ"}, {2, "ABCDEF"}, {9, "ignored"}};
    const auto applied = pending.applyConfigurationModel(request);
    EXPECT_EQ(applied->names, (std::map<std::uint8_t, std::string>{{1, "WXYZ"}, {2, "ABCDEF"}}));
    EXPECT_EQ(pending.intercomName(), "WXYZ");
    EXPECT_EQ(root.intercomName(), "ABCD");
    const auto changed = pending.buildChangedIntercomNameModel();
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->names, (std::map<std::uint8_t, std::string>{{1, "WXYZ"}}));
    EXPECT_EQ(pending.buildIntercomNameModel()->names,
              (std::map<std::uint8_t, std::string>{{1, "WXYZ"}, {2, "ABCDEF"}, {3, "ABCDEFGH"}}));

    std::vector<std::string> restored;
    const auto token = pending.resourceChanged().Subscribe([&](ResourceChangedEventParameters* parameters) {
        restored.push_back(parameters->function.alpha(1).text.value());
    });
    pending.clearPendingIntercomName(true);
    EXPECT_EQ(restored, std::vector<std::string>{"ABCD"});
    EXPECT_EQ(pending.intercomName(), "ABCD");
    EXPECT_EQ(pending.buildChangedIntercomNameModel(), nullptr);
}

TEST(IntercomConfigurationTest, UndoRestoresExactlyWhatTheSnapshotHeld) {
    IntercomConfiguration root;
    root.updateConfiguration(configurationRecord());
    IntercomConfiguration pending(&root);
    IntercomConfigurationModel first;
    first.partyLineCount = 8;
    first.names = {{1, "NEW1"}};
    pending.applyConfigurationModel(first);
    const auto before = previewTexts(pending);
    const IntercomConfiguration snapshot(pending);
    EXPECT_EQ(previewTexts(snapshot), before) << "a copy carries every pending value";
    EXPECT_FALSE(pending.copyFrom(snapshot));

    IntercomConfigurationModel second;
    second.partyLineCount = 9;
    second.ifbCount = 5;
    second.names = {{1, "NEW2"}, {2, "NEWNEW"}};
    second.useInputAlphas = true;
    pending.applyConfigurationModel(second);
    EXPECT_NE(previewTexts(pending), before);
    EXPECT_TRUE(pending.copyFrom(snapshot));
    EXPECT_EQ(previewTexts(pending), before);
    EXPECT_EQ(pending.intercomName(), "NEW1");
    EXPECT_EQ(pending.buildChangedIntercomNameModel()->names, (std::map<std::uint8_t, std::string>{{1, "NEW1"}}));

    // Undo of the first change: a snapshot without a pending name drops it.
    IntercomConfiguration fresh(&root);
    const IntercomConfiguration clean(fresh);
    EXPECT_TRUE(pending.copyFrom(clean));
    EXPECT_TRUE(previewTexts(pending).empty());
    EXPECT_EQ(pending.intercomName(), "ABCD");
}

TEST(IntercomConfigurationTest, KeySnapshotRestoresOnlyItsPorts) {
    IntercomConfiguration root;
    root.updateConfiguration(configurationRecord());
    IntercomConfiguration pending(&root);
    QuenbyMessages::Data::KeyChange change;
    change.SetPortIndex(1);
    const QuenbyMessages::KeyChangeRequest request({change});
    const auto snapshot = pending.createKeySnapshot(request);
    ASSERT_NE(snapshot, nullptr);
    IntercomConfigurationModel sizing;
    sizing.partyLineCount = 10;
    pending.applyConfigurationModel(sizing);
    pending.copyFrom(*snapshot);
    EXPECT_EQ(pending.partyLineCount(), 10);
    EXPECT_EQ(IntercomConfiguration().createKeySnapshot(request), nullptr) << "a root has no pending ports";
}

TEST(IntercomConfigurationTest, LookupsAnswerForWhatExistsOnly) {
    IntercomConfiguration root;
    EXPECT_EQ(root.port(0), nullptr);
    EXPECT_EQ(root.matrix(3), nullptr);
    EXPECT_THROW(
        {
            try {
                root.partyLine(0);
            } catch (const std::out_of_range& e) {
                EXPECT_STREQ(e.what(), "invalid map<K, T> key");
                throw;
            }
        },
        std::out_of_range);
    root.setFunctionList(0, Testing::namedList(Types::PartyLine, 2));
    EXPECT_EQ(root.partyLine(1).index(), 1);
    root.updatePartyLine(7, Tessel::Model::PartyLineModel(7)); // not held: skipped
    root.updatePort(99, Tessel::Model::PortModel(99));
    EXPECT_THROW(root.partyLine(7), std::out_of_range);
}

TEST(IntercomConfigurationTest, ResourceChangesWaitForTheFunctionsAndPassUnmaskedValues) {
    IntercomConfiguration root;
    IntercomConfiguration pending(&root);
    std::vector<std::int32_t> fromRoot;
    std::vector<std::uint16_t> fromPending;
    const auto rootToken = root.resourceChanged().Subscribe(
        [&](ResourceChangedEventParameters* parameters) { fromRoot.push_back(parameters->matrixIndex); });
    const auto pendingToken = pending.resourceChanged().Subscribe([&](ResourceChangedEventParameters* parameters) {
        fromPending.push_back(parameters->function.functionIndex());
    });
    Tessel::Model::FunctionModel change(Types::Port, 1);
    change.alpha(1).text = "PORT";
    root.onResourceChanged(ResourceChangedEventParameters(0, change));
    EXPECT_TRUE(fromRoot.empty()) << "functions not ready yet";

    // A pending name on port 2 hides the root's change of that name.
    root.updateCapabilities(Tessel::Model::IntercomCapabilitiesModel({{0, false}}));
    for (const auto& [type, list] : root.matrix(0)->functionLists()) {
        root.setFunctionList(0, Testing::namedList(type, type == Types::SPCL ? 12 : 0));
    }
    ASSERT_TRUE(root.areFunctionsReady());
    pending.matrix(0)->GetFunctionList(Types::Port)->getOrCreateFunction(2).setAlpha(1, "MINE", false);
    root.onResourceChanged(ResourceChangedEventParameters(0, change));
    Tessel::Model::FunctionModel hidden(Types::Port, 2);
    hidden.alpha(1).text = "THEIRS";
    root.onResourceChanged(ResourceChangedEventParameters(0, hidden));
    hidden.description() = "shown";
    root.onResourceChanged(ResourceChangedEventParameters(0, hidden));
    EXPECT_EQ(fromRoot, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(fromPending, (std::vector<std::uint16_t>{1, 2}));
}

TEST(IntercomConfigurationTest, ResourceListChangesAreMaskedByPendingValues) {
    IntercomConfiguration root;
    root.updateCapabilities(Tessel::Model::IntercomCapabilitiesModel({{Tessel::Model::Capability::PL_TALLIES, true}}));
    root.setFunctionList(0, Testing::namedList(Types::PartyLine, 2));
    IntercomConfiguration pending(&root);
    std::vector<std::uint16_t> seen;
    const auto token = pending.partyLineChanged().Subscribe(
        [&](std::uint16_t index, Tessel::Model::PartyLineModel*) { seen.push_back(index); });
    Tessel::Model::PartyLineModel request(1);
    request.localTally = 1;
    pending.partyLine(1).setValues(request, false, false);
    Tessel::Model::PartyLineModel change;
    change.localTally = 0;
    root.onPartyLineChanged(0, change);
    root.onPartyLineChanged(1, change);
    root.onPartyLineChanged(5, change); // an index the pending configuration does not hold
    EXPECT_EQ(seen, std::vector<std::uint16_t>{0});
}

TEST(IntercomConfigurationTest, PassThroughEventsAndAlphaQueries) {
    IntercomConfiguration root;
    EXPECT_FALSE(root.isAlphaInUse(Types::Port, 0, "ABCD")) << "nobody to ask";
    IntercomConfiguration pending(&root);
    int capabilityEvents = 0;
    int keypanelUpdates = 0;
    const auto capabilityToken = pending.capabilitiesChanged().Subscribe([&] { ++capabilityEvents; });
    const auto keypanelToken =
        pending.keyPanelUpdate().Subscribe([&](QuenbyMessages::KeyPanelUpdate*) { ++keypanelUpdates; });
    root.updateCapabilities(Tessel::Model::IntercomCapabilitiesModel({{Tessel::Model::Capability::VOX, true}}));
    root.raiseKeyPanelUpdate(QuenbyMessages::KeyPanelUpdate());
    EXPECT_EQ(capabilityEvents, 1);
    EXPECT_EQ(keypanelUpdates, 1);
    EXPECT_TRUE(pending.capabilities().supportsVox()) << "the root's capabilities through the layer";

    Tessel::Model::FunctionModel port3(Types::Port, 3);
    port3.alpha(1).text = "ABCD";
    root.updateFunction(0, port3);
    EXPECT_TRUE(root.isAlphaInUse(Types::PartyLine, 0, "ABCD"));
    EXPECT_FALSE(root.isAlphaInUse(Types::Port, 3, "ABCD"));
}

TEST(IntercomConfigurationTest, TrunkFunctionRequestsAreBoundedAndKeepPresentFunctions) {
    IntercomConfiguration root;
    std::vector<std::function<void()>> writes;
    root.setRootWriter([&](std::function<void()> write) { writes.push_back(std::move(write)); });
    IntercomConfiguration pending(&root);
    pending.requestTrunkFunction(-1, 0, 0);
    pending.requestTrunkFunction(1, 256, 0);
    pending.requestTrunkFunction(1, 0, 70000);
    EXPECT_TRUE(writes.empty());

    Tessel::Model::FunctionModel present(Types::Port, 3);
    present.alpha(1).text = "TRK3";
    root.updateFunction(1, present);
    pending.requestTrunkFunction(1, Types::Port, 3);
    pending.requestTrunkFunction(1, Types::Port, 4);
    pending.requestTrunkFunction(1, Types::MatrixName, 0); // no such list in matrix 1
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(root.matrix(1)->GetFunctionList(Types::Port)->function(4), nullptr) << "nothing written yet";
    for (const auto& write : writes) write();
    const FunctionList& ports = *root.matrix(1)->GetFunctionList(Types::Port);
    EXPECT_TRUE(ports.function(3)->isPresent());
    EXPECT_EQ(ports.function(3)->alpha(1).text.value(), "TRK3");
    ASSERT_NE(ports.function(4), nullptr);
    EXPECT_FALSE(ports.function(4)->isPresent());
    EXPECT_TRUE(ports.function(4)->isDataComplete()) << "a placeholder counts as complete";
}

} // namespace
} // namespace ArdoVizedo::Model
