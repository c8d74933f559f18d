#include "gateway/service/gateway_core.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <sstream>
#include <thread>

#include "api/file_messages.h"
#include "api/message_types.h"
#include "api/names.h"
#include "api/query_messages.h"
#include "api/session_messages.h"
#include "gateway/clients/intercom_client.h"
#include "gateway/service/event_loop.h"
#include "gateway/service/tests/core_fixture.h"
#include "gateway/service/tests/log_capture.h"
#include "gateway/sessions/quenby_client.h"
#include "testing/frame-emulator/frame_emulator.h"
#include "testing/support/temporary_folder.h"
#include "testing/ws-client/ws_test_client.h"

namespace {

using namespace ServiceTest;

TEST(EventLoop, RunsPostedTasksInOrderAndSurvivesAFailingOne) {
    EventLoop loop;
    std::vector<int> ran; // the loop's thread only, read after join
    std::vector<std::string> failures;
    loop.Post([&] {
        ran.push_back(1);
        loop.Post([&] { ran.push_back(4); }); // queued behind, never inline
        ran.push_back(2);
    });
    loop.Post([] { throw std::runtime_error("broken"); });
    loop.Post([&] { ran.push_back(3); });
    loop.Post([&] {
        loop.Post([&] {
            loop.Post([&] { ran.push_back(6); }); // queued when the loop stops: never runs
            loop.Stop([&] { ran.push_back(99); });
        });
    });
    loop.Post([&] { ran.push_back(5); });
    std::thread thread([&] { loop.Run([&](const std::string& what) { failures.push_back(what); }); });
    thread.join();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 5, 4, 99}));
    EXPECT_EQ(failures, std::vector<std::string>{"broken"});

    loop.Post([&] { ran.push_back(7); }); // dropped after Stop
    loop.Restart();
    loop.Post([&] { loop.Stop(); });
    loop.Run({});
    EXPECT_EQ(ran.back(), 99);
}

// Each lane keeps its own order; the lanes take turns, one task each, the
// shared lane among them, so a long queue in one lane delays no other; a
// held lane waits and then goes on where it stopped.
TEST(EventLoop, LanesTakeTurnsAndAHeldLaneWaits) {
    EventLoop loop;
    const auto first = std::make_shared<int>(1);
    const auto second = std::make_shared<int>(2);
    std::vector<std::string> ran; // the loop's thread only, read after join
    for (int i = 0; i < 3; ++i) loop.Post(first, [&ran, i] { ran.push_back("a" + std::to_string(i)); });
    loop.Post(second, [&] {
        ran.push_back("b0");
        loop.Hold(second);
        loop.Hold(second); // holding twice is holding once
    });
    loop.Post(second, [&] { ran.push_back("b1"); });
    loop.Post(second, [&] { loop.Stop(); });
    loop.Post([&] { ran.push_back("s0"); });
    loop.Post(first, [&] {
        ran.push_back("a3");
        loop.Release(second);
    });
    std::thread thread([&] { loop.Run({}); });
    thread.join();
    EXPECT_EQ(ran, (std::vector<std::string>{"a0", "b0", "s0", "a1", "a2", "a3", "b1"}));
}

// Ending a lane drops what waits in it, on the loop's thread, before its
// last task; the running task, a held lane's hold and the other lanes stay.
TEST(EventLoop, AnEndedLaneDropsItsWaitingTasksBeforeItsLast) {
    EventLoop loop;
    const auto lane = std::make_shared<int>(1);
    const auto other = std::make_shared<int>(2);
    std::vector<std::string> ran; // the loop's thread only, read after join
    // Tells on which thread its task went.
    struct Dropped {
        Dropped(std::vector<std::string>& ran, const EventLoop& loop) : ran(ran), loop(loop) {}
        ~Dropped() { ran.push_back(loop.IsOnLoopThread() ? "dropped on the loop" : "dropped elsewhere"); }
        std::vector<std::string>& ran;
        const EventLoop& loop;
    };
    loop.Post(lane, [&] {
        ran.push_back("a0");
        loop.Hold(lane);
        loop.EndLane(lane, [&] {
            ran.push_back("last");
            loop.Stop();
        });
        loop.Post(other, [&] {
            ran.push_back("b1");
            loop.Release(lane);
        });
    });
    loop.Post(lane, [&, dropped = std::make_shared<Dropped>(ran, loop)] { ran.push_back("a1"); });
    loop.Post(other, [&] { ran.push_back("b0"); });
    std::thread thread([&] { loop.Run({}); });
    thread.join();
    EXPECT_EQ(ran, (std::vector<std::string>{"a0", "b0", "b1", "dropped on the loop", "last"}));
}

