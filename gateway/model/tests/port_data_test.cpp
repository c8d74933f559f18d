// A port's data from the intercom: readiness, announcements, exports and
// status, with the waits of requests.

#include "gateway/comm/configuration_records.h"
#include "gateway/comm/tests/log_capture.h"
#include "gateway/model/port_configuration.h"
#include "gateway/model/port_selection.h"
#include "port_fixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace ArdoVizedo::Model {
namespace {

using namespace Testing;
namespace C = Tessel::Model::Capability;

// A record that carries only the two GPIO state lists. Their lengths and contents differ, so a
// mix-up of set A and set B would show.
PortModel gpio(std::uint16_t port) {
    PortModel record(port);
    record.localLogicSetA = std::vector<bool>{true, false};
    record.localLogicSetB = std::vector<bool>{false};
    return record;
}

// Reports each key of a page for the given number of keypanels: with two keypanels and four keys
// per page that makes eight reports. The count should match the configured keypanels, or some
// activity stays unknown.
void reportActivity(Port& port, std::uint8_t keypanels) {
    for (std::uint8_t slot = 0; slot < keypanels; ++slot) {
        for (std::uint8_t key = 0; key < port.keysPerPage(); ++key) {
            port.updateKeyActivity(slot, key, ArdoComm::KeyActivityModel{0, 0});
        }
    }
}

TEST(PortDataTest, TheFramesDataCompletesThePortAndWakesARequest) {
    PortLayers layers;
    // The pending layer is created on first use, so the port is fetched here, before the thread
    // starts. The worker then only waits on a port that already exists.
    Port& pending = layers.pendingPort(0);
    std::unique_ptr<PortModel> answered;
    // Either order of the two threads works. If the request comes first it waits until updatePort
    // delivers the record; if the record comes first the request finds the data complete. The join
    // must come before answered is read.
    std::thread worker([&] { answered = pending.toModel(); });
    layers.root.updatePort(0, completePort(0));
    worker.join();
    ASSERT_NE(answered, nullptr);
    ASSERT_TRUE(answered->crossPointGains.isSet());
    EXPECT_EQ(answered->crossPointGains->size(), 4u);
    EXPECT_EQ(answered->partyLineGains->size(), 0u) << "matrix 0 has no party line";
    EXPECT_TRUE(answered->doNotInterrupt.isSet());
    EXPECT_TRUE(answered->tifDialOutRestrict.isSet()) << "marked: sent without asking the capability";
    EXPECT_FALSE(answered->priorityCallMinimumVolume.isSet()) << "without its capability";
    EXPECT_FALSE(answered->inputGain.isSet());

    // Destinations the port has no gain for read as none.
    IntercomConfigurationModel larger = portSizing();
    larger.portCount = 6;
    // Growing from 4 to 6 ports does not make the port's data incomplete again. The next request
    // is answered without a new report, and the gains for destinations 4 and 5 read 255.
    layers.root.updateConfiguration(larger);
    const auto grown = pending.toModel();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->crossPointGains->size(), 6u);
    EXPECT_EQ(grown->crossPointGains->at(5), 255);
}

TEST(PortDataTest, ARequestWithoutDataTimesOutAndSaysSoUnlessCancelled) {
    CommTest::LogCapture log("Ardo.Vizedo");
    PortLayers layers;
    // With a second of 100 microseconds the two requests that must time out end quickly. The
    // pending port waits on the root's wait control, so setting it on the root is enough.
    layers.root.waitControl()->setSecondLength(std::chrono::microseconds(100));
    Port& pending = layers.pendingPort(1);
    EXPECT_EQ(pending.toModel(), nullptr);
    EXPECT_EQ(pending.toModel(selectGainFields()), nullptr);
    EXPECT_EQ(log.count("  Port data retrieval timed out"), 1u);
    EXPECT_EQ(log.count("  Port gain data retrieval timed out"), 1u);
    // Cancelling the root also ends the waits of the pending port. The two later requests still
    // return null, but the count of "timed out" lines stays at the two logged before.
    layers.root.cancel();
    EXPECT_EQ(pending.toModel(), nullptr);
    EXPECT_EQ(pending.toFileModel(layers.root.waitControl()->deadlineIn(600)), nullptr);
    EXPECT_EQ(log.count("timed out"), 2u) << "a cancelled wait logs nothing";
}

