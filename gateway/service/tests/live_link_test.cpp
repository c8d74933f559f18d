// A desktop on the TLS websocket while its live frame (the emulator on
// 127.0.0.1) misbehaves, with the session's seconds scaled down: the intercom's
// state reaches the desktop while another request of its waits, a list cut
// off by a lost link completes once the frame answers again, a frame that
// has no session free is asked at a bounded pace and reported once, a set
// the frame refuses is answered as a failure, is shown as still pending and
// goes with the next apply, and neither a lost release reply nor a frame
// that does not echo the session field makes an apply go twice or the link
// start over.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "api/change_messages.h"
#include "api/names.h"
#include "api/resource_messages.h"
#include "api/session_messages.h"
#include "gateway/service/tests/core_fixture.h"
#include "gateway/sessions/quenby_client.h"
#include "testing/frame-emulator/frame_emulator.h"

namespace {

using namespace ServiceTest;
using QuenbyMessages::IntercomState;

constexpr std::uint16_t kAlphaSet = 10;
constexpr std::uint16_t kAlphaCounterRequest = 209;
constexpr std::uint16_t kExclusiveControlClear = 47;
constexpr std::uint16_t kEstablishConnection = 218;
// One second of the session lasts 200 ms: a lost link is noticed after four.
constexpr double kScale = 0.2;
constexpr auto kSecond = std::chrono::milliseconds(static_cast<int>(1000 * kScale));

class LiveLinkTest : public GatewayCoreFixture {
protected:
    explicit LiveLinkTest(ArdoTesting::EmulatedIntercom intercom = {})
        : GatewayCoreFixture(ArdoComm::SessionTiming{}.scaled(kScale)), frame(std::move(intercom)) {
        framePort = frame.start();
    }
    // The live client's threads end before the emulator goes.
    ~LiveLinkTest() override {
        frame.setSilent(false);
        core.Stop();
    }

    std::string FrameAddress() const { return "127.0.0.1:" + std::to_string(framePort); }

    std::shared_ptr<QuenbyMessages::TavroMessage> Ask(WsTestClient& client, QuenbyMessages::TavroMessage& request,
                                                      MessageType answer) {
        EXPECT_TRUE(client.Send(request));
        return client.WaitFor(ToInt(answer), kBound);
    }

    // The next status update, or none within `bound`.
    static std::optional<int> NextStatus(WsTestClient& client, std::chrono::milliseconds bound) {
        const auto update =
            client.WaitFor<QuenbyMessages::IntercomStatusChanged>(ToInt(MessageType::IntercomStatusChanged), bound);
        if (!update) return std::nullopt;
        return update->GetStatus();
    }

    static int ToStatus(IntercomState state) { return static_cast<int>(state); }

    // The pending changes the desktop is shown.
    std::vector<std::string> Preview(WsTestClient& client) {
        QuenbyMessages::TavroMessage preview(ToInt(MessageType::PreviewChanges));
        const auto answer = std::dynamic_pointer_cast<QuenbyMessages::PreviewChangesResponse>(
            Ask(client, preview, MessageType::PreviewChangesResponse));
        EXPECT_NE(answer, nullptr);
        return answer ? answer->GetChanges() : std::vector<std::string>{};
    }

