// The intercom configuration, the size wizard, the frame mapping and the
// port allocation table: gateway answers into the entities, and the
// configuration, frame setup and port allocation actions with the requests
// they send.

#include "api/configuration_messages.h"
#include "desktop/editors/editor_action_objects.h"
#include "desktop/handlers/intercom_configuration_action_handler.h"
#include "desktop/handlers/intercom_frame_setup_action_handler.h"
#include "desktop/handlers/port_allocation_action_handler.h"
#include "desktop/handlers/tests/handler_fixture.h"
#include "desktop/models/channel_list.h"
#include "desktop/models/intercom_colors.h"
#include "desktop/models/intercom_configuration_model.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_setup_view_model.h"
#include "desktop/models/intercom_frame_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/port_allocation_table_port.h"
#include "desktop/models/port_texts.h"
#include "desktop/models/redundant_frame_model.h"
#include "desktop/models/redundant_frame_warning.h"

#include <functional>
#include <vector>

namespace tavro_desktopclient::testing {
namespace {

using Client = QuenbyApiClient;

// Each test feeds gateway answers to three handlers or triggers edits through action objects, then
// reads the shared entity context and the requests that reached the test peer. The fixture's
// constructor wires the handlers to one context, dispatcher and client. An answer flows from JSON
// text through a handler into the models; an edit flows from an action object through the
// dispatcher and a handler onto the socket. Tests that inspect requests call link() first and then
// sent() or sentOne(), which share a read position in the peer's list of texts, so each request is
// reported once.
constexpr int kConfigurationChangeRequest = 69;
constexpr int kScopeChangeRequest = 27;
constexpr int kFrameMappingRequest = 90;
constexpr int kFrameMappingChangeRequest = 92;
constexpr int kPortAllocationRequest = 86;
constexpr int kPortAllocationChangeRequest = 88;

// The members declared here are destroyed before the inherited dispatcher and context, so the
// handlers and action objects never outlive what they point to. Tests must reach the handlers
// through the action objects or answer(), not call them directly, if they are to cover the
// dispatching too.
class ConfigurationTest : public HandlerFixture {
protected:
    // All three handlers get the same dependencies, so an answer taken in by one is visible to the
    // edits of another. The dispatcher receives raw pointers, and ownership stays with the
    // unique_ptr members.
    ConfigurationTest() {
        HandlerDependencies dependencies;
        dependencies.entityContext = &context_;
        dependencies.dispatcher = &dispatcher_;
        dependencies.apiClient = client_.get();
        configuration_ = std::make_unique<IntercomConfigurationActionHandler>(dependencies);
        frameSetup_ = std::make_unique<IntercomFrameSetupActionHandler>(dependencies);
        portAllocation_ = std::make_unique<PortAllocationActionHandler>(dependencies);
        dispatcher_.registerActionHandler(configuration_.get());
        dispatcher_.registerActionHandler(frameSetup_.get());
        dispatcher_.registerActionHandler(portAllocation_.get());
    }

    // The link opened and what the client sends on its own at that point is behind us.
    void link() {
        linkToGateway();
        // The returned list is dropped on purpose. The call is made for its side effect of moving
        // consumed_ past everything the client sent while connecting.
        sent();
    }

    // The requests sent since the last call: a frame mapping request goes
    // last as a marker, and what came before it on the socket is returned.
    std::vector<Json::Value> sent() {
        // The marker makes "nothing was sent" testable without a fixed delay: once it has arrived,
        // whatever was sent earlier on the same socket has arrived too. An action that itself sent
        // a frame mapping request would end the search early, so such requests cannot be checked
        // with this helper.
        appActions_.requestFrameMapping();
        std::vector<Json::Value> found;
        // qWaitFor keeps the Qt event loop running between checks, which the socket needs to
        // deliver its texts. The condition is therefore evaluated many times and has to give the
        // same result from a fresh start each time.
        const bool arrived = QTest::qWaitFor([&] {
            const std::vector<std::string> texts = peer_.Texts();
            // With consumed_ at 3 and the marker at index 5, texts 3 and 4 are returned and
            // consumed_ becomes 6, so the next call begins after the marker.
            for (std::size_t i = consumed_; i < texts.size(); ++i) {
                const Json::Value value = ParseJson(texts[i]);
                if (value["messageType"].asInt() == kFrameMappingRequest) {
                    consumed_ = i + 1;
                    return true;
                }
                found.push_back(value);
            }
            // The next check scans again from consumed_, so without clearing, requests seen on
            // this pass would be collected twice.
            found.clear();
            return false;
        });
        // On a timeout the list is empty and consumed_ has not moved. The failure is recorded
        // here, so an empty result that a test happens to expect does not hide it.
        EXPECT_TRUE(arrived);
        return found;
    }
    // The one request sent since the last call; null when there was not exactly one.
    Json::Value sentOne() {
        const std::vector<Json::Value> all = sent();
        // A null value keeps chained lookups harmless: a missing member of it reads as 0 through
        // asInt(), so a comparison with a non-zero number fails instead of crashing. Zero or
        // several requests both end up here, so a test that must tell them apart uses sent().
        return all.size() == 1 ? all.front() : Json::Value();
    }

    // The mapping is pasted into the answer as raw text and has to be a complete JSON object,
    // braces included. The result defaults to 0, which the tests below use for an ordinary answer.
    void frameMapping(const std::string& mapping, int result = 0) {
        answer<Client::FrameMappingResponseAction>(R"({"messageType": 91, "result": )" + std::to_string(result) +
                                                   R"(, "frameMapping": )" + mapping + "}");
    }
    // This takes the same mapping object as frameMapping() but delivers it as a port allocation
    // answer. It also creates the frames, so tests about rows can start from it alone.
    void portAllocationTable(const std::string& mapping) {
        answer<Client::PortAllocationTableResponseAction>(R"({"messageType": 87, "frameMapping": )" + mapping + "}");
    }

    IntercomConfigurationModel* model() const { return entity<IntercomConfigurationModel>(); }
    IntercomFrameViewModel* sizes() const { return entity<ApplicationState>()->intercomFrameVms()->getSource(0); }
    IntercomFrameSetupViewModel* setup() const {
        return entity<ApplicationState>()->intercomFrameSetupVms()->getSource(0);
    }
    IntercomFrameModelProxyListModel* liveFrames() const { return entity<ApplicationState>()->intercomFrameModels(); }
    // Rows count ports from 1 while the gateway's records count from 0, so row(1) is the record
    // with portIndex 0. The numbering runs on across frames: after a frame of 2 ports, the first
    // port of the next frame is row(3).
    PortAllocationTablePort* row(int portIndex) const {
        return context_.find<PortAllocationTablePort>(
            [portIndex](PortAllocationTablePort* r) { return r->portIndex() == portIndex; });
    }
    // "first-last" of every frame of a list, in list order.
    static QStringList ranges(const IntercomFrameModelProxyListModel* list) {
        QStringList out;
        for (int i = 0; i < list->getSourceList().size(); ++i)
            out << QStringLiteral("%1-%2")
                       .arg(list->getSource(i)->startingPortIndex())
                       .arg(list->getSource(i)->endingPortIndex());
        return out;
    }