TEST(PortDataTest, StateDataNeedsTheGpioStatesOfALiveIntercomOnly) {
    for (const std::int32_t source : {1, 2}) {
        PortLayers layers({}, [](IntercomConfigurationModel& record) { record.keypanelsPerPort = 2; });
        layers.root.setSourceType(source);
        layers.root.waitControl()->setSecondLength(std::chrono::microseconds(100));
        PortModel states = selectSettingFields();
        // No gains are reported in this test, so they are taken out of the selection. What is left
        // to wait for is the GPIO state that the next line adds.
        states.crossPointGains.markSet(false);
        states.localLogicSetA.markSet();
        Port& root = layers.rootPort(0);
        // Key activity is reported for both configured keypanels first, so that the GPIO states
        // are the one thing that still holds the answer back for source type 1.
        reportActivity(root, 2);
        // Source type 1 has to wait for the GPIO states and gives null, while source type 2
        // answers without them. After the GPIO report both answer, and set B stays out because it
        // was not selected.
        EXPECT_EQ(layers.pendingPort(0).toModel(states) != nullptr, source == 2) << source;
        layers.root.updatePort(0, gpio(0));
        const auto answered = layers.pendingPort(0).toModel(states);
        ASSERT_NE(answered, nullptr) << source;
        EXPECT_EQ(answered->localLogicSetA.value(), (std::vector<bool>{true, false}));
        EXPECT_FALSE(answered->localLogicSetB.isSet());
    }
}

TEST(PortDataTest, ATrunkPortNeedsNoPanelSettings) {
    PortLayers layers({C::TRUNK_INSPECT});
    layers.root.setSourceType(1);
    layers.root.waitControl()->setSecondLength(std::chrono::microseconds(100));
    PortModel trunk = completePort(0);
    // Unmarking turns these fields into "not reported". The port then lacks panel settings that an
    // ordinary port would need for its data to be complete.
    for (auto* field : {&trunk.setupPageRestrict, &trunk.toneEnabled, &trunk.doNotInterrupt}) field->markSet(false);
    trunk.displayOptions.markSet(false);
    trunk.trunkPort.markSet(false);
    layers.root.updatePort(0, trunk);
    EXPECT_FALSE(layers.pendingPort(0).waitForPortData()) << "trunk inspection: the trunk value is missing";
    PortModel isTrunk(0);
    isTrunk.trunkPort = 1;
    // This record carries the trunk value alone and adds to what the first one delivered. Once the
    // port is known to be a trunk port, the panel settings that were never reported no longer hold
    // the wait.
    layers.root.updatePort(0, isTrunk);
    EXPECT_TRUE(layers.pendingPort(0).waitForPortData());
    const auto answered = layers.pendingPort(0).toModel();
    ASSERT_NE(answered, nullptr);
    EXPECT_FALSE(answered->toneEnabled.isSet()) << "a trunk port has no panel settings";
}