    ArdoTesting::FrameEmulator frame;
    std::uint16_t framePort = 0;
};

TEST_F(LiveLinkTest, TheLinkStateReachesTheDesktopWhileItsResourceListWaitsAndTheListCompletes) {
    auto client = ConnectTo(FrameAddress());
    ASSERT_NE(client, nullptr);
    // The names the list reads go unanswered: the list waits on the worker.
    frame.setSilent(true);
    QuenbyMessages::TavroMessage list(ToInt(MessageType::ResourceListRequest));
    ASSERT_TRUE(client->Send(list));
    ASSERT_TRUE(Eventually([&] { return Contains(log.Texts(), "Processing ResourceListRequest"); }));

    EXPECT_EQ(NextStatus(*client, kBound), ToStatus(IntercomState::UnableToConnect));
    EXPECT_EQ(client->WaitFor(ToInt(MessageType::ResourceListResponse), 0ms), nullptr) << "the list still waits";
    frame.setSilent(false);
    EXPECT_EQ(NextStatus(*client, kBound), ToStatus(IntercomState::Connected));

    // The new connection reads the names again: the list is answered with them.
    const auto answer =
        client->WaitFor<QuenbyMessages::ResourceListResponse>(ToInt(MessageType::ResourceListResponse), kBound);
    ASSERT_NE(answer, nullptr);
    const auto ports = answer->GetMatrixResources();
    const auto first = std::find_if(ports.begin(), ports.end(), [](const auto& resource) {
        return resource.GetResourceType() == 0 && resource.GetResourceIndex() == 0;
    });
    ASSERT_NE(first, ports.end());
    EXPECT_EQ(first->GetAlpha(3).text, "P1");
    EXPECT_EQ(client->WaitFor(ToInt(MessageType::MessageResponse), 0ms), nullptr) << "no time-out reported";

    // The data is whole again: once the new connection has seen the name
    // counters, a rename behind the gateway's back is reported.
    frame.clearReceived();
    ASSERT_TRUE(frame.waitFor(
        [](const auto& requests) { return ArdoTesting::countOf(requests, kAlphaCounterRequest) >= 3; }, kBound));
    frame.edit([](ArdoTesting::EmulatedIntercom& intercom) {
        intercom.setAlpha(0, 0, 3, 0, "RENAMED");
        intercom.bumpAlphaCounters(0, 0, 3);
    });
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    bool renamed = false;
    while (!renamed && std::chrono::steady_clock::now() < deadline) {
        const auto update =
            client->WaitFor<QuenbyMessages::ResourceUpdate>(ToInt(MessageType::ResourceUpdate), kSecond);
        renamed = update && update->GetResourceUpdate().GetAlpha(3).text == "RENAMED";
    }
    EXPECT_TRUE(renamed);
}

// The desktop leaves while the frame's state report is still on its way on
// one of the live client's own threads: the session, which that report
// holds for the moment, still ends on the worker, after the report.
TEST_F(LiveLinkTest, ADesktopLeavingDuringAStateReportEndsItsSessionOnTheWorker) {
    auto client = ConnectTo(FrameAddress());
    ASSERT_NE(client, nullptr);
    const std::thread::id worker = OnWorker([] { return std::this_thread::get_id(); });
    std::weak_ptr<QuenbyClient> ended;
    std::mutex lock;
    std::condition_variable changed;
    bool reporting = false;
    bool released = false;
    const auto token = OnWorker([&] {
        const std::shared_ptr<QuenbyClient> session = core.Sessions().at(0);
        ended = session;
        return session->GetSessionStateEvent().Subscribe([&](QuenbyClient&, auto, auto) {
            if (std::this_thread::get_id() == worker) return;
            std::unique_lock held(lock);
            reporting = true;
            changed.notify_all();
            changed.wait_for(held, kBound, [&] { return released; });
        });
    });
    frame.setSilent(true); // the lost link is reported on the client's thread
    {
        std::unique_lock held(lock);
        ASSERT_TRUE(changed.wait_for(held, kBound, [&] { return reporting; }));
    }
    client->Close();
    // The server has handed the close to the worker, whose close step waits
    // for the report to end before the session goes: while the report is
    // held, the worker can answer nothing, so only the server is asked here.
    ASSERT_TRUE(Eventually([&] { return core.GetServer().GetConnectionCount() == 0; }));
    EXPECT_FALSE(ended.expired()) << "the held report keeps its session";
    {
        const std::lock_guard held(lock);
        released = true;
    }
    changed.notify_all();
    EXPECT_TRUE(Eventually([&] { return SessionCount() == 0; }));
    EXPECT_TRUE(Eventually([&] { return ended.expired(); }));
    for (const std::string& text : log.Texts()) EXPECT_EQ(text.find("teardown"), std::string::npos) << text;
}

TEST_F(LiveLinkTest, ASetTheFrameRefusesIsAnsweredAsAFailureAndStaysPending) {
    auto client = ConnectTo(FrameAddress());
    ASSERT_NE(client, nullptr);
    QuenbyMessages::TavroMessage list(ToInt(MessageType::ResourceListRequest));
    ASSERT_NE(Ask(*client, list, MessageType::ResourceListResponse), nullptr);

    QuenbyMessages::Data::Resource port(0, 0, 0);
    port.GetAlphas().SetAlpha8("STAGE");
    QuenbyMessages::ResourceChangeRequest change;
    change.SetResource({port});
    ASSERT_NE(Ask(*client, change, MessageType::ResourceChangeResponse), nullptr);

    frame.injectFault(ArdoTesting::Fault::Nak, 1, kAlphaSet);
    QuenbyMessages::ChangeRequest apply(QuenbyAPI::ChangeType::ALL_CHANGES);
    const auto refused =
        std::dynamic_pointer_cast<QuenbyMessages::ChangeResponse>(Ask(*client, apply, MessageType::ChangeResponse));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->GetStatus(), static_cast<int>(QuenbyMessages::ResponseStatus::IntercomFailure));
    EXPECT_EQ(frame.model().alpha(0, 0, 3, 0), "P1");
    EXPECT_TRUE(Eventually([&] { return !frame.holdsExclusiveControl(); })) << "control is released";
    // The desktop sees that the change still waits.
    EXPECT_GT(refused->GetPendingChangeCount(), 0);
    EXPECT_FALSE(Preview(*client).empty());