    std::unique_ptr<IntercomConfigurationActionHandler> configuration_;
    std::unique_ptr<IntercomFrameSetupActionHandler> frameSetup_;
    std::unique_ptr<PortAllocationActionHandler> portAllocation_;
    // The address of the inherited dispatcher can be used in these initialisers because the base
    // class is constructed before any member of this class.
    IntercomConfigurationActions configurationActions_{&dispatcher_};
    IntercomFrameSetupActions frameSetupActions_{&dispatcher_};
    PortAllocationActions portAllocationActions_{&dispatcher_};
    // Index of the first text on the peer that sent() has not yet dealt with. It grows only when a
    // marker is found.
    std::size_t consumed_ = 0;
};

TEST_F(ConfigurationTest, ConfigurationAnswerFillsTheModelAndNumbersTheFramesPorts) {
    // Both values are set away from their defaults, so that the checks below can tell a value the
    // answer left alone from one it overwrote. The answer mentions neither ring wiring nor used
    // RAM, and the two behave differently.
    model()->setHasRingWiring(true);
    model()->setRamUsage(99);
    answer<Client::IntercomConfigurationResponseAction>(R"({"messageType": 65, "intercomConfiguration": {
        "resourceCounts": {"partyLineCount": 12},
        "options": {"keysPerPort": 96, "panelsWithGains": 7,
                    "generateIndefinitePartyLineTallies": {"isEnabled": true, "isSet": true}},
        "statistics": {"ramAvailable": 2048},
        "frameMapping": {"frames": [{"frameIndex": 0, "type": 10, "portCount": 32, "frameIP": "10.0.0.1"},
                                    {"frameIndex": 1, "type": 5, "portCount": 64}]}}})");
    EXPECT_EQ(model()->partyLineCount(), 12);
    EXPECT_EQ(model()->keysPerPort(), 96);
    EXPECT_EQ(model()->panelsWithGainsCount(), 7);
    EXPECT_TRUE(model()->generateIndefinitePartyLineTallies());
    EXPECT_TRUE(model()->generateIndefinitePartyLineTallies_enabled());
    EXPECT_TRUE(model()->hasRingWiring()); // no "flags": left as it was
    EXPECT_EQ(model()->ramUsage(), 0);     // the memory figures are always copied
    EXPECT_EQ(model()->ramAvailable(), 2048);
    // A plain configuration answer describes the live state, so it raises no change mark, even
    // though the count went to 12. The marks belong to the change answers tested next.
    EXPECT_FALSE(model()->isPartyLineCount_changed());
    // Port numbers are derived, not sent: the first frame takes 1 to 32, and the second starts at
    // 33 and ends at 32 + 64 = 96.
    EXPECT_EQ(ranges(liveFrames()), (QStringList{"1-32", "33-96"}));
    EXPECT_EQ(liveFrames()->getSource(1)->intercomType(), IntercomDeviceType::TARNEL);
    // The setup dialog has a list of its own, and the same answer has to fill it as well.
    EXPECT_EQ(ranges(setup()->intercomFrameModels()), ranges(liveFrames()));
}

// Each row sends a single value and names the mark it must raise, plus which of the two group
// marks has to follow. The last row sends a tally option with isSet false, so the presence of a
// value raises the mark, not its being true.
TEST_F(ConfigurationTest, ChangeAnswerRaisesTheMarkOfEveryValueItHoldsAndStoresTheTestResult) {
    const struct {
        const char* record;
        // A pointer to a member function fits into this std::function, so row.mark(model()) calls
        // the named getter on the model.
        std::function<bool(IntercomConfigurationModel*)> mark;
        bool counts;
        bool options;
    } rows[] = {
        {R"({"resourceCounts": {"ifbCount": 3}})", &IntercomConfigurationModel::isIfbCount_changed, true, false},
        {R"({"options": {"talkLevels": 3}})", &IntercomConfigurationModel::istalkLevelCount_changed, false, true},
        {R"({"options": {"generateIndefinitePartyLineTallies": {"isEnabled": true, "isSet": false}}})",
         &IntercomConfigurationModel::isGenerateIndefinitePartyLineTallies_changed, false, true},
    };
    for (const auto& row : rows) {
        // The model lives through all rows. Without the reset, the mark for the counts raised by
        // the first row could still stand in the second, which expects it to be down.
        model()->reset();
        answer<Client::IntercomConfigurationChangeResponseAction>(
            std::string(R"({"messageType": 70, "result": 1, "intercomConfiguration": )") + row.record + "}");
        EXPECT_TRUE(row.mark(model())) << row.record;
        EXPECT_EQ(model()->hasConfigurationChanged(), row.counts) << row.record;
        EXPECT_EQ(model()->hasOptionsChanged(), row.options) << row.record;
        EXPECT_EQ(model()->testResult(), ConfigurationChangeResult::INSUFFICIENT_RAM) << row.record;
    }
}