// A lane waits while any reason holds it: a request parked and answers its
// peer has not taken are two, each released on its own. Ending the lane lifts
// its flow hold (a connection that has gone has nothing to wait for) and
// takes no new one, so its last task runs.
TEST(EventLoop, ALaneWaitsWhileAnyReasonHoldsItAndItsEndLiftsTheFlowHold) {
    using Reason = EventLoop::HoldReason;
    EventLoop loop;
    const auto lane = std::make_shared<int>(1);
    const auto other = std::make_shared<int>(2);
    std::vector<std::string> ran; // the loop's thread only, read after join
    loop.Post(lane, [&] {
        ran.push_back("a0");
        loop.Hold(lane, Reason::Parked);
        loop.Hold(lane, Reason::Flow);
    });
    loop.Post(lane, [&] { ran.push_back("a1"); });
    loop.Post(other, [&] {
        ran.push_back("b0");
        loop.Release(lane, Reason::Parked); // still held for its flow
    });
    loop.Post(other, [&] {
        ran.push_back("b1");
        loop.Release(lane, Reason::Flow);
    });
    loop.Post(other, [&] { ran.push_back("b2"); });
    loop.Post(other, [&] {
        ran.push_back("b3");
        loop.Hold(lane, Reason::Flow);
        loop.EndLane(lane, [&] { ran.push_back("last"); });
        loop.Hold(lane, Reason::Flow); // too late: the lane is ending
    });
    loop.Post(other, [&] { ran.push_back("b4"); });
    loop.Post(other, [&] { loop.Stop(); });
    std::thread thread([&] { loop.Run({}); });
    thread.join();
    EXPECT_EQ(ran, (std::vector<std::string>{"a0", "b0", "b1", "b2", "a1", "b3", "b4", "last"}));
}

// A connection's flow gate is asked before each of its tasks: a lane that
// must wait is held, its tasks in order, until told its flow changed (from
// any thread), while the other lanes go on; the shared lane and an ending
// lane are never asked.
TEST(EventLoop, AFlowGateHoldsALaneBeforeItsNextTaskUntilItsFlowChanges) {
    EventLoop loop;
    const auto lane = std::make_shared<int>(1);
    const auto other = std::make_shared<int>(2);
    const auto ending = std::make_shared<int>(3);
    const auto same = [](const EventLoop::Lane& a, const EventLoop::Lane& b) {
        return !a.owner_before(b) && !b.owner_before(a);
    };
    std::vector<std::string> ran; // the loop's thread only, read after join
    bool blocked = false;         // the loop's thread only
    std::vector<const char*> wronglyAsked;
    loop.SetFlowGate([&](const EventLoop::Lane& asked) {
        if (same(asked, EventLoop::Lane())) wronglyAsked.push_back("the shared lane");
        if (same(asked, ending)) {
            wronglyAsked.push_back("an ending lane");
            return true;
        }
        return same(asked, lane) && blocked;
    });
    loop.Post(lane, [&] {
        ran.push_back("a0");
        blocked = true; // its answers passed their mark
    });
    loop.Post(lane, [&] { ran.push_back("a1"); });
    loop.Post(other, [&] { ran.push_back("b0"); });
    loop.Post(other, [&] {
        ran.push_back("b1");
        blocked = false;
        std::thread([&] { loop.FlowChanged(lane); }).join();
    });
    loop.Post(other, [&] {
        ran.push_back("b2");
        loop.EndLane(ending, [&] {
            ran.push_back("ending's last");
            loop.Stop();
        });
    });
    loop.Post([&] { ran.push_back("s0"); });
    std::thread thread([&] { loop.Run({}); });
    thread.join();
    EXPECT_EQ(ran, (std::vector<std::string>{"a0", "b0", "s0", "b1", "b2", "a1", "ending's last"}));
    EXPECT_TRUE(wronglyAsked.empty()) << wronglyAsked.front();
}