    // Still pending: the next apply sends it, once.
    frame.clearReceived();
    const auto applied =
        std::dynamic_pointer_cast<QuenbyMessages::ChangeResponse>(Ask(*client, apply, MessageType::ChangeResponse));
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->GetStatus(), 1);
    EXPECT_EQ(applied->GetPendingChangeCount(), 0);
    EXPECT_TRUE(Eventually([&] { return frame.model().alpha(0, 0, 3, 0) == "STAGE"; }));
    EXPECT_EQ(frame.receivedCounts()[kAlphaSet], 1U);
    EXPECT_TRUE(Preview(*client).empty());
}

// A frame quirk that must neither break the link nor apply a change twice.
struct Quirk {
    const char* name;
    std::function<void(ArdoTesting::FrameEmulator&)> beforeConnect;
    std::function<void(ArdoTesting::FrameEmulator&)> beforeApply;
};

void PrintTo(const Quirk& quirk, std::ostream* out) { *out << quirk.name; }

class QuirkyFrameTest : public LiveLinkTest, public ::testing::WithParamInterface<Quirk> {};

TEST_P(QuirkyFrameTest, AnApplyGoesThroughOnceOnTheSameSession) {
    GetParam().beforeConnect(frame);
    auto client = ConnectTo(FrameAddress());
    ASSERT_NE(client, nullptr);
    QuenbyMessages::TavroMessage list(ToInt(MessageType::ResourceListRequest));
    ASSERT_NE(Ask(*client, list, MessageType::ResourceListResponse), nullptr);
    QuenbyMessages::Data::Resource port(1, 0, 0);
    port.GetAlphas().SetAlpha8("ONCE");
    QuenbyMessages::ResourceChangeRequest change;
    change.SetResource({port});
    ASSERT_NE(Ask(*client, change, MessageType::ResourceChangeResponse), nullptr);

    frame.clearReceived();
    GetParam().beforeApply(frame);
    QuenbyMessages::ChangeRequest apply(QuenbyAPI::ChangeType::ALL_CHANGES);
    const auto answer =
        std::dynamic_pointer_cast<QuenbyMessages::ChangeResponse>(Ask(*client, apply, MessageType::ChangeResponse));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetStatus(), static_cast<int>(QuenbyMessages::ResponseStatus::Success));
    EXPECT_TRUE(Eventually([&] { return frame.model().alpha(0, 0, 3, 1) == "ONCE"; }));
    EXPECT_TRUE(Eventually([&] { return !frame.holdsExclusiveControl(); }));
    const auto requests = frame.received();
    EXPECT_EQ(ArdoTesting::countOf(requests, kAlphaSet), 1u) << "applied once";
    EXPECT_EQ(ArdoTesting::countOf(requests, kEstablishConnection), 0u) << "the session stays";
}

INSTANTIATE_TEST_SUITE_P(
    Quirks, QuirkyFrameTest,
    ::testing::Values(Quirk{"LostReleaseReply", [](auto&) {},
                            [](auto& f) { f.injectFault(ArdoTesting::Fault::Drop, 1, kExclusiveControlClear); }},
                      Quirk{"SessionFieldNotEchoed",
                            [](auto& f) { f.edit([](ArdoTesting::EmulatedIntercom& i) { i.replySession = 0x0007; }); },
                            [](auto&) {}}),
    [](const ::testing::TestParamInfo<Quirk>& info) { return std::string(info.param.name); });

// A frame that has no session free until the test frees one.
class FullFrameLinkTest : public LiveLinkTest {
protected:
    static ArdoTesting::EmulatedIntercom Full() {
        ArdoTesting::EmulatedIntercom intercom;
        intercom.connectAnswer = ArdoTesting::ConnectAnswer::NoSessions;
        intercom.refusals = -1;
        return intercom;
    }
    FullFrameLinkTest() : LiveLinkTest(Full()) {}
};

TEST_F(FullFrameLinkTest, AFullFrameIsAskedAtABoundedPaceAndReportedOncePerChange) {
    auto client = Connect(StartCore());
    ASSERT_NE(client, nullptr);
    const auto started = std::chrono::steady_clock::now();
    SetIntercom(*client, FrameAddress());
    const auto answer =
        client->WaitFor<QuenbyMessages::SetIntercomResponse>(ToInt(MessageType::SetIntercomResponse), kBound);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetStatus(), ToStatus(IntercomState::NoSessions));

    // Five seconds of refusals: no status update repeats the state.
    EXPECT_EQ(NextStatus(*client, 5 * kSecond), std::nullopt);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    const auto requests = ArdoTesting::countOf(frame.received(), kEstablishConnection);
    // One request at the start, then at most one per second (the keep-alive period).
    EXPECT_LE(requests, static_cast<std::size_t>(elapsed / kSecond) + 1);
    EXPECT_GE(requests, 2u) << "still asking";

    frame.edit([](ArdoTesting::EmulatedIntercom& intercom) { intercom.refusals = 0; });
    EXPECT_EQ(NextStatus(*client, kBound), ToStatus(IntercomState::Connected));
    EXPECT_EQ(NextStatus(*client, 2 * kSecond), std::nullopt) << "once per change";
}

} // namespace
