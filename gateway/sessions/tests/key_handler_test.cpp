// Ports, keypanels, setup pages and keys of a simulated intercom: reads with
// their range checks and subscriptions, port and key changes with preview,
// apply and clear, live key activity, and the keypanel firmware view.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "api/change_messages.h"
#include "api/data_timeouts.h"
#include "api/firmware_messages.h"
#include "api/key_messages.h"
#include "api/keypanel_messages.h"
#include "api/port_messages.h"
#include "gateway/clients/mock_virtual_intercom_client.h"
#include "gateway/clients/virtual_intercom_address.h"
#include "gateway/comm/port_changes.h"
#include "gateway/comm/tests/log_capture.h"
#include "gateway/model/port.h"
#include "gateway/sessions/tests/session_fixture.h"

namespace ArdoVizedo {
namespace {

namespace Data = QuenbyMessages::Data;
using QuenbyMessages::ChangeRequest;
using QuenbyMessages::ChangeResponse;

// The common part of the port, keypanel and page messages. It stops before the plural s, so it
// matches both "valid range" and "valid ranges".
constexpr const char* kRangeError = "exceeds valid range";

// A simulated intercom that keeps the records it is handed, in order.
class RecordingSimulation : public MockVirtualIntercomClient {
public:
    // The parse result is dereferenced unchecked, so the text has to be an address that
    // ParseVirtualIntercomAddress accepts.
    RecordingSimulation() : MockVirtualIntercomClient(*ParseVirtualIntercomAddress("mockdata-brask")) {}
    // Takes ownership and does not pass the record on to the base class, so the simulation never
    // acts on what is sent here.
    void SendMessage(std::unique_ptr<ArdoComm::Change> change) override { sent.push_back(std::move(change)); }

    // "port 3", "keypanels 3", "activity 3/1/5 listen on", in the order handed over.
    std::vector<std::string> Describe() const {
        std::vector<std::string> lines;
        // Records of other types give no line. A test that wants to show that nothing at all was
        // sent therefore looks at sent itself.
        for (const auto& record : sent) {
            if (const auto* port = dynamic_cast<const ArdoComm::PortChange*>(record.get())) {
                lines.push_back("port " + std::to_string(port->portIndex()));
            } else if (const auto* panels = dynamic_cast<const ArdoComm::KeypanelChange*>(record.get())) {
                std::string line = "keypanels";
                // The map's key is the port index: a setup page changed on port 7 is listed as
                // "keypanels 7".
                for (const auto& [index, list] : panels->keypanels()) line += " " + std::to_string(index);
                lines.push_back(line);
            } else if (const auto* key = dynamic_cast<const ArdoComm::KeyActivityChange*>(record.get())) {
                lines.push_back("activity " + std::to_string(key->portIndex()) + "/" +
                                std::to_string(key->keyPanelIndex()) + "/" + std::to_string(key->keyIndex()) +
                                (key->direction() != 0 ? " listen" : " talk") + (key->active() ? " on" : " off"));
            }
        }
        return lines;
    }

    std::vector<std::unique_ptr<ArdoComm::Change>> sent;
};

// A session connected to the recording simulation. The constructor shortens the waits, attaches
// and starts the client and then creates the session's configuration, on which pending() and the
// size helpers depend.
struct SimulatedSession {
    SimulatedSession() {
        // A "second" of the wait control lasts one millisecond here, so a read that has to wait
        // does not hold up the tests. It is set before Start so that it holds from the first wait
        // on.
        simulation->GetIntercomConfiguration().waitControl()->setSecondLength(std::chrono::milliseconds(1));
        session->SetClient(simulation);
        simulation->Start();
        session->CreateClientConfig();
    }