// Every other turn goes to the lane that weighs least (the first of them in
// turn when several do), the others to the lanes in turn: a light lane is
// served at once beside heavy ones, which still get half the turns.
TEST(EventLoop, EveryOtherTurnGoesToTheLightestLane) {
    EventLoop loop;
    const auto heavy = std::make_shared<int>(1);
    const auto alsoHeavy = std::make_shared<int>(2);
    const auto light = std::make_shared<int>(3);
    const auto weight = [](std::size_t bytes) { return std::make_shared<const std::atomic<std::size_t>>(bytes); };
    loop.Weigh(heavy, weight(100));
    loop.Weigh(alsoHeavy, weight(100));
    loop.Weigh(light, weight(1));
    std::vector<std::string> ran; // the loop's thread only, read after join
    for (int i = 0; i < 3; ++i) loop.Post(heavy, [&ran, i] { ran.push_back("a" + std::to_string(i)); });
    for (int i = 0; i < 2; ++i) loop.Post(alsoHeavy, [&ran, i] { ran.push_back("b" + std::to_string(i)); });
    loop.Post(alsoHeavy, [&] {
        ran.push_back("b2");
        loop.Stop();
    });
    for (int i = 0; i < 2; ++i) loop.Post(light, [&ran, i] { ran.push_back("c" + std::to_string(i)); });
    std::thread thread([&] { loop.Run({}); });
    thread.join();
    EXPECT_EQ(ran, (std::vector<std::string>{"c0", "a0", "c1", "b0", "a1", "b1", "a2", "b2"}));
}

// While the pace gate says so, the loop takes no task; told that its pace
// changed, it goes on.
TEST(EventLoop, WaitsWhileItsPaceGateSaysSo) {
    EventLoop loop;
    const auto lane = std::make_shared<int>(1);
    std::atomic<bool> paced{false};
    std::atomic<int> done{0};
    std::promise<void> pacedNow;
    loop.SetPaceGate([&] { return paced.load(); });
    loop.Post(lane, [&] {
        ++done;
        paced = true;
        pacedNow.set_value();
    });
    loop.Post(lane, [&] {
        ++done;
        loop.Stop();
    });
    std::thread thread([&] { loop.Run({}); });
    pacedNow.get_future().wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a task run now would be a fault
    EXPECT_EQ(done, 1);
    paced = false;
    loop.PaceChanged();
    thread.join();
    EXPECT_EQ(done, 2);
}

// The loop's thread is the one inside Run, while it runs; worker-only code
// may also run on any thread while no thread runs the loop (its owner then
// plays the worker, as a core does when it ends its sessions after its
// worker has ended).
TEST(EventLoop, KnowsWhichThreadRunsIt) {
    EventLoop loop;
    EXPECT_FALSE(loop.IsOnLoopThread());
    EXPECT_TRUE(loop.IsOnLoopThreadOrIdle()) << "before Run";

    std::promise<void> started;
    std::promise<void> checked;
    bool inTask = false; // the loop's thread only, read after join
    bool inLastTask = false;
    loop.Post([&] {
        inTask = loop.IsOnLoopThread() && loop.IsOnLoopThreadOrIdle();
        started.set_value();
        checked.get_future().wait();
        loop.Stop([&] { inLastTask = loop.IsOnLoopThread(); });
    });
    std::thread thread([&] { loop.Run({}); });
    started.get_future().wait();
    EXPECT_FALSE(loop.IsOnLoopThread());
    EXPECT_FALSE(loop.IsOnLoopThreadOrIdle()) << "another thread runs it";
    checked.set_value();
    thread.join();
    EXPECT_TRUE(inTask);
    EXPECT_TRUE(inLastTask);
    EXPECT_FALSE(loop.IsOnLoopThread());
    EXPECT_TRUE(loop.IsOnLoopThreadOrIdle()) << "after Run";
}

using GatewayCoreTest = ServiceTest::GatewayCoreFixture;