TEST_F(ConfigurationTest, ChangeAnswerRemovesResizesAndRenumbersFramesInBothLists) {
    // The hybrid type is needed for a list that mixes ordinary frames with a cloud frame at its
    // end.
    entity<IntercomDevice>()->setIntercomType(IntercomDeviceType::KINTREL_HYBRID);
    frameMapping(R"({"frames": [{"frameIndex": 0, "portCount": 64}, {"frameIndex": 1, "portCount": 64},
                               {"frameIndex": 2, "portCount": 64}, {"frameIndex": 3, "portCount": 100,
                                "isCloud": true}]})");
    IntercomFrameModel* const removed = liveFrames()->getSource(2);
    // The id is copied before the answer arrives, because the frame's pointer must not be used
    // once the frame has been removed.
    const QUuid removedId = removed->id();
    // A port count of 0 removes a frame and any other count resizes it. The start is 1-64, 65-128,
    // 129-192 and 193-292. Frame 1 shrinks to 32 ports and ends at 96, frame 2 goes, and the last
    // frame keeps its 100 ports but moves to 97-196.
    answer<Client::IntercomConfigurationChangeResponseAction>(R"({"messageType": 70, "result": 0,
        "intercomConfiguration": {"frameMapping": {"frames": [{"frameIndex": 1, "portCount": 32},
                                                              {"frameIndex": 2, "portCount": 0}]}}})");
    EXPECT_EQ(ranges(liveFrames()), (QStringList{"1-64", "65-96", "97-196"}));
    EXPECT_EQ(ranges(setup()->intercomFrameModels()), ranges(liveFrames()));
    // Leaving the lists is not enough: the removed frame must also be gone from the entity
    // context, where a lookup by its id now finds nothing.
    EXPECT_FALSE(context_.byId<IntercomFrameModel>(removedId));
    // With three rows, only the frame numbered 2 would be last; the cloud frame keeps number 3.
    const IntercomFrameModel* last = liveFrames()->getSource(2);
    EXPECT_FALSE(last->isCloud());
    EXPECT_EQ(last->intercomType(), IntercomDeviceType::BRASK);

    // A new frame number adds a frame to both lists.
    answer<Client::IntercomConfigurationChangeResponseAction>(R"({"messageType": 70, "result": 0,
        "intercomConfiguration": {"frameMapping": {"frames": [{"frameIndex": 3, "portCount": 16}]}}})");
    EXPECT_EQ(liveFrames()->getSourceList().size(), 4);
    EXPECT_EQ(setup()->intercomFrameModels()->getSourceList().size(), 4);
    // The added record carries no isCloud. The frame reports itself as the cloud frame because it
    // is the last of four rows in a hybrid, so the flag depends on the list as well as on the
    // record.
    EXPECT_TRUE(liveFrames()->getSource(3)->isCloud());
}

TEST_F(ConfigurationTest, FrameMappingRebuildsFramesRowsAndChannelListsButKeepsRedundancyWhenNoneCome) {
    // The key assignment and its matrix are put into the context before the mapping arrives, so
    // that the row for port 2 can be linked to them when the rows are built.
    const auto port = KeyAssignmentResource::create();
    port->setKeyAssignmentIndex(2);
    port->setRole(ResourceType::POINT_TO_POINT);
    const auto matrix = MatrixResource::create();
    matrix->setMatrixIndex(0);
    port->setMatrixResource(matrix);
    context_.attach(matrix);
    context_.attach(port);
    // Frame 0 has two ports, so the cloud frame's record with portIndex 2 is its first port and
    // becomes row 3. The redundant frame brings a warning of its own, so that the second answer
    // can show whether both survive.
    frameMapping(R"({"frameIndex": 1, "redundancy": 2,
        "frames": [{"frameIndex": 0, "portCount": 2, "availableConnectionTypes": [3, 5],
                    "portAllocationTable": [{"portIndex": 0, "connection": 5, "allocationIndex": 3},
                                            {"portIndex": 1, "connection": 3, "allocationIndex": 1, "warning": 0}]},
                   {"frameIndex": 1, "portCount": 4, "isCloud": true,
                    "portAllocationTable": [{"portIndex": 2, "cloudConnection": 4, "reserve": true}]}],
        "redundancyFrames": [{"frameIndex": 0, "frameIP": "10.0.0.9", "guardBitmap": 3,
                              "frameMappingWarnings": [{"warningCode": 1, "frameIndex": 1}]}]})");
    // The flag follows the selected frame: frameIndex 1 picks the cloud frame here, and frameIndex
    // 0 in the second answer turns it off again.
    EXPECT_TRUE(sizes()->isCloud());
    EXPECT_EQ(sizes()->selectedFrameIndex(), 1);
    EXPECT_EQ(setup()->redundancyMode(), IntercomRedundancy::INTELLIGENT);
    EXPECT_TRUE(setup()->redundancyModeEnabled());
    EXPECT_FALSE(setup()->isBehindNatEnabled());
    // No warning (-1) on the first row: neither the row nor its frame shows one.
    EXPECT_FALSE(row(1)->hasWarning());
    EXPECT_FALSE(liveFrames()->getSource(0)->hasWarning());
    EXPECT_EQ(row(1)->channel(), channelName(5, 3));
    // The gateway's record for this row has portIndex 1, yet it is linked to the key assignment
    // with index 2, as both the row and the assignment count from 1.
    EXPECT_EQ(row(2)->portDetail(), port.data());
    EXPECT_EQ(row(1)->channelList()->channelModels()->getSourceList().size(), 17);
    // Rows of a cloud frame take their type text from cloudConnection instead of connection.
    EXPECT_EQ(row(3)->connectionType(), cloudPortTypeName(4));
    EXPECT_TRUE(row(3)->isReserve());
    EXPECT_EQ(liveFrames()->getSource(0)->connectionTypeOptions()->getSourceList().size(), 2);
    // An ASSERT is used because the next line dereferences the frame it finds. The predicate there
    // accepts anything, which is exact only while there is one such frame.
    ASSERT_EQ(count<RedundantFrameModel>(), 1);
    EXPECT_TRUE(context_.find<RedundantFrameModel>([](RedundantFrameModel*) { return true; })->guardError());

    // This answer names no redundancy mode, no redundant frames and no port tables. The lines
    // below pin down what an absent part means for each of them.
    frameMapping(R"({"frameIndex": 0, "frames": [{"frameIndex": 0, "portCount": 8}, {"frameIndex": 1,
                     "portCount": 8}]})");
    EXPECT_FALSE(sizes()->isCloud());
    EXPECT_EQ(sizes()->selectedFrameIndex(), 0);
    // Absent redundant frames mean "unchanged", so the frame and its warning stay.
    EXPECT_EQ(count<RedundantFrameModel>(), 1);
    EXPECT_EQ(count<RedundantFrameWarning>(), 1);
    // Absent port tables, in contrast, mean "none": the three rows built from the first answer are
    // gone.
    EXPECT_EQ(count<PortAllocationTablePort>(), 0);
    // The frames of the first answer are replaced, not joined by the new ones. The total of two
    // also shows that the setup list does not hold a second set of copies.
    EXPECT_EQ(count<IntercomFrameModel>(), 2);
    EXPECT_EQ(count<ChannelList>(), 1);
    // The mode is not kept like the redundant frames are. An answer that leaves it out sets it to
    // OFF.
    EXPECT_EQ(setup()->redundancyMode(), IntercomRedundancy::OFF);
}