    KeyHandler& handler() { return session->GetKeyHandler(); }
    // Dereferences the session's configuration, so it is usable only once the constructor has run
    // CreateClientConfig.
    Model::IntercomConfiguration& pending() { return *session->GetClientConfig(); }
    // The sizes come from the configuration, so the range tests follow the simulated intercom and
    // hold no fixed numbers of their own.
    int ports() { return pending().portCount(); }
    int keypanels() { return pending().configurationOptions().keypanels(); }
    int pages() { return pending().configurationOptions().pages(); }
    int keys() { return pending().configurationOptions().keys(); }
    // Counts rather than searches, because the session's list can hold the same port view more
    // than once.
    int portSubscriptions(int port) {
        const auto& all = session->GetSubscriptions();
        return static_cast<int>(std::count(
            all.begin(), all.end(), ArdoComm::Subscription(ArdoComm::View::Port, static_cast<std::uint16_t>(port))));
    }
    // Runs an apply or a clear by its number. In these tests 0 applies all changes, 2 applies the
    // resources named and 3 clears the resources named.
    std::unique_ptr<ChangeResponse> Change(int type, std::vector<Data::ResourceAddress> resources = {}) {
        ChangeRequest request(type);
        request.SetResource(resources);
        return session->GetChangeHandler().ProcessChangeRequest(request);
    }