TEST_F(GatewayCoreTest, AnswersEndpointInformation) {
    auto client = Connect(StartCore());
    ASSERT_NE(client, nullptr);
    QuenbyMessages::TavroMessage request(ToInt(MessageType::RequestEndpointInformation));
    ASSERT_TRUE(client->Send(request));
    const auto answer = client->WaitFor<QuenbyMessages::EndpointInformationResponse>(
        ToInt(MessageType::EndpointInformationResponse), kBound);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetApplicationVersion(), "1.3.0");
    EXPECT_EQ(answer->GetQuenbyAPIVersion(), "0.86.14");

    const auto texts = log.Texts();
    for (const char* line : {"LOGGER INTIALIZED...", "READ CONFIGURATION FILE...", "STARTING SERVER...",
                             "APPLICATION VERSION: 1.3.0", "ArdoVizedo: Starting..."}) {
        EXPECT_TRUE(Contains(texts, line)) << line;
    }
    // Debug lines stay out at the information level.
    EXPECT_FALSE(Contains(texts, "Worker thread started!"));
    EXPECT_FALSE(Contains(texts, "ArdoVizedo: Started"));
    // The key and certificate were made in the profile's folder, beside the settings.
    EXPECT_TRUE(std::filesystem::exists(profile.Path() / "ardo" / "vizedo.conf"));
    EXPECT_FALSE(client->PeerCertificate().empty());
}

TEST_F(GatewayCoreTest, EachConnectionHasASessionUntilItCloses) {
    const int port = StartCore();
    auto first = Connect(port);
    ASSERT_TRUE(Eventually([&] { return SessionCount() == 1; }));
    auto second = Connect(port);
    ASSERT_TRUE(Eventually([&] { return SessionCount() == 2; }));

    first->Close();
    ASSERT_TRUE(Eventually([&] { return SessionCount() == 1; }));
    second->Close();
    ASSERT_TRUE(Eventually([&] { return SessionCount() == 0; }));
    // The server's folded reports, one line an interval of each kind,
    // add up to both connections; the last close leaves none open.
    const auto reported = [&](const char* text) { return ArdoTesting::ReportedCount(Joined(serverLog.Texts()), text); };
    ASSERT_TRUE(Eventually([&] { return reported("Connection closed.") == 2; })) << Joined(serverLog.Texts());
    EXPECT_EQ(reported("Connection opened."), 2u);
    EXPECT_EQ(reported("Client disconnecting: Cancelling active requests..."), 2u);
    EXPECT_EQ(reported("Connection closed. There are now 0 open connections."), 1u);
    for (const std::string& text : log.Texts()) EXPECT_EQ(text.find("onnection"), std::string::npos) << text;
}

// Desktops of "mockdata" that leave, with a close frame, without one, or
// with their close frame right after a request whose answer is not sent yet,
// and one that sends a text that is no API message: none of it is logged
// as an error, and no simulated intercom's line names a frame address.
TEST_F(GatewayCoreTest, PeersThatLeaveOrMisspeakAreNoFaults) {
    const int port = StartCore();
    const auto onMockdata = [&] {
        auto client = Connect(port);
        if (client == nullptr) return client;
        SetIntercom(*client, "mockdata");
        EXPECT_NE(client->WaitFor(ToInt(MessageType::SetIntercomResponse), kBound), nullptr);
        return client;
    };
    auto closing = onMockdata();
    auto dropping = onMockdata();
    auto hasty = onMockdata();
    ASSERT_TRUE(closing && dropping && hasty);
    ASSERT_TRUE(closing->SendText("not json"));
    closing->Close();
    dropping.reset(); // no close frame
    QuenbyMessages::TavroMessage names(ToInt(MessageType::ResourceListRequest));
    ASSERT_TRUE(hasty->Send(names));
    ASSERT_TRUE(hasty->SendRaw(ArdoTesting::ClientFrameHeader(2, '\x88') + "\x03\xe8"));
    hasty.reset();
    ASSERT_TRUE(Eventually([&] { return SessionCount() == 0; }));

    for (const auto* capture : {&log, &serverLog, &commLog}) {
        for (const auto& message : capture->Messages()) {
            EXPECT_GT(message.getPriority(), Poco::Message::PRIO_ERROR) << message.getText();
        }
    }
    // The websocket library's detail of how each left stays below information.
    for (const auto& message : serverLog.Messages()) {
        if (message.getPriority() > Poco::Message::PRIO_INFORMATION) continue;
        EXPECT_EQ(message.getText().find("error"), std::string::npos) << message.getText();
    }
    for (const auto* capture : {&log, &commLog}) {
        for (const auto& text : capture->Texts()) EXPECT_EQ(text.find("27410"), std::string::npos) << text;
    }
    EXPECT_TRUE(Eventually(
        [&] { return ArdoTesting::ReportedCount(Joined(serverLog.Texts()), "Unknown message type recieved") == 1; }));
}