TEST_F(ConfigurationTest, MappingUpdatePatchesAddressesAndWarningsAndRaisesMarks) {
    portAllocationTable(R"({"frames": [{"frameIndex": 0, "portCount": 2, "portAllocationTable": [
        {"portIndex": 0, "connection": 5, "allocationIndex": 0}, {"portIndex": 1, "connection": 5,
         "allocationIndex": 1}]}], "redundancyFrames": [{"frameIndex": 0}]})");
    // The result is preset so that the end of this block can show that an update does not touch
    // it, while the change answer further down does.
    setup()->setTestResult(FrameMappingChangeResult::SUCCESS);
    // The capture has to exist before the answer is delivered, as the message about the unknown
    // frame is logged while the answer is handled.
    LogCapture log;
    // The update names one known and one unknown frame. The unknown one is logged and skipped, and
    // the rest of the answer, including the redundant frames after it, is still applied.
    answer<Client::FrameMappingUpdateAction>(R"({"messageType": 94, "frameMapping": {"isBehindNat": true,
        "frames": [{"frameIndex": 0, "frameIP": "10.1.1.1", "portAllocationTable": [{"portIndex": 0, "warning": 2}]},
                   {"frameIndex": 3, "frameIP": "x"}],
        "redundancyFrames": [{"frameIndex": 0, "guardBitmap": 5}]}})");
    const IntercomFrameModel* frame = liveFrames()->getSource(0);
    EXPECT_EQ(frame->connectionString(), "10.1.1.1");
    EXPECT_TRUE(frame->connectionString_changed());
    EXPECT_TRUE(row(1)->hasWarning());
    // Warnings come in two grades. Code 2 marks the row and its frame but leaves the allocation
    // valid; code 7, sent below, blocks it.
    EXPECT_FALSE(row(1)->hasBlockingWarning());
    EXPECT_TRUE(frame->hasWarning());
    EXPECT_TRUE(setup()->isValidPortAllocation());
    EXPECT_TRUE(setup()->isBehindNat_changed());
    EXPECT_EQ(setup()->redundantFrameModels()->getSource(0)->guardInt(), 5);
    EXPECT_TRUE(setup()->redundantFrameModels()->getSource(0)->guard_changed());
    EXPECT_TRUE(log.contains("HandleFrameMappingUpdate: Frame not found at index 3"));
    EXPECT_FALSE(setup()->isValidConfiguration());
    EXPECT_EQ(setup()->testResult(), FrameMappingChangeResult::SUCCESS);

    answer<Client::FrameMappingChangeResponseAction>(R"({"messageType": 93, "result": 5, "frameMapping": {
        "frames": [{"frameIndex": 0, "portAllocationTable": [{"portIndex": 1, "warning": 7}]}]}})");
    EXPECT_TRUE(row(2)->hasBlockingWarning());
    // One blocking row is enough to make the whole allocation invalid, even though row 1 has only
    // its milder warning.
    EXPECT_FALSE(setup()->isValidPortAllocation());
    EXPECT_EQ(setup()->testResult(), FrameMappingChangeResult::PREVIEW_FAILURE_CORE_FRAME_NOT_GUARDED);
}

TEST_F(ConfigurationTest, ColoursChangeOnlyWhatTheAnswerHolds) {
    auto* colours = entity<IntercomColors>();
    answer<Client::ColorsResponseAction>(R"({"messageType": 101, "intercomColors": {"systemColors": {
        "talkActiveColor": "#FF0000", "listenActiveColor": "#00FF00"}}})");
    answer<Client::ColorsUpdateAction>(
        R"({"messageType": 102, "intercomColors": {"systemColors": {"listenActiveColor": "#0000FF"}}})");
    // The second answer holds the listen colour alone, so the talk colour from the first one has
    // to survive it.
    EXPECT_EQ(colours->talkStateColor(), "#FF0000");
    EXPECT_EQ(colours->listenStateColor(), "#0000FF");
}

TEST_F(ConfigurationTest, CountAndOptionChangesSendOneRequestAndMarkTheConfigurationUntested) {
    link();
    // This number comes back in the expected requests: when labels or gains are set while no
    // panels are, the request asks for all 256 ports.
    entity<IntercomDevice>()->setPortCount(256);
    // Some edits pull a second value along. 128 keys need 8 setup pages, so 5 pages are raised to
    // 8 while 10 are left out of the request. Going from 0 to 10 labelled panels adds 96 labels
    // per panel, going from 10 to 20 adds nothing, and going to 0 also sends 0 labels. Setting 6
    // gain panels while there are no gains adds 128 gains.
    const struct {
        const char* name;
        std::function<void(IntercomConfigurationModel*)> preset;
        std::function<void()> change;
        // Selects the part of the request to compare. The whole part is compared, so a value sent
        // without need fails the row just as a missing one does.
        const char* group; // null: nothing is sent
        const char* expected;
    } rows[] = {
        {"equal count", [](auto* m) { m->setPartyLineCount(4); },
         [this] { configurationActions_.changePartyLineCount(4); }, nullptr, ""},
        {"ifb count", [](auto*) {}, [this] { configurationActions_.changeIFBCount(5); }, "resourceCounts",
         R"({"ifbCount": 5})"},
        {"talk levels", [](auto*) {}, [this] { configurationActions_.setTalkLevels(3); }, "options",
         R"({"talkLevels": 3})"},
        {"keys with too few pages", [](auto* m) { m->setSetupPagesPerPort(5); },
         [this] { configurationActions_.setKeysPerPort(128); }, "options",
         R"({"keysPerPort": 128, "setupPagesPerPort": 8})"},
        {"keys with enough pages", [](auto* m) { m->setSetupPagesPerPort(10); },
         [this] { configurationActions_.setKeysPerPort(128); }, "options", R"({"keysPerPort": 128})"},
        {"labelled panels from 0", [](auto*) {}, [this] { configurationActions_.setPanelsWithKeyLabels(10); },
         "options", R"({"panelsWithKeyLabels": 10, "keyLabelsPerPanel": 96})"},
        {"labelled panels from 10", [](auto* m) { m->setPanelsWithKeyLabelsCount(10); },
         [this] { configurationActions_.setPanelsWithKeyLabels(20); }, "options", R"({"panelsWithKeyLabels": 20})"},
        {"labelled panels to 0", [](auto* m) { m->setPanelsWithKeyLabelsCount(10); },
         [this] { configurationActions_.setPanelsWithKeyLabels(0); }, "options",
         R"({"panelsWithKeyLabels": 0, "keyLabelsPerPanel": 0})"},
        {"labels without panels", [](auto*) {}, [this] { configurationActions_.setKeyLabelsPerPanel(40); }, "options",
         R"({"panelsWithKeyLabels": 256, "keyLabelsPerPanel": 40})"},
        {"gain panels without gains", [](auto* m) { m->setPanelsWithGainsCount(5); },
         [this] { configurationActions_.setPanelsWithRemoteGains(6); }, "options",
         R"({"panelsWithGains": 6, "remoteVolumesPerPort": 128})"},
        {"gains without panels", [](auto*) {}, [this] { configurationActions_.setRemoteGainsPerPanel(64); }, "options",
         R"({"panelsWithGains": 256, "remoteVolumesPerPort": 64})"},
        {"indefinite tallies", [](auto*) {},
         [this] { configurationActions_.setTalliesForIndefiniteforPartyLines(true); }, "options",
         R"({"generateIndefinitePartyLineTallies": {"isEnabled": true, "isSet": true}})"},
        {"snoop tallies", [](auto*) {}, [this] { configurationActions_.setTalliesForSnoopTallies(true); }, "options",
         R"({"generateSnoopTallies": true})"},
    };
    for (const auto& row : rows) {
        model()->reset();
        // The model starts each row as tested and valid, so that an edit's fall back to UNKNOWN
        // and invalid can be seen, and so can an edit that changes nothing.
        model()->setTestResult(ConfigurationChangeResult::SUCCESS);
        model()->setIsValidConfiguration(true);
        // The preset has to come after the reset, which would wipe it out, and before the change,
        // which depends on it.
        row.preset(model());
        row.change();
        const std::vector<Json::Value> requests = sent();
        // Setting a count to the value it already has sends nothing and does not throw away a
        // successful test.
        if (!row.group) {
            EXPECT_TRUE(requests.empty()) << row.name;
            EXPECT_EQ(model()->testResult(), ConfigurationChangeResult::SUCCESS) << row.name;
            EXPECT_TRUE(model()->isValidConfiguration()) << row.name;
            continue;
        }
        // The lines below read requests[0], so the test stops here if the edit sent nothing.
        ASSERT_EQ(requests.size(), 1u) << row.name;
        EXPECT_EQ(requests[0]["messageType"].asInt(), kConfigurationChangeRequest) << row.name;
        const Json::Value configuration = requests[0]["intercomConfiguration"];
        EXPECT_EQ(configuration[row.group], ParseJson(row.expected)) << row.name << ": " << configuration;
        EXPECT_EQ(model()->testResult(), ConfigurationChangeResult::UNKNOWN) << row.name;
        EXPECT_FALSE(model()->isValidConfiguration()) << row.name;
    }
}