TEST(PortDataTest, ChangesAreAnnouncedOnceTheirGroupIsComplete) {
    PortLayers layers;
    std::vector<PortModel> announced;
    const auto token = layers.root.portChanged().Subscribe(
        [&](const PortChangedEventParameters* parameters) { announced.push_back(parameters->port); });
    // These values arrive while the port is still incomplete, and neither they nor the record that
    // completes the port are announced. That record also sets the tone back to 0, which makes the
    // later 1 a real change.
    PortModel early(0);
    early.toneEnabled = 1;
    early.online = 1;
    layers.root.updatePort(0, early);
    layers.root.updatePort(0, completePort(0));
    EXPECT_TRUE(announced.empty()) << "nothing before the data is complete";

    PortModel poll(0);
    poll.pollDelay = 9;
    layers.root.updatePort(0, poll);
    EXPECT_TRUE(announced.empty()) << "the poll delay is not announced";

    PortModel tone(0);
    tone.toneEnabled = 1;
    // Only destination 2 changes, from 192 to 200, yet the announcement holds all four gains. A
    // listener can replace its whole list and need not merge.
    tone.crossPointGains = Tessel::Model::IndexMap<std::uint16_t, std::uint8_t>{{2, 200}};
    layers.root.updatePort(0, tone);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].toneEnabled.value(), 1);
    ASSERT_TRUE(announced[0].crossPointGains.isSet());
    EXPECT_EQ(announced[0].crossPointGains->size(), 4u) << "the whole list goes with a change";
    EXPECT_EQ(announced[0].crossPointGains->at(2), 200);

    // The online value was 1 since the early record, so 0 is a change. The status has a
    // completeness of its own, apart from that of the settings.
    PortModel status(0);
    status.online = 0;
    status.firmwareVersion = "2.1";
    layers.root.updatePort(0, status);
    ASSERT_EQ(announced.size(), 2u) << "the status is complete since online and keypanel 0 are known";
    EXPECT_EQ(announced[1].online.value(), 0);
    EXPECT_EQ(announced[1].firmwareVersion.value(), "2.1");
}

TEST(PortDataTest, SetupFileRecordOfAPort) {
    PortLayers layers({C::TARNEL_INTERCOM});
    layers.root.setSourceType(2);
    layers.root.waitControl()->setSecondLength(std::chrono::microseconds(100));
    CommTest::LogCapture log("Ardo.Vizedo");
    EXPECT_EQ(layers.pendingPort(0).toFileModel(layers.root.waitControl()->deadlineIn(600)), nullptr);
    EXPECT_EQ(log.count("  Port file parameter data retrieval timed out"), 1u);

    // A complete port turned into a program input, connection type 9. The output gain of 160 is
    // stored and exported here, although a pending edit of it would not be taken on such a port.
    PortModel program = completePort(0);
    program.allocation.connectionType = 9;
    program.outputGain = 160;
    layers.root.updatePort(0, program);
    const auto file = layers.pendingPort(0).toFileModel(layers.root.waitControl()->deadlineIn(600));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->outputGain.value(), 160) << "written although a program input's output gain does not apply";
    EXPECT_EQ(file->inputGain.value(), 192);
    EXPECT_TRUE(file->tifDialOutRestrict.isSet());
    EXPECT_FALSE(file->keyLabels.isSet()) << "no key labels on this intercom";
    EXPECT_EQ(file->ifbPriority.value(), 1);
    // The port record set neither of these option blocks. The file record still carries values for
    // them, 1 and 255, and they are marked as set.
    EXPECT_EQ(file->wanSettings.option1.value(), 1);
    EXPECT_EQ(file->valtrixSettings.option1.value(), 255);
    EXPECT_TRUE(file->valtrixSettings.option1.isSet());
    EXPECT_EQ(file->allocation.connectionType.value(), 9);
    EXPECT_FALSE(file->online.isSet());
    EXPECT_EQ(file->keypanels.size(), 10u);
    EXPECT_EQ(file->pages.size(), 4u);

    // Asking the frame again for the file parameters keeps the values.
    layers.root.prepareFileParametersQuery();
    // After the new query the port counts as unanswered, so the file record is refused although
    // the old values are still held. An empty record for the port is enough as the answer and
    // makes the export work again.
    EXPECT_EQ(layers.pendingPort(0).toFileModel(layers.root.waitControl()->deadlineIn(600)), nullptr);
    EXPECT_EQ(layers.pendingPort(0).outputGain(), 160);
    layers.root.updatePort(0, PortModel(0));
    EXPECT_NE(layers.pendingPort(0).toFileModel(layers.root.waitControl()->deadlineIn(600)), nullptr);
}