TEST_F(GatewayCoreTest, AnAddressThatNamesNoIntercomIsAnsweredAtOnce) {
    auto client = Connect(StartCore());
    ASSERT_NE(client, nullptr);
    for (const char* address : {"", "0.0.0.0", "no-such-host.invalid"}) {
        SetIntercom(*client, address);
        const auto answer =
            client->WaitFor<QuenbyMessages::SetIntercomResponse>(ToInt(MessageType::SetIntercomResponse), kBound);
        ASSERT_NE(answer, nullptr) << address;
        EXPECT_EQ(answer->GetStatus(), static_cast<int>(QuenbyMessages::IntercomState::UnableToConnect)) << address;
    }
    EXPECT_TRUE(OnWorker([&] { return core.Sessions().at(0)->GetClient() == nullptr; }));
    EXPECT_TRUE(Contains(log.Texts(), "Processing SetIntercomRequest{Intercom=0.0.0.0}"));
}

// A host name is resolved off the worker: while the resolver is slow, the
// other desktops are served; the answer comes once it is done.
TEST_F(GatewayCoreTest, ASlowHostNameHoldsOnlyItsOwnRequest) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    resolveHost = [released](const std::string&, std::uint16_t) {
        released.wait();
        return HostResolver::Endpoints{};
    };
    const int port = StartCore();
    auto slow = Connect(port);
    auto other = Connect(port);
    ASSERT_NE(slow, nullptr);
    ASSERT_NE(other, nullptr);
    SetIntercom(*slow, "slow-resolver.example");

    QuenbyMessages::TavroMessage request(ToInt(MessageType::RequestEndpointInformation));
    ASSERT_TRUE(other->Send(request));
    EXPECT_NE(other->WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound), nullptr);
    EXPECT_EQ(slow->ReceiveText(50ms), std::nullopt);

    release.set_value();
    const auto answer =
        slow->WaitFor<QuenbyMessages::SetIntercomResponse>(ToInt(MessageType::SetIntercomResponse), kBound);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetStatus(), static_cast<int>(QuenbyMessages::IntercomState::UnableToConnect));
}

// A simulated intercom never sends what only a frame sends: saving it to a
// setup file waits for none of that, so the worker stays free.
TEST_F(GatewayCoreTest, SavingASimulatedIntercomWaitsForNothingItNeverSends) {
    auto client = ConnectTo("mockdata");
    ASSERT_NE(client, nullptr);
    QuenbyMessages::SaveFileRequest save;
    save.SetRequestID(3);
    ASSERT_TRUE(client->Send(save));
    std::shared_ptr<QuenbyMessages::SaveFileResponse> answer;
    do {
        // Within the bound, far below the 30 s the data waits would take.
        answer = client->WaitFor<QuenbyMessages::SaveFileResponse>(ToInt(MessageType::SaveFileResponse), kBound);
        ASSERT_NE(answer, nullptr);
    } while (answer->GetResult() == 1); // the status update before the answer
    EXPECT_EQ(answer->GetResult(), static_cast<int>(QuenbyMessages::SaveFileResult::Success));
    EXPECT_EQ(answer->GetRequestID(), 3);
    EXPECT_FALSE(answer->GetData().empty());
}

TEST_F(GatewayCoreTest, MockdataSelectsASimulatedIntercom) {
    auto client = Connect(StartCore());
    ASSERT_NE(client, nullptr);
    for (const char* address : {"mockdata", "MOCKDATA-brask"}) {
        SetIntercom(*client, address);
        // The simulation answers at once: connected.
        ASSERT_NE(client->WaitFor(ToInt(MessageType::SetIntercomResponse), kBound), nullptr);
        EXPECT_TRUE(Eventually([&] { return OnlySessionIsConfigured(); })) << address;
        // A failed address afterwards keeps the client in place.
        SetIntercom(*client, "0.0.0.0");
        ASSERT_NE(client->WaitFor(ToInt(MessageType::SetIntercomResponse), kBound), nullptr);
        EXPECT_TRUE(OnlySessionIsConfigured()) << address;
    }
}