TEST_F(ConfigurationTest, TestStepAndApplyAndClearOfTheConfiguration) {
    link();
    // The step reacts to the stored result. A success lets the user go on, a failure stops without
    // asking again, and an unknown result sends the configuration to the gateway for testing.
    const struct {
        ConfigurationChangeResult::Type result;
        bool valid;
        bool checks;
    } rows[] = {
        {ConfigurationChangeResult::SUCCESS, true, false},
        {ConfigurationChangeResult::INSUFFICIENT_RAM, false, false},
        {ConfigurationChangeResult::UNKNOWN, false, true},
    };
    for (const auto& row : rows) {
        // Cleared for each row, as the true left by the SUCCESS row would otherwise carry over
        // into the rows that expect false.
        model()->setIsValidConfiguration(false);
        model()->setTestResult(row.result);
        configurationActions_.checkIfValid();
        const std::vector<Json::Value> requests = sent();
        EXPECT_EQ(model()->isValidConfiguration(), row.valid) << row.result;
        ASSERT_EQ(requests.size(), row.checks ? 1u : 0u) << row.result;
        if (row.checks) {
            EXPECT_EQ(requests[0]["messageType"].asInt(), kConfigurationChangeRequest);
        }
    }
    // The last row left the result at UNKNOWN, and the request goes out all the same. The frame
    // mapping's apply is stricter and does wait for a good result.
    configurationActions_.applyConfigurationChanges();
    EXPECT_EQ(sentOne()["type"].asInt(), 8);
    configurationActions_.clearConfigurationChanges();
    EXPECT_EQ(sentOne()["type"].asInt(), 9);
}

TEST_F(ConfigurationTest, SizeWizardLoadsResizesAndClampsTheFrameList) {
    entity<IntercomDevice>()->setIntercomType(IntercomDeviceType::KINTREL_HYBRID);
    frameMapping(R"({"frameIndex": 3, "frames": [{"frameIndex": 0, "portCount": 128}, {"frameIndex": 1,
        "portCount": 128}, {"frameIndex": 2, "portCount": 128}, {"frameIndex": 3, "portCount": 500,
        "isCloud": true, "frameIP": "cloud.example"}]})");
    // This pointer is used through all the loads below, so loading has to refill the wizard's list
    // and not replace it with another.
    auto* edited = sizes()->intercomFrameModels();

    configurationActions_.loadLiveFrames(IntercomDeviceType::KINTREL);
    // A KINTREL configuration loads only the cloud frame. It keeps its live position behind the
    // three frames of 128 ports, so it starts at 385 and ends at 384 + 500 = 884.
    EXPECT_EQ(ranges(edited), (QStringList{"385-884"}));
    EXPECT_EQ(sizes()->previousFrameSize(), 1);
    EXPECT_EQ(sizes()->previousPortSize(), 500);

    configurationActions_.loadLiveFrames(IntercomDeviceType::BRASK);
    // A BRASK configuration loads the other three frames and leaves the cloud frame out. Each load
    // starts again from the live frames, so nothing of the previous one remains.
    EXPECT_EQ(ranges(edited), (QStringList{"1-128", "129-256", "257-384"}));

    configurationActions_.loadLiveFrames(IntercomDeviceType::KINTREL_HYBRID);
    // For a hybrid the count means the frames without the cloud frame. Four gives one new frame of
    // 128 ports at 385-512, and the cloud frame moves behind it to 513-1012, five entries in all.
    configurationActions_.resizeFrameCount(4, IntercomDeviceType::KINTREL_HYBRID);
    EXPECT_EQ(ranges(edited), (QStringList{"1-128", "129-256", "257-384", "385-512", "513-1012"}));
    EXPECT_EQ(sizes()->newFrameSize(), 5);
    EXPECT_EQ(sizes()->newPortSize(), 1012);
    EXPECT_TRUE(sizes()->frameSize_changed());

    // Grown to 8 frames, the cloud frame keeps its size up to the 2,400-port limit.
    edited->getSource(4)->setFrameSize(1500);
    edited->getSource(4)->setConnectionString("cloud.example");
    configurationActions_.resizeFrameCount(8, IntercomDeviceType::KINTREL_HYBRID);
    // Eight frames of 128 ports fill 1 to 1024, which leaves 2400 - 1024 = 1376 of the 1500 ports
    // asked for.
    EXPECT_EQ(ranges(edited).last(), "1025-2400");
    EXPECT_EQ(edited->getSource(8)->frameSize(), 1376);
    // The cloud frame has moved from position 4 to 8 and has to take its address along, or the new
    // size would be applied to a frame that is reached nowhere.
    EXPECT_EQ(edited->getSource(8)->connectionString(), "cloud.example");

    // Counts outside 1 to 8 and positions outside the list change nothing.
    const QStringList before = ranges(edited);
    configurationActions_.resizeFrameCount(0, IntercomDeviceType::KINTREL_HYBRID);
    configurationActions_.resizeFrameCount(9, IntercomDeviceType::KINTREL_HYBRID);
    // The arguments are the new size and the position. The list has nine entries at positions 0 to
    // 8, so 9 is the first position past its end.
    configurationActions_.changePortIndex(64, 9);
    configurationActions_.changePortIndex(64, -1);
    EXPECT_EQ(ranges(edited), before);

    configurationActions_.loadLiveFrames(IntercomDeviceType::BRASK);
    configurationActions_.resizeFrameCount(2, IntercomDeviceType::BRASK);
    configurationActions_.changePortIndex(64, 0);
    // Three frames are loaded and cut to two. Shrinking the first to 64 ports moves the second to
    // 65-192 without changing its 128 ports.
    EXPECT_EQ(ranges(edited), (QStringList{"1-64", "65-192"}));
    EXPECT_EQ(sizes()->newPortSize(), 192);
    EXPECT_TRUE(edited->getSource(0)->frameSize_changed());

    // Working frames that leave the list leave the entity context too.
    EXPECT_EQ(count<IntercomFrameModel>(), 4 + edited->getSourceList().size());

    configurationActions_.changeIntercomType(IntercomDeviceType::KINTREL);
    EXPECT_EQ(sizes()->newIntercomConfiguration(), IntercomDeviceType::KINTREL);
}