TEST(PortDataTest, StatusRecordsOnceEveryPortIsKnown) {
    PortLayers layers;
    layers.root.waitControl()->setSecondLength(std::chrono::microseconds(100));
    // A port's status needs keypanel 0 as well as the online value. Keypanel 0 is reported for all
    // four ports here, so the online value of port 3 is what is missing at the first request.
    for (std::uint16_t port = 0; port < 4; ++port) layers.rootPort(port).updateKeypanel(0, KeypanelModel{});
    for (std::uint16_t port = 0; port < 3; ++port) {
        PortModel online(port);
        online.online = 1;
        online.firmwareVersion = port == 0 ? "1.0" : "";
        layers.root.updatePort(port, online);
    }
    EXPECT_EQ(layers.root.portConfiguration().statusRecords(), nullptr) << "port 3 is not known";
    PortModel last(3);
    // An offline port is a known port: 0 completes the table just as 1 would. What blocks the
    // records is a port that never reported either.
    last.online = 0;
    layers.root.updatePort(3, last);
    const auto records = layers.layer().portConfiguration().statusRecords();
    ASSERT_NE(records, nullptr) << "the pending configuration answers with the root's";
    ASSERT_EQ(records->size(), 4u);
    EXPECT_EQ((*records)[0].firmwareVersion.value(), "1.0");
    EXPECT_FALSE((*records)[1].firmwareVersion.isSet()) << "empty";
    EXPECT_TRUE((*records)[3].online.isSet());
    EXPECT_FALSE((*records)[3].online.value());
    EXPECT_EQ((*records)[0].keypanelType.value(), 0);

    PortLayers bare({}, [](IntercomConfigurationModel& record) { record.keypanelsPerPort = 0; });
    const PortStatusRecord none = bare.rootPort(0).statusRecord();
    EXPECT_FALSE(none.keypanelType.isSet());
    // With no keypanel the type is unset but reads 1, whereas a known keypanel without a type
    // reads 0 above. Callers have to ask isSet() before they use the value.
    EXPECT_EQ(none.keypanelType.value(), 1);
    EXPECT_FALSE(none.online.isSet()) << "a port that never said whether it is online";
    // A source that holds all it has answers at once with what it holds.
    bare.root.waitControl()->setSourceComplete();
    // The ports of this configuration never said whether they are online, which would normally
    // give null. With the source marked complete, a record for each port comes back all the same.
    const auto held = bare.root.portConfiguration().statusRecords();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->size(), bare.root.portCount());
}

TEST(PortDataTest, ResizingKeepsWhatTheBaseHolds) {
    PortLayers layers({}, [](IntercomConfigurationModel& record) {
        record.portCount = 24;
        record.keypanelsPerPort = 1;
    });
    PortConfiguration& pending = layers.layer().portConfiguration();
    IntercomConfigurationModel record = portSizing();
    record.portCount = 16;
    pending.resize(record);
    EXPECT_EQ(pending.size(), 16u);
    // Asking for 32 gives 24, the smaller of the request and the base's count, because a pending
    // port needs a root port to lie over.
    record.portCount = 32;
    pending.resize(record);
    EXPECT_EQ(pending.size(), 24u) << "only ports the base holds";
    EXPECT_NE(pending.port(23), nullptr);
    EXPECT_EQ(pending.port(24), nullptr);
    IntercomConfigurationModel unchanged;
    pending.resize(unchanged);
    EXPECT_EQ(pending.size(), 24u) << "no port count";

    // The record still asks for 32 ports here, so the root first grows to 32 and then shrinks to
    // 16. The pending layer does not follow the shrinking by itself, and its port 20 stays usable.
    layers.root.updateConfiguration(record);
    EXPECT_NE(layers.root.port(31), nullptr);
    record.portCount = 16;
    layers.root.updateConfiguration(record);
    EXPECT_EQ(layers.root.port(16), nullptr);
    EXPECT_NE(pending.port(20), nullptr) << "the pending port outlives its root port";
}

} // namespace
} // namespace ArdoVizedo::Model