// The desktop shows the name each simulation gives its intercom, which has
// no name alphas of its own.
TEST_F(GatewayCoreTest, ASimulatedIntercomIsNamedAsItsSimulationNamesIt) {
    auto client = Connect(StartCore());
    ASSERT_NE(client, nullptr);
    const std::pair<const char*, const char*> cases[] = {
        {"mockdata", "MockIntercom-SampleData"},
        {"mockdata-tarnel", "MockIntercom-TARNEL"},
        {"mockdata-dunbrae", "MockIntercom-DUNBRAE"},
    };
    for (const auto& [address, name] : cases) {
        SetIntercom(*client, address);
        const auto answer =
            client->WaitFor<QuenbyMessages::SetIntercomResponse>(ToInt(MessageType::SetIntercomResponse), kBound);
        ASSERT_NE(answer, nullptr) << address;
        EXPECT_EQ(answer->GetData().GetIntercomName(), name);
    }
}

TEST_F(GatewayCoreTest, AFrameAddressWithPortReachesTheFramesLogin) {
    ArdoTesting::EmulatedIntercom intercom;
    intercom.login = ArdoTesting::LoginMode::Insecure;
    intercom.users = {{"op", "pass", false, true}};
    ArdoTesting::FrameEmulator frame(std::move(intercom));
    const std::uint16_t framePort = frame.start();

    auto client = Connect(StartCore());
    ASSERT_NE(client, nullptr);
    SetIntercom(*client, "127.0.0.1:" + std::to_string(framePort));
    using Connection = ArdoComm::SessionModel::ConnectionState;
    using Authorization = ArdoComm::SessionModel::AuthorizationState;
    EXPECT_TRUE(Eventually([&] {
        return OnWorker([&] {
            const auto sessions = core.Sessions();
            const IntercomClient* live = sessions.empty() ? nullptr : sessions[0]->GetLiveClient();
            return live != nullptr && live->GetAddress() == 0x7F000001u &&
                   live->GetSessionState() == Connection::Connected &&
                   live->GetAuthState() == Authorization::NeedInsecureAuth;
        });
    }));
    client->Close();
    core.Stop(); // the live client's threads end before the emulator goes
}

TEST_F(GatewayCoreTest, SleepPausesLiveClientsAndWakeResumesThem) {
    ArdoTesting::FrameEmulator frame;
    const std::uint16_t framePort = frame.start();
    auto client = Connect(StartCore());
    ASSERT_NE(client, nullptr);
    SetIntercom(*client, "127.0.0.1:" + std::to_string(framePort));
    const auto connected = [&] {
        return OnWorker([&] {
            const auto sessions = core.Sessions();
            const IntercomClient* live = sessions.empty() ? nullptr : sessions[0]->GetLiveClient();
            return live != nullptr && live->GetSessionState() == ArdoComm::SessionModel::ConnectionState::Connected;
        });
    };
    ASSERT_TRUE(Eventually(connected));

    const auto paused = [&] {
        for (const auto& text : commLog.Texts()) {
            if (text.size() >= 8 && text.compare(text.size() - 8, 8, ": paused") == 0) return true;
        }
        return false;
    };
    core.OnPowerEvent(7); // neither sleep nor wake
    core.OnPowerEvent(0);
    ASSERT_TRUE(Eventually(paused));
    EXPECT_TRUE(Contains(log.Texts(), "Sleep detected: Pausing sessions"));
    frame.clearReceived();
    core.OnPowerEvent(1);
    ASSERT_TRUE(Eventually([&] { return Contains(log.Texts(), "Wake detected: Resuming sessions"); }));
    EXPECT_TRUE(frame.waitFor([](const auto& received) { return !received.empty(); }, kBound)) << "talks again";
    EXPECT_TRUE(Eventually(connected));
    client->Close();
    core.Stop();
}