TEST_F(ConfigurationTest, FrameSetupEditsSendTheirMappingAndMarkItUntested) {
    link();
    frameMapping(R"({"redundancy": 2, "frames": [{"frameIndex": 0, "frameIP": "b", "frameMAC": "n"},
        {"frameIndex": 1, "frameIP": "a", "frameMAC": "m"}, {"frameIndex": 2, "isCloud": true}],
        "redundancyFrames": [{"frameIndex": 0, "frameIP": "r0", "guardBitmap": 5},
                             {"frameIndex": 1, "frameIP": "r1", "guardBitmap": 2}]})");
    // The edits are sent, but the models keep the gateway's values. That is why moving up and
    // moving down expect the same exchange, and why the swap still finds "b" at position 0. For
    // the guard, 5 is 101 in binary and frame 3 is bit 2, so clearing it leaves 001, which is 1. A
    // move that involves the cloud frame still sends a request, but without any address.
    const struct {
        const char* name;
        std::function<void()> edit;
        int messageType; // 0: nothing is sent
        const char* mapping;
    } rows[] = {
        {"move up", [this] { frameSetupActions_.reorderFrames(1, 0, false); }, kFrameMappingChangeRequest,
         R"({"frames": [{"frameIndex": 0, "frameIP": "a", "frameMAC": "m"},
                        {"frameIndex": 1, "frameIP": "b", "frameMAC": "n"}]})"},
        {"move down", [this] { frameSetupActions_.reorderFrames(0, 1, false); }, kFrameMappingChangeRequest,
         R"({"frames": [{"frameIndex": 0, "frameIP": "a", "frameMAC": "m"},
                        {"frameIndex": 1, "frameIP": "b", "frameMAC": "n"}]})"},
        {"move the cloud frame", [this] { frameSetupActions_.reorderFrames(2, 1, false); }, kFrameMappingChangeRequest,
         "{}"},
        {"move standby frames", [this] { frameSetupActions_.reorderFrames(0, 1, true); }, kFrameMappingChangeRequest,
         R"({"redundancyFrames": [{"frameIndex": 0, "frameIP": "r1", "frameMAC": "", "guardBitmap": 2},
                                  {"frameIndex": 1, "frameIP": "r0", "frameMAC": "", "guardBitmap": 5}]})"},
        {"guard", [this] { frameSetupActions_.changeGuard(3, 0); }, kFrameMappingChangeRequest,
         R"({"redundancyFrames": [{"frameIndex": 0, "guardBitmap": 1}]})"},
        {"guard of a missing frame", [this] { frameSetupActions_.changeGuard(1, 5); }, 0, ""},
        {"swap", [this] { frameSetupActions_.swapFrames(1, 0); }, kFrameMappingChangeRequest,
         R"({"frames": [{"frameIndex": 0, "frameIP": "r1", "frameMAC": ""}],
             "redundancyFrames": [{"frameIndex": 1, "frameIP": "b", "frameMAC": "n"}]})"},
        {"swap with a missing frame", [this] { frameSetupActions_.swapFrames(4, 0); }, 0, ""},
        {"behind NAT", [this] { frameSetupActions_.changeIsBehindNat(true); }, kFrameMappingChangeRequest,
         R"({"isBehindNat": true})"},
        {"address", [this] { frameSetupActions_.changeConnectionString("10.2.2.2", 1, false); },
         kFrameMappingChangeRequest, R"({"frames": [{"frameIndex": 1, "frameIP": "10.2.2.2"}]})"},
        {"failover", [this] { frameSetupActions_.changeFailOverMode(IntercomFailOver::AUTOMATIC); },
         kFrameMappingChangeRequest, R"({"redundancyFailover": 1})"},
    };
    for (const auto& row : rows) {
        // A known good result before each edit makes both outcomes visible: a sent edit drops it
        // to UNKNOWN, and an edit on a missing frame leaves it alone.
        setup()->setTestResult(FrameMappingChangeResult::SUCCESS);
        row.edit();
        const std::vector<Json::Value> requests = sent();
        if (row.messageType == 0) {
            EXPECT_TRUE(requests.empty()) << row.name;
            EXPECT_EQ(setup()->testResult(), FrameMappingChangeResult::SUCCESS) << row.name;
            continue;
        }
        ASSERT_EQ(requests.size(), 1u) << row.name;
        EXPECT_EQ(requests[0]["messageType"].asInt(), row.messageType) << row.name;
        // Frame records always carry their type and lists; only the addresses are compared.
        Json::Value mapping = requests[0]["frameMapping"];
        // Looking up a missing member of a non-const Json::Value adds it as null. The loop then
        // has nothing to visit, but the null member stays in the mapping.
        for (Json::Value& frame : mapping["frames"])
            for (const char* fixed : {"type", "availableConnectionTypes", "availableCloudConnectionTypes"})
                frame.removeMember(fixed);
        // Removes the members the lookups have just added, along with lists that were sent empty.
        // Otherwise a row that expects only isBehindNat would also see null lists and fail.
        for (const char* empty : {"frames", "redundancyFrames"})
            if (mapping[empty].empty()) mapping.removeMember(empty);
        EXPECT_EQ(mapping, ParseJson(row.mapping)) << row.name << ": " << requests[0]["frameMapping"];
        EXPECT_EQ(setup()->testResult(), FrameMappingChangeResult::UNKNOWN) << row.name;
    }
    EXPECT_TRUE(setup()->intercomFrameModels()->getSource(0)->frameIndex_changed());
    // The cloud frame was asked to move as well, but it carries no mark, since it keeps its place
    // at the end.
    EXPECT_FALSE(setup()->intercomFrameModels()->getSource(2)->frameIndex_changed());
}