    std::shared_ptr<RecordingSimulation> simulation = std::make_shared<RecordingSimulation>();
    std::shared_ptr<QuenbyClient> session = std::make_shared<QuenbyClient>(ConnectionHandle(), Model::TaskPoster{});
};

// Starts from a port that has only its index, so the request holds just what fill sets.
QuenbyMessages::PortChangeRequest PortChange(int port, const std::function<void(Data::Port&)>& fill) {
    Data::Port data(port);
    fill(data);
    QuenbyMessages::PortChangeRequest request;
    request.SetPort(data);
    return request;
}

// A keypanel entry that changes nothing but the setup page shown.
Data::KeyPanelInfo SetupPage(int keypanel, int page) {
    Data::KeyPanelInfo info(keypanel);
    info.SetSetupPageIndex(page);
    return info;
}

// Tells two states apart: 0 is an entry for the port with nothing pending, -1 is no entry at all.
// A clear gives the first, an apply the second.
int PortCount(const QuenbyMessages::Interface::IHasChangeStatistics& response, int port) {
    const auto* entry = response.GetChangeStatistics().FindResourceChange(0, port);
    return entry != nullptr ? entry->GetPendingChangeCount() : -1;
}

// Runs reads of three kinds through one session. Accepted reads use the last valid index, refused
// ones the count itself or a number that narrowing would turn into a valid index.
TEST(KeyHandlerTest, ReadsAnswerUpToTheLastIndexAndLogWhatLiesBeyond) {
    SimulatedSession fixture;
    CommTest::LogCapture log("Ardo.Vizedo");
    const int lastPort = fixture.ports() - 1;
    struct Case {
        const char* kind;
        int port;
        int item;
        bool answered;
    };
    // Port 65536 would become port 0 in 16 bits, and keypanel 257 would become keypanel 1 in 8
    // bits. The item is not used for port reads. Valid reads go to the last port and refused ones
    // name other ports, which the subscription counts below rely on.
    const Case cases[] = {
        {"port", lastPort, 0, true},
        {"port", fixture.ports(), 0, false},
        {"port", 65536, 0, false},
        {"port", -1, 0, false},
        {"keypanel", lastPort, fixture.keypanels() - 1, true},
        {"keypanel", 0, fixture.keypanels(), false},
        {"keypanel", 0, 257, false},
        {"keypanel", fixture.ports(), 0, false},
        {"page", lastPort, fixture.pages() - 1, true},
        {"page", 0, fixture.pages(), false},
        {"page", 0, -1, false},
        {"page", 65536, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.port) + "/" + std::to_string(c.item));
        // The log runs on through all cases, so each one is measured against the count before it.
        const std::size_t errorsBefore = log.count(kRangeError);
        bool answered = false;
        if (std::string(c.kind) == "port") {
            QuenbyMessages::PortRequest request(c.port);
            request.SetRequestId(41);
            const auto response = fixture.handler().ProcessPortRequest(request);
            answered = response != nullptr;
            if (answered) {
                EXPECT_EQ(response->GetResponseId(), 41);
                EXPECT_EQ(response->GetPort().GetPortIndex(), c.port);
                EXPECT_EQ(response->GetPort().GetPageCount(), std::optional(fixture.pages()));
                EXPECT_EQ(response->GetPendingPortChangeCount(), 0);
            }
        } else if (std::string(c.kind) == "keypanel") {
            QuenbyMessages::KeyPanelRequest request(c.port, c.item);
            request.SetRequestId(42);
            const auto response = fixture.handler().ProcessKeyPanelRequest(request);
            answered = response != nullptr;
            if (answered) {
                EXPECT_EQ(response->GetResponseId(), 42);
                EXPECT_EQ(response->GetKeyPanel().GetKeyPanelIndex(), c.item);
            }
        } else {
            QuenbyMessages::SetupPageRequest request(c.port, c.item);
            request.SetRequestId(43);
            const auto response = fixture.handler().ProcessSetupPageRequest(request);
            answered = response != nullptr;
            if (answered) {
                EXPECT_EQ(response->GetResponseId(), 43);
                EXPECT_EQ(response->GetSetupPageIndex(), c.item);
                EXPECT_EQ(static_cast<int>(response->GetKeys().size()), fixture.keys());
            }
        }
        EXPECT_EQ(answered, c.answered);
        // Exactly one range message for a refused read and none for an answered one.
        EXPECT_EQ(log.count(kRangeError), errorsBefore + (c.answered ? 0 : 1));
    }
    // The port request subscribes every time; the keypanel and page requests once.
    EXPECT_EQ(fixture.portSubscriptions(lastPort), 1);
    // Port 0 was named only in refused requests, and those do not subscribe.
    EXPECT_EQ(fixture.portSubscriptions(0), 0);
    QuenbyMessages::PortRequest again(lastPort);
    fixture.handler().ProcessPortRequest(again);
    fixture.handler().ProcessSetupPageRequest(QuenbyMessages::SetupPageRequest(lastPort, 0));
    // The second port request added one. The page request after it found the port subscribed and
    // added none.
    EXPECT_EQ(fixture.portSubscriptions(lastPort), 2);
    // The message shows the number as it was asked for, not a narrowed one.
    EXPECT_EQ(log.count("  Error: Port request for Port[65536] exceeds valid range. Ignoring request..."), 1u);
    EXPECT_EQ(log.count("  Error: Keypanel request for Port[0] + Keypanel[257] exceeds valid ranges. "
                        "Ignoring request..."),
              1u);
    EXPECT_EQ(log.count("  Error: Page request for Port[0] + Page[-1] exceeds valid ranges. "
                        "Ignoring request..."),
              1u);
}

// Follows one change from request to apply: keypanel 1 of port 7 is set to page 2, counted as
// pending, sent and then gone.
TEST(KeyHandlerTest, APortChangeIsPendingUntilItsApply) {
    SimulatedSession fixture;
    const auto response = fixture.handler().ProcessPortChange(
        PortChange(7, [](Data::Port& port) { port.SetKeyPanelInfo({SetupPage(1, 2)}); }));
    ASSERT_EQ(response->GetResult(), 1);
    ASSERT_EQ(response->GetPort().GetKeyPanelInfo().size(), 1u);
    EXPECT_EQ(response->GetPort().GetKeyPanelInfo()[0].GetSetupPageIndex(), QuenbyMessages::HeldOptional<int>(2, -1));
    EXPECT_GT(PortCount(*response, 7), 0);
    EXPECT_GT(response->GetPendingChangeCount(), 0);
    // The handler's own count and the statistics in the answer have to agree.
    EXPECT_EQ(fixture.handler().CountPendingPortChanges(7).second, PortCount(*response, 7));

    // A resource-specific apply naming port 7 and party line 7: only port 7
    // goes, and keypanel settings alone make no port record.
    const auto applied = fixture.Change(2, {{0, 0, 7}, {0, 1, 7}});
    EXPECT_EQ(fixture.simulation->Describe(), std::vector<std::string>{"keypanels 7"});
    // After the apply the port has dropped out of the statistics, not merely gone to 0.
    EXPECT_EQ(PortCount(*applied, 7), -1);
    EXPECT_EQ(fixture.handler().CountPendingPortChanges(7).second, 0);
    // Applying also ends the history: the change can no longer be undone.
    EXPECT_FALSE(fixture.session->GetChangeHandler().Undo()->GetUndoAvailable());
}

TEST(KeyHandlerTest, AClearDropsThePortsItNamesAndAnnouncesThem) {
    SimulatedSession fixture;
    // Two ports get the same change, so that clearing port 5 can be shown to leave port 3 pending.
    for (int port : {3, 5}) {
        fixture.handler().ProcessPortChange(
            PortChange(port, [](Data::Port& data) { data.SetKeyPanelInfo({SetupPage(0, 3)}); }));
    }
    int announced = 0;
    // Subscribed only after the changes were made, so what it counts comes from the clear. The
    // token is kept in a variable for the length of the test.
    auto token = fixture.session->GetPortChangedEvent().Subscribe(
        [&](QuenbyClient&, const Model::PortChangedEventParameters*) { ++announced; });
    const auto cleared = fixture.Change(3, {{0, 0, 5}});
    // A cleared port keeps its entry with count 0, which lets a client see that its changes are
    // gone.
    EXPECT_EQ(PortCount(*cleared, 5), 0);
    EXPECT_EQ(fixture.handler().CountPendingPortChanges(5).second, 0);
    EXPECT_GT(fixture.handler().CountPendingPortChanges(3).second, 0);
    EXPECT_GT(announced, 0);
    // A clear is local to the session and sends nothing to the intercom.
    EXPECT_TRUE(fixture.simulation->sent.empty());

    fixture.Change(0);
    // Port 5 is missing from the apply of everything, so its change was really dropped and not
    // just hidden from the counts.
    EXPECT_EQ(fixture.simulation->Describe(), std::vector<std::string>{"keypanels 3"});
}

TEST(KeyHandlerTest, APortChangeOutsideItsRangesChangesNothing) {
    SimulatedSession fixture;
    const int ports = fixture.ports();
    const int partyLines = fixture.pending().partyLineCount();
    struct Case {
        const char* name;
        int port;
        std::function<void(Data::Port&)> fill;
    };
    // The first three rows fill nothing in, so the port index alone is the reason to refuse. The
    // others use port 0 and break one limit each: a gain above 255, a list one longer than the
    // number of ports or party lines, and a keypanel index that would narrow to 1.
    const Case cases[] = {
        {"port index equal to the count", ports, [](Data::Port&) {}},
        {"port index 65536", 65536, [](Data::Port&) {}},
        {"port index -1", -1, [](Data::Port&) {}},
        {"gain 256", 0,
         [](Data::Port& p) {
             // The first gain is valid, so the list has to be checked to its end before any of it
             // is stored.
             p.SetCrossPointGains({0, 256});
         }},
        {"more cross-point gains than ports", 0,
         [&](Data::Port& p) { p.SetCrossPointGains(std::vector<int>(ports + 1)); }},
        {"more party-line gains than party lines", 0,
         [&](Data::Port& p) { p.SetPartyLineGains(std::vector<int>(partyLines + 1)); }},
        {"keypanel 257", 0, [](Data::Port& p) { p.SetKeyPanelInfo({SetupPage(257, 0)}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = fixture.handler().ProcessPortChange(PortChange(c.port, c.fill));
        EXPECT_EQ(response->GetResult(), 2);
        // The answer repeats the index as asked, even 65536 or -1, so the client can match it to
        // its request.
        EXPECT_EQ(response->GetPort().GetPortIndex(), c.port);
        // All rows share one session, so a change that slipped through in any row would also show
        // up in the later ones.
        EXPECT_EQ(response->GetPendingChangeCount(), 0);
    }
    // A setup page beyond the last a keypanel can show: refused by the model.
    const auto refused = fixture.handler().ProcessPortChange(
        PortChange(0, [](Data::Port& p) { p.SetKeyPanelInfo({SetupPage(0, 16)}); }));
    // Result 2 comes from the range checks, 3 from the model. Page 16 gets past the first and
    // fails at the second.
    EXPECT_EQ(refused->GetResult(), 3);
    // Nothing was set, so the answer lists no keypanel.
    EXPECT_TRUE(refused->GetPort().GetKeyPanelInfo().empty());
    // Neither kind of refusal leaves an undo step.
    EXPECT_FALSE(fixture.session->GetChangeHandler().Undo()->GetUndoAvailable());
}

// A key change with a label made from the key index, such as "K3", and the talk assignments given.
// Without any, an empty list is still set.
Data::KeyChange KeyOn(int port, int page, int key, std::vector<Data::KeyAssignment> talk = {}) {
    Data::Key data(key);
    data.SetLabel("K" + std::to_string(key));
    data.SetTxAssignments(talk);
    return Data::KeyChange(port, page, data);
}

TEST(KeyHandlerTest, KeyChangesAreCheckedThenPendingUntilThePortIsApplied) {
    SimulatedSession fixture;
    // The first change is valid and the second names the page equal to the page count, so the pair
    // shows that one bad change refuses the whole list.
    QuenbyMessages::KeyChangeRequest outside({KeyOn(2, 0, 1), KeyOn(2, fixture.pages(), 1)});
    const auto refused = fixture.handler().ProcessKeyChange(outside);
    EXPECT_EQ(refused->GetResult(), 1);
    // Both changes come back, the valid one as well.
    EXPECT_EQ(refused->GetKeyChanges().size(), 2u);
    EXPECT_EQ(refused->GetPendingChangeCount(), 0);
    // Port 2 has no changed page, so the valid first change was not stored before the second was
    // refused.
    EXPECT_TRUE(fixture.pending().port(2)->pageChangeModels().empty());
    // One index outside per change: port 65536, page 257, the key equal to the key count and port
    // -1.
    for (const auto& change : {KeyOn(65536, 0, 0), KeyOn(0, 257, 0), KeyOn(0, 0, fixture.keys()), KeyOn(-1, 0, 0)}) {
        EXPECT_EQ(fixture.handler().ProcessKeyChange(QuenbyMessages::KeyChangeRequest({change}))->GetResult(), 1);
    }

    // An empty list has nothing to refuse, so it counts as accepted.
    const auto empty = fixture.handler().ProcessKeyChange(QuenbyMessages::KeyChangeRequest());
    EXPECT_EQ(empty->GetResult(), 0);
    EXPECT_EQ(empty->GetWarning(), 0);

    const auto accepted = fixture.handler().ProcessKeyChange(QuenbyMessages::KeyChangeRequest({KeyOn(2, 1, 3)}));
    ASSERT_EQ(accepted->GetResult(), 0);
    ASSERT_EQ(accepted->GetKeyChanges().size(), 1u);
    EXPECT_GT(accepted->GetPendingChangeCount(), 0);
    EXPECT_GT(accepted->GetKeyChanges()[0].GetPendingPageChangeCount().value_or(0), 0);
    // The count reported with the key covers its whole port, and is the same one the handler gives
    // for port 2.
    EXPECT_EQ(accepted->GetKeyChanges()[0].GetPendingPortChangeCount(),
              std::optional(fixture.handler().CountPendingPortChanges(2).second));

    fixture.Change(2, {{0, 0, 2}});
    // A key change travels in a port record, unlike the setup page of a keypanel, which goes in a
    // keypanel record.
    ASSERT_EQ(fixture.simulation->Describe(), std::vector<std::string>{"port 2"});
    const auto* record = dynamic_cast<const ArdoComm::PortChange*>(fixture.simulation->sent[0].get());
    // Only the changed page is sent, not every page of the port.
    ASSERT_EQ(record->pages().size(), 1u);
    EXPECT_EQ(record->pages()[0].pageIndex(), 1u);
}

TEST(KeyHandlerTest, AnAssignmentOutsideItsFieldsIsRefused) {
    SimulatedSession fixture;
    // Port, page and key are all valid here. The last number of the talk assignment, 65536, is one
    // more than 16 bits can hold and is what gets the change refused.
    const auto response = fixture.handler().ProcessKeyChange(
        QuenbyMessages::KeyChangeRequest({KeyOn(0, 0, 1, {Data::KeyAssignment(0, 0, 0, 65536)})}));
    EXPECT_EQ(response->GetResult(), 1);
    // The label in the same change was not stored either.
    EXPECT_TRUE(fixture.pending().port(0)->pageChangeModels().empty());
}

// Live key presses skip the pending state: they are sent without an apply and are never part of
// the history.
TEST(KeyHandlerTest, KeyActivityGoesToTheIntercomAtOnce) {
    SimulatedSession fixture;
    CommTest::LogCapture log("Ardo.Vizedo");
    const int lastKey = fixture.keys() - 1;
    // Direction 2 (none given) switches the listen side, as 1 does.
    for (const auto& [direction, active] : {std::pair{0, true}, std::pair{1, false}, std::pair{2, true}}) {
        // Uses the last keypanel and the last key, the upper ends of what is accepted.
        QuenbyMessages::KeyActivityChangeRequest request(1, fixture.keypanels() - 1, lastKey, direction, active);
        EXPECT_NE(fixture.handler().ProcessKeyActivityChange(request), nullptr);
    }
    const std::string panel = "activity 1/" + std::to_string(fixture.keypanels() - 1) + "/" + std::to_string(lastKey);
    // Three records in the order of the requests, although no change request was made in between.
    EXPECT_EQ(fixture.simulation->Describe(),
              (std::vector<std::string>{panel + " talk on", panel + " listen off", panel + " listen on"}));

    // Each row has one index outside: the keypanel count, the port count, port 65536, the key
    // count and keypanel -1.
    const QuenbyMessages::KeyActivityChangeRequest outside[] = {
        {1, fixture.keypanels(), 0, 0, true},
        {fixture.ports(), 0, 0, 0, true},
        {65536, 0, 0, 0, true},
        {0, 0, fixture.keys(), 0, true},
        {0, -1, 0, 0, true},
    };
    for (const auto& request : outside) EXPECT_EQ(fixture.handler().ProcessKeyActivityChange(request), nullptr);
    EXPECT_EQ(log.count("Error: KeyActivityChangeRequest exceeds valid ranges. Ignoring request..."),
              std::size(outside));
    // Still the three records from the accepted requests above.
    EXPECT_EQ(fixture.simulation->sent.size(), 3u);
    EXPECT_FALSE(fixture.session->GetChangeHandler().Undo()->GetUndoAvailable());
}

TEST(KeyHandlerTest, KeyActivityOnASetupFileIsAnsweredAndSendsNothing) {
    Testing::SessionFixture fixture;
    QuenbyMessages::KeyActivityChangeRequest request(0, 0, 0, 1, true);
    // The request is in range, so it gets its answer even though a file has no intercom to switch
    // the key on.
    EXPECT_NE(fixture.session->GetKeyHandler().ProcessKeyActivityChange(request), nullptr);
    EXPECT_TRUE(fixture.client->sent.empty());
}

TEST(KeyHandlerTest, WithoutAConfigurationNothingIsAnswered) {
    auto session = std::make_shared<QuenbyClient>(ConnectionHandle(), Model::TaskPoster{});
    KeyHandler& handler = session->GetKeyHandler();
    EXPECT_EQ(handler.ProcessPortRequest(QuenbyMessages::PortRequest(0)), nullptr);
    // What a missing configuration looks like depends on the request. Reads and key activity give
    // null. A port change answers 0, since 1 is its success, and a key change answers 13, since 0
    // is its success.
    EXPECT_EQ(handler.ProcessPortChange(PortChange(0, [](Data::Port&) {}))->GetResult(), 0);
    EXPECT_EQ(handler.ProcessKeyChange(QuenbyMessages::KeyChangeRequest())->GetResult(), 13);
    EXPECT_EQ(handler.ProcessKeyActivityChange(QuenbyMessages::KeyActivityChangeRequest(0, 0, 0, 0, true)), nullptr);
    // Without a configuration there is no key count, so even index 0 is not valid.
    EXPECT_FALSE(handler.IsValidKeyIndex(0));
    EXPECT_EQ(session->GetPortStatusHandler().ProcessKeyPanelFirmwareRequest(), nullptr);
}

// While the intercom's data is being fetched again, a read that runs out of
// time says so once and publishes the time-out error.
TEST(KeyHandlerTest, DataThatDoesNotComeIsReportedOnce) {
    Testing::SessionFixture fixture;
    // Marks the data as no longer held, so the reads below wait for it and run out of time.
    fixture.client->GetIntercomConfiguration().invalidateAll();
    CommTest::LogCapture log("Ardo.Vizedo");
    EXPECT_EQ(fixture.session->GetKeyHandler().ProcessPortRequest(QuenbyMessages::PortRequest(1)), nullptr);
    EXPECT_EQ(fixture.session->GetPortStatusHandler().ProcessKeyPanelFirmwareRequest(), nullptr);
    // One error for each of the two reads.
    EXPECT_EQ(fixture.TimeoutErrors(), 2);
    EXPECT_EQ(log.count("  Error: Port data not yet populated..."), 1u);
    EXPECT_EQ(log.count("  Error: Port Status Models not yet populated..."), 1u);
}

// The reads a desktop waits for on an intercom that reported its structure
// (two frames, of which the second never reports itself) but whose ports'
// data never comes. Once connected, each is answered with its own failure,
// tied to the read (its request id and what it named), and no time-out
// error; while the intercom's configuration is being fetched again, with
// the time-out error alone, as while connecting.
TEST(LateReadsTest, OnceConnectedEachReadIsAnsweredWithItsFailureBeforeWithTheTimeOut) {
    using QuenbyMessages::IsDataTimeout;
    // One read tried in both states: answer performs it, and the two texts are the log lines
    // expected when connected and when not.
    struct Case {
        const char* read;
        // Whether an answer went and what it was: a failure of the read asked.
        std::function<std::optional<bool>(QuenbyClient&)> answer;
        const char* timedOut;     // logged once connected
        const char* notPopulated; // logged with the time-out error before
    };
    // Takes the request by value, so a temporary can be given an id and passed on within one
    // expression.
    const auto asked = [](auto request, int requestId) {
        request.SetRequestId(requestId);
        return request;
    };
    // Gives three outcomes: no value when nothing was answered, true when the answer is marked as
    // a data time-out and belongs to the request, false for any other answer. False matches
    // neither state, so a wrong answer fails the test in both.
    const auto failed = [](const auto& answer, auto&& tied) -> std::optional<bool> {
        if (!answer) return std::nullopt;
        return IsDataTimeout(*answer) && tied(*answer);
    };
    const Case cases[] = {
        {"port",
         [&](QuenbyClient& session) {
             return failed(session.GetKeyHandler().ProcessPortRequest(asked(QuenbyMessages::PortRequest(1), 7)),
                           [](const auto& a) { return a.GetResponseId() == 7 && a.GetPort().GetPortIndex() == 1; });
         },
         "  Error: Port[1] data timeout.", "  Error: Port data not yet populated..."},
        {"keypanel",
         [&](QuenbyClient& session) {
             return failed(
                 session.GetKeyHandler().ProcessKeyPanelRequest(asked(QuenbyMessages::KeyPanelRequest(1, 2), 8)),
                 [](const auto& a) {
                     // Port, keypanel and id are three different numbers, 1, 2 and 8, so mixed-up
                     // fields would be noticed.
                     return a.GetResponseId() == 8 && a.GetKeyPanel().GetPortIndex() == 1 &&
                            a.GetKeyPanel().GetKeyPanelIndex() == 2;
                 });
         },
         "  Error: Port[1] + Keypanel[2] data timeout.", "  Error: Keypanel data not yet populated..."},
        {"firmware",
         [&](QuenbyClient& session) {
             // This request has no id and names no port, so the time-out mark is all there is to
             // check.
             return failed(session.GetPortStatusHandler().ProcessKeyPanelFirmwareRequest(),
                           [](const auto&) { return true; });
         },
         "  Error: Port Status Models data timeout.", "  Error: Port Status Models not yet populated..."},
        {"port allocation",
         [&](QuenbyClient& session) {
             // The one read that logs the same text in both states; only the answer and the error
             // count tell them apart.
             return failed(session.GetPortAllocationHandler().ProcessPortAllocationRequest(),
                           [](const auto&) { return true; });
         },
         "  Error: Frame PAT data timeout.", "  Error: Frame PAT data timeout."},
    };
    auto twoFrames = Testing::SmallIntercom();
    // Changed before any session is built from the set. With a second frame that never reports,
    // the port allocation read has something to wait for.
    twoFrames.configuration.frameTable.frameCount = 2;
    for (const Case& c : cases) {
        for (const bool connected : {true, false}) {
            const std::string what = std::string(c.read) + (connected ? " connected" : " before");
            // Every read in every state gets its own session, so that a time-out of one cannot
            // shorten or silence the next.
            Testing::SessionFixture silent(Testing::Loaded::FromFirstReports, twoFrames);
            // Puts the session back into the state of still fetching its configuration, which
            // decides between an answer and an error.
            if (!connected) silent.client->GetIntercomConfiguration().invalidateAll();
            // Starts after the session is set up, so only messages of the read itself are counted.
            CommTest::LogCapture log("Ardo.Vizedo");
            EXPECT_EQ(c.answer(*silent.session), connected ? std::optional(true) : std::nullopt) << what;
            // The two ways to report exclude each other: a failure answer comes without the error
            // event, and the error event without an answer.
            EXPECT_EQ(silent.TimeoutErrors(), connected ? 0 : 1) << what;
            EXPECT_EQ(log.count(connected ? c.timedOut : c.notPopulated), 1u) << what;
        }
    }
}

// Builds the answer straight from status records, without a session, so fields can be left out at
// will.
TEST(PortStatusHandlerTest, EachPortReportsWhatItsStatusHolds) {
    Model::PortStatusRecord bare;
    bare.portIndex = 4;
    Model::PortStatusRecord full;
    full.portIndex = 9;
    full.online = true;
    full.keypanelType = 999; // no such type: the table's "Unknown" row names it
    full.firmwareVersion = std::string("3.1");
    const auto response = PortStatusHandler::MakeKeyPanelFirmwareResponse({bare, full});
    ASSERT_EQ(response->GetPorts().size(), 2u);
    // Equal to a port with nothing but its index: fields the record lacks stay unset, and no
    // keypanel entry is made up for them.
    EXPECT_EQ(response->GetPorts()[0], Data::Port(4));
    const Data::Port& port = response->GetPorts()[1];
    EXPECT_EQ(port.GetOnline(), std::optional(true));
    EXPECT_EQ(port.GetFirmwareVersion(), std::optional<std::string>("3.1"));
    ASSERT_EQ(port.GetKeyPanelInfo().size(), 1u);
    // The detected type is reported under keypanel 0.
    EXPECT_EQ(port.GetKeyPanelInfo()[0].GetKeypanelIndex(), 0);
    // The number is passed on as received, 999, even though its text is only "Unknown".
    EXPECT_EQ(port.GetKeyPanelInfo()[0].GetDetectedKeypanelType(), std::optional(999));
    EXPECT_EQ(port.GetKeyPanelInfo()[0].GetDetectedKeypanelTypeText(), std::optional<std::string>("Unknown"));
}

TEST(PortStatusHandlerTest, TheFirmwareRequestSubscribesItsView) {
    SimulatedSession fixture;
    // The answer does not matter here, only the subscription that the request leaves behind.
    fixture.session->GetPortStatusHandler().ProcessKeyPanelFirmwareRequest();
    const auto& subscriptions = fixture.session->GetSubscriptions();
    // This view is subscribed with index 0 for all ports together, not once per port.
    EXPECT_NE(std::find(subscriptions.begin(), subscriptions.end(),
                        ArdoComm::Subscription(ArdoComm::View::KeypanelVersions, 0)),
              subscriptions.end());
}

} // namespace
} // namespace ArdoVizedo