TEST_F(GatewayCoreTest, DiscoveryResultsGoToQueryingSessionsAndDiscoveryRunsWhileOneQueries) {
    const int port = StartCore();
    auto first = Connect(port);
    auto second = Connect(port);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(Eventually([&] { return SessionCount() == 2; }));
    // Both query; the listener runs (no probe leaves the machine).
    OnWorker([&] {
        for (const auto& session : core.Sessions()) session->SetQuerying(true);
        core.GetDiscovery().DiscoverAddresses({});
        return true;
    });
    ASSERT_TRUE(Eventually([&] { return core.GetDiscovery().IsListening(); }));

    // One session stops querying: discovery goes on.
    OnWorker([&] {
        core.Sessions().at(1)->SetQuerying(false);
        core.StopDiscoveryIfUnused();
        return true;
    });
    EXPECT_TRUE(core.GetDiscovery().IsListening());

    ArdoComm::FrameDiscoveryData data;
    data.ipAddress = 0x0A000005;
    data.name = "FRAME-A";
    core.GetDiscovery().discovered.Emit(data); // as the listener thread does
    // Exactly one of the two connections still queries and gets the result.
    std::shared_ptr<QuenbyMessages::IntercomQueryResponse> answer;
    WsTestClient* receiver = nullptr;
    ASSERT_TRUE(Eventually([&] {
        for (WsTestClient* client : {first.get(), second.get()}) {
            answer =
                client->WaitFor<QuenbyMessages::IntercomQueryResponse>(ToInt(MessageType::IntercomQueryResponse), 10ms);
            if (answer) {
                receiver = client;
                return true;
            }
        }
        return false;
    }));
    ASSERT_EQ(answer->GetDetectedDevices().size(), 1u);
    EXPECT_EQ(answer->GetDetectedDevices()[0].GetIpAddress(), "10.0.0.5");
    EXPECT_EQ(answer->GetDetectedDevices()[0].GetName(), "FRAME-A");
    // The other's answer to a later request would come after a result sent to it.
    WsTestClient& bystander = receiver == first.get() ? *second : *first;
    QuenbyMessages::TavroMessage request(ToInt(MessageType::RequestEndpointInformation));
    ASSERT_TRUE(bystander.Send(request));
    ASSERT_NE(bystander.WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound), nullptr);
    EXPECT_EQ(bystander.WaitFor(ToInt(MessageType::IntercomQueryResponse), 0ms), nullptr);

    // The querying one closes: nobody queries, discovery stops.
    receiver->Close();
    ASSERT_TRUE(Eventually([&] { return SessionCount() == 1; }));
    EXPECT_FALSE(core.GetDiscovery().IsListening());
}

TEST_F(GatewayCoreTest, StopClosesOpenConnectionsAndEndsEverySession) {
    const int port = StartCore();
    auto first = Connect(port);
    auto second = Connect(port);
    ASSERT_NE(second, nullptr);
    SetIntercom(*second, "mockdata");
    ASSERT_TRUE(Eventually([&] { return SessionCount() == 2; }));

    // The clients answer the server's close while Stop waits for them.
    std::thread stopper([&] { core.Stop(); });
    for (WsTestClient* client : {first.get(), second.get()}) {
        const auto close = client->WaitForClose(kBound);
        ASSERT_TRUE(close.has_value());
        EXPECT_EQ(close->code, 1000);
        EXPECT_EQ(close->reason, "Shutdown socket close");
    }
    stopper.join();
    EXPECT_TRUE(core.Sessions().empty());
    EXPECT_FALSE(core.GetServer().IsListening());
}

TEST_F(GatewayCoreTest, APortInUseIsReportedAndStopStillWorks) {
    const int port = StartCore();
    ASSERT_GT(port, 0);
    GatewayCoreOptions options = Options();
    std::atomic<bool> secondFailed{false};
    options.onServerFailure = [&] { secondFailed = true; };
    GatewayCore second(options);
    second.Start(Settings(), port);
    ASSERT_TRUE(Eventually([&] { return secondFailed.load(); }));
    const std::string line = "  Error: The API server cannot serve on port " + std::to_string(port) + ": ";
    EXPECT_TRUE(Eventually([&] {
        for (const auto& text : log.Texts()) {
            if (text.rfind(line, 0) == 0) return true;
        }
        return false;
    }));
    second.Stop();
    EXPECT_FALSE(serverFailed);
}

} // namespace