TEST_F(ConfigurationTest, FrameSetupTestAndApplyWaitForASuccessfulResult) {
    link();
    frameSetupActions_.changeIsBehindNat(false);
    // The edit has just set the result to UNKNOWN, so this apply is held back.
    frameSetupActions_.applyFrameMappingChanges();
    EXPECT_EQ(sent().size(), 1u); // the edit only; the apply waits for a test
    // The order matters: the success row comes last, because the apply after the loop needs its
    // result still in place. A success that needs a reboot counts as valid too.
    const struct {
        FrameMappingChangeResult::Type result;
        bool valid;
        bool checks;
    } rows[] = {
        {FrameMappingChangeResult::PREVIEW_FAILURE_INTERCOM_NOT_INCLUDED, false, false},
        {FrameMappingChangeResult::PREVIEW_FAILURE_CORE_FRAME_NOT_GUARDED, false, false},
        {FrameMappingChangeResult::UNKNOWN, false, true},
        {FrameMappingChangeResult::PREVIEW_SUCCESS_INTERCOM_NEEDS_REBOOT, true, false},
    };
    for (const auto& row : rows) {
        setup()->setIsValidConfiguration(false);
        setup()->setTestResult(row.result);
        frameSetupActions_.checkTestResult();
        const std::vector<Json::Value> requests = sent();
        EXPECT_EQ(setup()->isValidConfiguration(), row.valid) << row.result;
        ASSERT_EQ(requests.size(), row.checks ? 1u : 0u) << row.result;
        if (row.checks) {
            EXPECT_EQ(requests[0]["messageType"].asInt(), kFrameMappingChangeRequest);
        }
    }
    frameSetupActions_.applyFrameMappingChanges();
    EXPECT_EQ(sentOne()["type"].asInt(), 14);
    frameSetupActions_.clearFrameMappingChanges();
    EXPECT_EQ(sentOne()["type"].asInt(), 15);
}

// The rows build on one another, because a type edit writes the new channel into the row at once.
// AIO on port 5 takes 2, the gap between 0, 1 and 3. Port 1 then gets 4, as 0 to 3 are all taken,
// its own 0 included. A 2-wire port has only CH A and CH B, so a third one gets -1. VALTRIX on
// port 17 takes the port's own index, 17 - 1 = 16.
TEST_F(ConfigurationTest, ConnectionTypeChoosesTheLowestFreeChannelOfItsFrame) {
    link();
    // Frame 0: AIO rows on 0, 1 and 3, one 2-wire row on CH A, and spare ports.
    portAllocationTable(R"({"frames": [{"frameIndex": 0, "portCount": 20, "portAllocationTable": [
        {"portIndex": 0, "connection": 5, "allocationIndex": 0}, {"portIndex": 1, "connection": 5, "allocationIndex": 1},
        {"portIndex": 2, "connection": 5, "allocationIndex": 3}, {"portIndex": 3, "connection": 3, "allocationIndex": 0},
        {"portIndex": 4, "connection": 0}, {"portIndex": 16, "connection": 0}]},
        {"frameIndex": 1, "portCount": 8, "portAllocationTable": [{"portIndex": 20, "connection": 0}]}]})");
    const struct {
        const char* name;
        int frame;
        int port;
        ConnectionType::Type type;
        int allocation; // -2: no allocation sent
        QString channel;
    } rows[] = {
        {"AIO", 0, 5, ConnectionType::AIO, 2, channelName(5, 2)},
        {"AIO again on its own channel", 0, 1, ConnectionType::AIO, 4, channelName(5, 4)},
        {"2-wire", 0, 17, ConnectionType::_2W, 1, "CH B"},
        {"2-wire with both taken", 0, 5, ConnectionType::_2W, -1, channelName(3, -1)},
        {"own port", 0, 17, ConnectionType::VALTRIX, 16, channelName(1, 16)},
        {"no channel", 1, 21, ConnectionType::TEST, -2, QString()},
    };
    for (const auto& row : rows) {
        // The loop variable hides the fixture's row() method, hence the qualified name. The text
        // is read before the edit, for the type that has no channel and must leave it as it was.
        const QString before = ConfigurationTest::row(row.port)->channel();
        portAllocationActions_.changeConnectionType(row.frame, row.port, row.type);
        const Json::Value request = sentOne();
        // This also stops the test when sentOne() returned null, whose message type reads as 0.
        ASSERT_EQ(request["messageType"].asInt(), kPortAllocationChangeRequest) << row.name;
        const Json::Value frame = request["frameMapping"]["frames"][0];
        EXPECT_EQ(frame["frameIndex"].asInt(), row.frame) << row.name;
        const Json::Value entry = frame["portAllocationTable"][0];
        EXPECT_EQ(entry["portIndex"].asInt(), row.port - 1) << row.name;
        EXPECT_EQ(entry["connection"].asInt(), row.type) << row.name;
        EXPECT_EQ(entry.isMember("allocationIndex"), row.allocation != -2) << row.name;
        if (row.allocation != -2) {
            EXPECT_EQ(entry["allocationIndex"].asInt(), row.allocation) << row.name;
        }
        EXPECT_EQ(ConfigurationTest::row(row.port)->channel(), row.allocation == -2 ? before : row.channel) << row.name;
        EXPECT_TRUE(ConfigurationTest::row(row.port)->connectionType_changed()) << row.name;
    }
    // Without an upper limit the answer would be 17, the first number not in the list. The -1
    // entry stands for a port with no channel and takes up none.
    EXPECT_EQ(PortAllocationActionHandler::lowestFreeAllocationIndex(
                  {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, -1}),
              -1);
}

TEST_F(ConfigurationTest, ChannelReserveAndCloudEditsAndTheirFailures) {
    link();
    portAllocationTable(R"({"frames": [{"frameIndex": 0, "portCount": 2, "portAllocationTable": [
        {"portIndex": 0, "connection": 5, "allocationIndex": 0}]},
        {"frameIndex": 1, "portCount": 2, "isCloud": true, "portAllocationTable": [{"portIndex": 2,
         "cloudConnection": 3}]}]})");
    portAllocationActions_.changeChannel(0, 1, -1, ConnectionType::AIO);
    // "No channel" is -1 in the model but goes out as 255 in a channel edit. The row itself keeps
    // -1 and shows the text for it.
    EXPECT_EQ(sentOne()["frameMapping"]["frames"][0]["portAllocationTable"][0]["allocationIndex"].asInt(), 255);
    EXPECT_EQ(row(1)->allocationIndex(), -1);
    EXPECT_EQ(row(1)->channel(), "<no channel>");
    portAllocationActions_.changeCloudConnectionType(1, 3, static_cast<CloudConnectionType::Type>(5));
    EXPECT_EQ(sentOne()["frameMapping"]["frames"][0]["portAllocationTable"][0]["cloudConnection"].asInt(), 5);
    EXPECT_EQ(row(3)->connectionType(), cloudPortTypeName(5));
    portAllocationActions_.changeReserve(1, 3, true);
    EXPECT_TRUE(sentOne()["frameMapping"]["frames"][0]["portAllocationTable"][0]["reserve"].asBool());
    EXPECT_TRUE(row(3)->isReserve_changed());
    // A reserve edit only raises the mark, and the row's value stays as the gateway last sent it.
    // Type and channel edits, in contrast, show in the row at once.
    EXPECT_FALSE(row(3)->isReserve());

    LogCapture log;
    // Neither the frame nor the port exists here, and the log names the frame, so the frame is
    // looked up first. The next edit uses a valid frame to reach the check of the port.
    portAllocationActions_.changeConnectionType(7, 99, ConnectionType::AIO);
    portAllocationActions_.changeConnectionType(0, 99, ConnectionType::AIO);
    portAllocationActions_.changeChannel(0, 99, 1, ConnectionType::AIO);
    portAllocationActions_.changeReserve(0, 99, true);
    EXPECT_TRUE(sent().empty());
    // The double spaces are part of the expected text: qDebug-style streaming puts a space between
    // items, next to the ones already in the strings.
    EXPECT_TRUE(log.contains("Error: ChangeConnectionTypeAction failed! (Frame  7  is null"));
    EXPECT_TRUE(log.contains("Error: ChangeConnectionTypeAction failed! (Port  99  is null"));
    EXPECT_TRUE(log.contains("Error: ChangeChannelAction failed! (Port  99  is null"));
    EXPECT_TRUE(log.contains("Error: ChangeReserveAction failed! (Port  99  is null"));
}

// An edit waits for an apply or a clear, which the dialog offers only then.
TEST_F(ConfigurationTest, PortAllocationEditsWaitUntilAppliedOrCleared) {
    link();
    portAllocationTable(R"({"frames": [{"frameIndex": 0, "portCount": 2, "portAllocationTable": [
        {"portIndex": 0, "connection": 5, "allocationIndex": 0}, {"portIndex": 1, "connection": 5}]}]})");
    // Loading a table is not an edit, so there is nothing to apply or clear yet.
    EXPECT_FALSE(setup()->hasPortAllocationChanges());
    const std::function<void()> edits[] = {
        [this] { portAllocationActions_.changeConnectionType(0, 2, ConnectionType::AIO); },
        [this] { portAllocationActions_.changeChannel(0, 1, 3, ConnectionType::AIO); },
        [this] { portAllocationActions_.changeReserve(0, 1, true); },
        [this] { portAllocationActions_.changeCloudConnectionType(0, 1, static_cast<CloudConnectionType::Type>(5)); },
    };
    // Each edit is made twice, because apply and clear both use up the pending state and each has
    // to be seen ending it. The flag drops as soon as the action is called, without an answer from
    // the gateway.
    for (const auto& edit : edits) {
        edit();
        EXPECT_TRUE(setup()->hasPortAllocationChanges());
        portAllocationActions_.applyPortAllocationChanges();
        EXPECT_FALSE(setup()->hasPortAllocationChanges());
        edit();
        portAllocationActions_.clearPortAllocationChanges();
        EXPECT_FALSE(setup()->hasPortAllocationChanges());
    }
    // A port the table does not hold changes nothing.
    portAllocationActions_.changeReserve(0, 99, true);
    EXPECT_FALSE(setup()->hasPortAllocationChanges());
}

TEST_F(ConfigurationTest, PortAllocationAnswersAndApplyAskForTheTableAgain) {
    link();
    portAllocationTable(R"({"frames": [{"frameIndex": 0, "portCount": 1, "portAllocationTable": [
        {"portIndex": 0, "connection": 5, "allocationIndex": 0}]}]})");
    answer<Client::PortAllocationChangeResponseAction>(R"({"messageType": 89, "result": 3, "frameMapping": {
        "frames": [{"frameIndex": 0, "portAllocationTable": [{"portIndex": 0, "warning": 4}]}]}})");
    // Code 4 is a blocking warning, like the 7 used for the frame mapping.
    EXPECT_TRUE(row(1)->hasBlockingWarning());
    // The change answer holds only the warnings, so the handler asks for the full table by itself,
    // without any action from the user.
    EXPECT_EQ(sentOne()["messageType"].asInt(), kPortAllocationRequest);
    portAllocationActions_.applyPortAllocationChanges();
    std::vector<Json::Value> requests = sent();
    // The order of the two requests counts: the table has to be asked for after the apply, or the
    // gateway would answer with the state from before it. Clearing follows the same pattern.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["type"].asInt(), 12);
    EXPECT_EQ(requests[1]["messageType"].asInt(), kPortAllocationRequest);
    portAllocationActions_.clearPortAllocationChanges();
    requests = sent();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["type"].asInt(), 13);
    EXPECT_EQ(requests[1]["messageType"].asInt(), kPortAllocationRequest);
}

} // namespace
} // namespace tavro_desktopclient::testing
