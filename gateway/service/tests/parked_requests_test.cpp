// Desktops on the TLS websocket whose frames (emulators on 127.0.0.1) differ:
// a request waiting for a silent frame is parked, so every other desktop is
// answered meanwhile; the silent desktop's later requests wait behind it; it
// gets its time-out answer, and a desktop leaving while parked leaves
// nothing behind. A change parked after it has changed something (an apply
// waiting for the frame's outcome, a size change waiting for the frame's
// sizing check) does so once, and is answered as a run that never parked is.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "api/change_messages.h"
#include "api/configuration_messages.h"
#include "api/file_messages.h"
#include "api/keypanel_messages.h"
#include "api/names.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "gateway/clients/client.h"
#include "gateway/comm/configuration_records.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/port.h"
#include "gateway/model/tests/port_fixture.h"
#include "gateway/service/tests/core_fixture.h"
#include "testing/frame-emulator/device_tables.h"
#include "testing/frame-emulator/frame_emulator.h"

namespace {

using namespace ServiceTest;

class ParkedRequestsTest : public GatewayCoreFixture {
protected:
    // The frame protocol's seconds last 200 ms; the model's waits are as they are.
    explicit ParkedRequestsTest(const ArdoComm::SessionTiming& timing = ArdoComm::SessionTiming{}.scaled(0.2))
        : GatewayCoreFixture(timing) {
        port = StartCore();
    }
    // The live clients end, each with its frame still answering, before the emulators go.
    ~ParkedRequestsTest() override {
        for (auto& frame : frames) frame.setSilent(false);
        core.Stop();
    }

    // A desktop whose intercom is set to `address` and answered as connected.
    std::unique_ptr<WsTestClient> Desktop(const std::string& address) {
        auto client = Connect(port);
        if (client == nullptr) return nullptr;
        SetIntercom(*client, address);
        const auto answer =
            client->WaitFor<QuenbyMessages::SetIntercomResponse>(ToInt(MessageType::SetIntercomResponse), kBound);
        EXPECT_TRUE(answer && answer->GetStatus() == 4) << address;
        return client;
    }
    static std::string Address(ArdoTesting::FrameEmulator& frame) {
        return "127.0.0.1:" + std::to_string(frame.start());
    }
    static void Send(WsTestClient& client, MessageType type) {
        QuenbyMessages::TavroMessage request(ToInt(type));
        EXPECT_TRUE(client.Send(request));
    }
    std::size_t Parked() {
        return OnWorker([&] { return core.ParkedRequestCount(); });
    }
    static std::size_t Lines(const LogCapture& capture, const std::string& text) {
        const auto lines = capture.Texts();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
    }
    std::size_t Lines(const std::string& text) { return Lines(log, text); }

    template <class Answer>
    std::shared_ptr<Answer> Ask(WsTestClient& client, QuenbyMessages::TavroMessage& request, MessageType answer) {
        EXPECT_TRUE(client.Send(request));
        return client.WaitFor<Answer>(ToInt(answer), kBound);
    }

    int port = 0;
    ArdoTesting::FrameEmulator frames[3];
};

constexpr std::uint16_t kNameSet = 10;
constexpr std::uint16_t kActivationQuery = 56;

// Desktops that rename port 0 and apply it.
class ParkedApplyTest : public ParkedRequestsTest {
protected:
    void Rename(WsTestClient& client) {
        QuenbyMessages::TavroMessage list(ToInt(MessageType::ResourceListRequest));
        ASSERT_TRUE(client.Send(list));
        ASSERT_NE(client.WaitFor(ToInt(MessageType::ResourceListResponse), kBound), nullptr);
        QuenbyMessages::Data::Resource port(0, 0, 0);
        port.GetAlphas().SetAlpha8("STAGE");
        QuenbyMessages::ResourceChangeRequest change;
        change.SetResource({port});
        ASSERT_NE(Ask<QuenbyMessages::ResourceChangeResponse>(client, change, MessageType::ResourceChangeResponse),
                  nullptr);
    }
    static void Apply(WsTestClient& client) {
        QuenbyMessages::ChangeRequest apply(QuenbyAPI::ChangeType::ALL_CHANGES);
        EXPECT_TRUE(client.Send(apply));
    }
    // The frame reports its activation as still running (3) until the test
    // lets it end (1): a slow frame that keeps answering.
    void ActivateSlowly(ArdoTesting::FrameEmulator& frame) {
        frame.setAnswer(kActivationQuery,
                        [activated = activated](const auto&, auto&) -> std::optional<ArdoTesting::Reply> {
                            return ArdoTesting::Reply(ArdoTesting::PayloadWriter().u8(*activated ? 1 : 3).take());
                        });
    }

    // Shared with the frame's thread, which may answer until the frame goes.
    const std::shared_ptr<std::atomic<bool>> activated = std::make_shared<std::atomic<bool>>(false);
};

TEST_F(ParkedApplyTest, AnApplyWaitingForASlowFrameParksAndIsAnsweredAsOneThatNeverWaitedWhenItsOutcomeComes) {
    ArdoTesting::FrameEmulator& slow = frames[0];
    ArdoTesting::FrameEmulator& prompt = frames[1];
    auto waiting = Desktop(Address(slow));
    auto direct = Desktop(Address(prompt));
    auto other = Desktop("mockdata");
    ASSERT_TRUE(waiting && direct && other);
    Rename(*waiting);
    Rename(*direct);
    // The same apply on a frame that answers at once: the answer a run that never parks gives.
    Apply(*direct);
    const auto expected = direct->WaitFor<QuenbyMessages::ChangeResponse>(ToInt(MessageType::ChangeResponse), kBound);
    ASSERT_NE(expected, nullptr);

    ActivateSlowly(slow);
    slow.clearReceived();
    Apply(*waiting);
    Send(*waiting, MessageType::RequestEndpointInformation);
    ASSERT_TRUE(Eventually([&] { return Parked() == 2; })) << "the apply, and what follows it";
    Send(*other, MessageType::RequestEndpointInformation);
    EXPECT_NE(other->WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound), nullptr);
    EXPECT_EQ(waiting->WaitFor(ToInt(MessageType::ChangeResponse), 0ms), nullptr) << "the frame still activates";

    *activated = true;
    const auto answer = waiting->WaitFor<QuenbyMessages::ChangeResponse>(ToInt(MessageType::ChangeResponse), kBound);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->ToJsonText(), expected->ToJsonText()) << "statistics of the change it applied included";
    EXPECT_EQ(answer->GetStatus(), static_cast<int>(QuenbyMessages::ResponseStatus::Success));
    EXPECT_NE(waiting->WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound), nullptr) << "in turn";
    EXPECT_EQ(Parked(), 0u);
    EXPECT_EQ(slow.model().alpha(0, 0, 3, 0), "STAGE");
    EXPECT_EQ(slow.receivedCounts()[kNameSet], 1u) << "applied once";
    const auto lines = log.Texts();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("Processing ChangeRequest", 0) == 0; }),
              2)
        << "once per desktop";
}

TEST_F(ParkedApplyTest, AnApplyWhoseOutcomeNeverComesIsAnsweredAtItsTimeOutAsBefore) {
    ArdoTesting::FrameEmulator& slow = frames[0];
    auto waiting = Desktop(Address(slow));
    ASSERT_NE(waiting, nullptr);
    Rename(*waiting);
    ActivateSlowly(slow); // and never ended: the apply waits its 20 s, here 4 s
    Apply(*waiting);
    ASSERT_TRUE(Eventually([&] { return Parked() == 1; }));
    const auto answer = waiting->WaitFor<QuenbyMessages::ChangeResponse>(ToInt(MessageType::ChangeResponse), kBound);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetStatus(), static_cast<int>(QuenbyMessages::ResponseStatus::NetworkTimeout));
    EXPECT_EQ(Parked(), 0u);
    EXPECT_EQ(Lines("  Error: the intercom has not answered the apply yet"), 1u);
    *activated = true; // the frame ends its activation before it goes
}

TEST_F(ParkedRequestsTest, ASilentFrameHoldsOnlyItsOwnDesktop) {
    ArdoTesting::FrameEmulator& silent = frames[0];
    ArdoTesting::FrameEmulator& working = frames[1];
    // Silent from the start: its desktop's configuration is never built.
    ArdoTesting::FrameEmulator& neverAnswers = frames[2];
    auto waiting = Desktop(Address(silent));
    auto other = Desktop(Address(working));
    auto simulated = Desktop("mockdata");
    ASSERT_TRUE(waiting && other && simulated);

    // The names the list reads go unanswered; the waits are the Parts' own
    // (90 s for the list), far beyond what the others take.
    silent.setSilent(true);
    Send(*waiting, MessageType::ResourceListRequest);
    Send(*waiting, MessageType::RequestEndpointInformation);
    neverAnswers.setSilent(true);
    auto early = Connect(port);
    ASSERT_NE(early, nullptr);
    SetIntercom(*early, Address(neverAnswers));
    // A change, which parks only while its configuration is being built.
    QuenbyMessages::IntercomNameChangeRequest rename;
    rename.GetAlphas().SetAlpha8("PARKED");
    ASSERT_TRUE(early->Send(rename));
    ASSERT_TRUE(Eventually([&] { return Parked() == 3; })) << "the list, what follows it, and the change";

    const struct {
        WsTestClient* client;
        MessageType request;
        MessageType answer;
    } others[] = {
        {other.get(), MessageType::RequestEndpointInformation, MessageType::EndpointInformationResponse},
        {other.get(), MessageType::ResourceListRequest, MessageType::ResourceListResponse},
        {simulated.get(), MessageType::ResourceListRequest, MessageType::ResourceListResponse},
        {simulated.get(), MessageType::RequestEndpointInformation, MessageType::EndpointInformationResponse},
    };
    for (const auto& ask : others) {
        Send(*ask.client, ask.request);
        EXPECT_NE(ask.client->WaitFor(ToInt(ask.answer), kBound), nullptr)
            << QuenbyMessages::MessageTypeName(ToInt(ask.request));
    }
    // Still parked, and the silent desktop's later request keeps its place.
    EXPECT_EQ(Parked(), 3u);
    for (const MessageType answer :
         {MessageType::ResourceListResponse, MessageType::EndpointInformationResponse, MessageType::MessageResponse}) {
        EXPECT_EQ(waiting->WaitFor(ToInt(answer), 0ms), nullptr) << QuenbyMessages::MessageTypeName(ToInt(answer));
    }
    EXPECT_EQ(early->WaitFor(ToInt(MessageType::IntercomNameChangeResponse), 0ms), nullptr);

    // Leaving while parked: the requests and the sessions go.
    waiting.reset();
    early.reset();
    EXPECT_TRUE(Eventually([&] { return Parked() == 0 && SessionCount() == 2; }));
    Send(*other, MessageType::RequestEndpointInformation);
    EXPECT_NE(other->WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound), nullptr);
}

TEST_F(ParkedRequestsTest, AParkedRequestGetsItsTimeOutAnswerAndThenWhatFollowsIt) {
    ArdoTesting::FrameEmulator& silent = frames[0];
    auto client = Desktop(Address(silent));
    ASSERT_NE(client, nullptr);
    // One second of the model's waits lasts 20 ms: the list's 90 s, 1.8 s.
    OnWorker([&] {
        core.Sessions().at(0)->GetClient()->GetIntercomConfiguration().waitControl()->setSecondLength(20ms);
        return true;
    });
    silent.setSilent(true);
    Send(*client, MessageType::ResourceListRequest);
    Send(*client, MessageType::RequestEndpointInformation);
    ASSERT_TRUE(Eventually([&] { return Parked() == 2; }));

    const auto timedOut = client->WaitFor<QuenbyMessages::MessageResponse>(ToInt(MessageType::MessageResponse), kBound);
    ASSERT_NE(timedOut, nullptr);
    EXPECT_EQ(timedOut->GetStatus(), 5);
    EXPECT_EQ(timedOut->GetErrorMessage(), "Connection issues, timeout reached.");
    EXPECT_NE(client->WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound), nullptr);
    EXPECT_EQ(client->WaitFor(ToInt(MessageType::ResourceListResponse), 0ms), nullptr);
    EXPECT_EQ(Parked(), 0u);
    // Run again at its time-out, the request is logged once.
    EXPECT_EQ(Lines("Processing ResourceListRequest"), 1u);
    EXPECT_EQ(Lines("  Error: Function list not yet populated..."), 1u);
}

TEST_F(ParkedRequestsTest, APageWhoseKeysTrickleInIsAnsweredAtTheOneTimeOutOfTheWholePage) {
    ArdoTesting::FrameEmulator& silent = frames[0];
    auto client = Desktop(Address(silent));
    ASSERT_NE(client, nullptr);
    // One second of the model's waits lasts 40 ms: the page's 30 s for all
    // its keys, 1.2 s.
    const auto [root, keyCount] = OnWorker([&] {
        Model::IntercomConfiguration& configuration = core.Sessions().at(0)->GetClient()->GetIntercomConfiguration();
        configuration.waitControl()->setSecondLength(40ms);
        return std::pair(&configuration, configuration.port(0)->keysPerPage());
    });
    const int keys = keyCount;
    ASSERT_GT(keys, 1);
    // The frame sends no key of its own; the test hands them to the model as
    // the session hands the frame's replies, one each 10 s (400 ms), every
    // one well within a wait's time-out and all of them far beyond it.
    silent.setSilent(true);
    QuenbyMessages::SetupPageRequest page(0, 0);
    ASSERT_TRUE(client->Send(page));
    ASSERT_TRUE(Eventually([&] { return Parked() == 1; })) << "waiting for the first key";
    std::atomic<bool> answered{false};
    std::atomic<int> handed{0};
    std::thread trickle([&] {
        for (int key = 0; key < keys && !answered; ++key) {
            std::this_thread::sleep_for(400ms);
            root->updateKey(0, 0, static_cast<std::uint8_t>(key), Model::Testing::completeKey());
            ++handed;
        }
    });
    const auto answer =
        client->WaitFor<QuenbyMessages::SetupPageResponse>(ToInt(MessageType::SetupPageResponse), 2 * kBound);
    answered = true;
    const int handedByTheAnswer = handed;
    trickle.join();
    ASSERT_NE(answer, nullptr);
    // As a run that slept in the page's waits: the page timed out as a whole.
    EXPECT_TRUE(answer->GetKeys().empty());
    EXPECT_LT(handedByTheAnswer, keys) << "answered while keys were still coming";
    EXPECT_EQ(Parked(), 0u);
}

TEST_F(ParkedRequestsTest, AParkedListIsAnsweredWhenItsNamesComeAndSubscribesOnce) {
    ArdoTesting::FrameEmulator& silent = frames[0];
    auto client = Desktop(Address(silent));
    ASSERT_NE(client, nullptr);
    silent.setSilent(true);
    Send(*client, MessageType::ResourceListRequest);
    ASSERT_TRUE(Eventually([&] { return Parked() == 1; }));
    silent.setSilent(false);

    // Run again as the names come, the list asked for them once.
    EXPECT_NE(client->WaitFor(ToInt(MessageType::ResourceListResponse), kBound), nullptr);
    EXPECT_EQ(Parked(), 0u);
    EXPECT_TRUE(OnWorker([&] {
        const auto& subscriptions = core.Sessions().at(0)->GetSubscriptions();
        return std::count(subscriptions.begin(), subscriptions.end(),
                          ArdoComm::Subscription(ArdoComm::View::Functions, 0)) == 1;
    }));
}

TEST_F(ParkedRequestsTest, AParkedSaveSaysOnceThatItHasBegunAndIsAnsweredAtItsTimeOut) {
    ArdoTesting::FrameEmulator& silent = frames[0];
    auto client = Desktop(Address(silent));
    auto other = Desktop("mockdata");
    ASSERT_TRUE(client && other);
    // The file parameters the frame drops while silent are not asked for
    // again: the save ends at its 30 s data wait, here 6 s, and then at the
    // frame's own 10 s for what the model does not hold.
    OnWorker([&] {
        core.Sessions().at(0)->GetClient()->GetIntercomConfiguration().waitControl()->setSecondLength(200ms);
        return true;
    });
    silent.setSilent(true);
    QuenbyMessages::SaveFileRequest save;
    save.SetRequestID(7);
    ASSERT_TRUE(client->Send(save));
    ASSERT_TRUE(Eventually([&] { return Parked() == 1; }));
    Send(*other, MessageType::RequestEndpointInformation);
    EXPECT_NE(other->WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound), nullptr);
    EXPECT_EQ(Parked(), 1u);

    std::vector<int> results;
    for (;;) {
        const auto answer =
            client->WaitFor<QuenbyMessages::SaveFileResponse>(ToInt(MessageType::SaveFileResponse), 3 * kBound);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->GetRequestID(), 7);
        results.push_back(answer->GetResult());
        if (answer->GetResult() != 1) break; // 1: the status update before the answer
    }
    // Told once that it has begun, then answered once, as timed out.
    using QuenbyMessages::SaveFileResult;
    EXPECT_EQ(results, (std::vector<int>{static_cast<int>(SaveFileResult::StatusUpdate_LoadingConfigurationFromSource),
                                         static_cast<int>(SaveFileResult::Failure_DataTransferTimeout)}));
    EXPECT_EQ(Parked(), 0u);
    EXPECT_EQ(Lines("  Initiating 'AllFileParameters' query..."), 1u);
    // Parked inside the models' population, and run again there, each of its lines once.
    for (const char* line : {"    Populating configuration...", "    Populating ports..."}) {
        EXPECT_EQ(Lines(line), 1u) << line;
    }
}

constexpr std::uint16_t kSizingCheck = 317;

// The frame's sizing verdict, as its reply to a check carries it and as the
// session hands it to the model.
constexpr std::uint8_t kFits = 0;
constexpr std::uint32_t kRam[] = {1000, 4000};
constexpr std::uint32_t kFlash[] = {200, 800};

ArdoComm::IntercomSizeModel Verdict() {
    ArdoComm::IntercomSizeModel size;
    size.resultCode = kFits;
    size.ramUsage = kRam[0];
    size.ramAvailable = kRam[1];
    size.flashUsage = kFlash[0];
    size.flashAvailable = kFlash[1];
    for (auto* value : {&size.currentPoolSize, &size.newPoolSize, &size.currentAllocated}) *value = 0u;
    size.firstExtraByte = std::uint8_t{0};
    size.secondExtraByte = std::uint8_t{0};
    return size;
}

QuenbyMessages::ConfigurationChangeRequest SizeChange() {
    QuenbyMessages::ConfigurationChangeRequest request;
    request.GetIntercomConfiguration().GetResourceCounts().SetPartyLineCount(8);
    return request;
}

TEST_F(ParkedRequestsTest, ASizeChangeWaitingForTheSizingCheckParksAndExecutesOnce) {
    ArdoTesting::FrameEmulator& slow = frames[0];
    ArdoTesting::FrameEmulator& prompt = frames[1];
    // The prompt frame answers the check at once; the slow one acknowledges
    // it, and its verdict comes later.
    prompt.setAnswer(kSizingCheck, [](const auto&, auto&) -> std::optional<ArdoTesting::Reply> {
        return ArdoTesting::Reply(
            ArdoTesting::PayloadWriter().u8(kFits).u32(kRam[0]).u32(kRam[1]).u32(kFlash[0]).u32(kFlash[1]).take());
    });
    slow.setAnswer(kSizingCheck,
                   [](const auto&, auto&) -> std::optional<ArdoTesting::Reply> { return ArdoTesting::Reply(); });
    auto waiting = Desktop(Address(slow));
    auto direct = Desktop(Address(prompt));
    auto other = Desktop("mockdata");
    ASSERT_TRUE(waiting && direct && other);
    auto change = SizeChange();
    const auto expected =
        Ask<QuenbyMessages::ConfigurationChangeResponse>(*direct, change, MessageType::ConfigurationChangeResponse);
    ASSERT_NE(expected, nullptr);
    ASSERT_EQ(expected->GetResult(), kFits);

    slow.clearReceived();
    ASSERT_TRUE(waiting->Send(change));
    ASSERT_TRUE(Eventually([&] { return Parked() == 1; }));
    Send(*other, MessageType::RequestEndpointInformation);
    EXPECT_NE(other->WaitFor(ToInt(MessageType::EndpointInformationResponse), kBound), nullptr);
    EXPECT_EQ(Parked(), 1u);

    EXPECT_TRUE(
        slow.waitFor([](const auto& requests) { return ArdoTesting::countOf(requests, kSizingCheck) > 0; }, kBound));
    EXPECT_EQ(waiting->WaitFor(ToInt(MessageType::ConfigurationChangeResponse), 0ms), nullptr);

    // The verdict reaches the models as the frame's reply would (the
    // others have theirs already, or check nothing).
    for (const auto& session : OnWorker([&] { return core.Sessions(); })) {
        session->GetClient()->GetIntercomConfiguration().updateSizeStatistics(Verdict());
    }
    const auto answer = waiting->WaitFor<QuenbyMessages::ConfigurationChangeResponse>(
        ToInt(MessageType::ConfigurationChangeResponse), kBound);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->ToJsonText(), expected->ToJsonText()) << "the applied change and its sizing";
    EXPECT_EQ(Parked(), 0u);
    EXPECT_EQ(slow.receivedCounts()[kSizingCheck], 1u) << "checked once";
    EXPECT_TRUE(OnWorker([&] {
        const auto sessions = core.Sessions();
        return std::all_of(sessions.begin(), sessions.end(),
                           [](const auto& session) { return session->GetActionHistory().undoDepth() <= 1u; });
    })) << "executed once";
}

// A live save of a small frame that answers what it is asked. The session
// asks nothing again for 6 s (twice its reply time-out), so a block held
// back stays held back, and the collection looks once per 30 ms, 3 s a block.
class ParkedSaveTest : public ParkedRequestsTest {
protected:
    static constexpr std::uint16_t kRelayRequest = 137;

    static ArdoComm::SessionTiming SaveTiming() {
        ArdoComm::SessionTiming timing = ArdoComm::SessionTiming{}.scaled(0.2);
        timing.replyTimeout = timing.burstReplyTimeout = 3s;
        timing.populationCycle = 30ms;
        timing.populationLimit = 20s;
        return timing;
    }
    ParkedSaveTest() : ParkedRequestsTest(SaveTiming()) {
        saving.edit([](ArdoTesting::EmulatedIntercom& model) { model = ArdoTesting::smallDeviceFrame(); });
        ArdoTesting::answerSmallDeviceFrame(saving);
    }

    // The first desktop, on the small frame. The frame leaves some of the
    // model's file parameters unanswered: their waits (30 s) last 600 ms.
    std::unique_ptr<WsTestClient> SavingDesktop() {
        auto client = Desktop(Address(saving));
        OnWorker([&] {
            core.Sessions().at(0)->GetClient()->GetIntercomConfiguration().waitControl()->setSecondLength(20ms);
            return true;
        });
        return client;
    }
    static void Save(WsTestClient& client, int requestId) {
        QuenbyMessages::SaveFileRequest save;
        save.SetRequestID(requestId);
        EXPECT_TRUE(client.Send(save));
    }
    // The save has generated its models and is parked collecting the frame's blocks.
    bool ParkedInTheRetrieval(std::size_t savesSoFar) {
        return Eventually([&] { return Lines("  Retrieving non-exposed models...") == savesSoFar && Parked() == 1; });
    }
    // The results of the save's answers up to its final one, which is returned.
    static std::shared_ptr<QuenbyMessages::SaveFileResponse> SaveAnswer(WsTestClient& client, int requestId,
                                                                        std::vector<int>& results) {
        for (;;) {
            auto answer =
                client.WaitFor<QuenbyMessages::SaveFileResponse>(ToInt(MessageType::SaveFileResponse), 3 * kBound);
            if (answer == nullptr) return nullptr;
            if (answer->GetRequestID() != requestId) continue;
            results.push_back(answer->GetResult());
            if (answer->GetResult() != static_cast<int>(SaveFileResult::StatusUpdate_LoadingConfigurationFromSource))
                return answer;
        }
    }

    using SaveFileResult = QuenbyMessages::SaveFileResult;
    static constexpr int kBegun = static_cast<int>(SaveFileResult::StatusUpdate_LoadingConfigurationFromSource);
    ArdoTesting::FrameEmulator& saving = frames[0];
};

TEST_F(ParkedSaveTest, AFrameSilentInTheRetrievalHoldsOnlyItsDesktopAndTheSaveTimesOutOnce) {
    // The first block the collection waits for never comes, and then nothing at all.
    saving.setAnswer(kRelayRequest, [](const auto&, auto&) { return std::nullopt; });
    auto client = SavingDesktop();
    auto other = Desktop("mockdata");
    ASSERT_TRUE(client && other);
    Save(*client, 7);
    ASSERT_TRUE(ParkedInTheRetrieval(1));
    saving.setSilent(true);

    for (const auto& [request, answer] :
         {std::pair(MessageType::RequestEndpointInformation, MessageType::EndpointInformationResponse),
          std::pair(MessageType::ResourceListRequest, MessageType::ResourceListResponse)}) {
        Send(*other, request);
        EXPECT_NE(other->WaitFor(ToInt(answer), kBound), nullptr) << QuenbyMessages::MessageTypeName(ToInt(request));
    }
    EXPECT_EQ(Parked(), 1u);

    std::vector<int> results;
    const auto answer = SaveAnswer(*client, 7, results);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(results, (std::vector<int>{kBegun, static_cast<int>(SaveFileResult::Failure_DataTransferTimeout)}));
    EXPECT_TRUE(answer->GetData().empty());
    EXPECT_EQ(client->WaitFor(ToInt(MessageType::SaveFileResponse), 500ms), nullptr) << "answered once";
    EXPECT_EQ(Parked(), 0u);
    EXPECT_EQ(Lines(commLog, "    Populating Relays (2)..."), 1u);
    EXPECT_EQ(Lines(commLog, "    Relay request timeout..."), 1u);
    EXPECT_EQ(Lines("  Generating configurable models..."), 1u);
    EXPECT_EQ(Lines("  Retrieving non-exposed models..."), 1u);
}

TEST_F(ParkedSaveTest, ABlockThatComesLateGivesTheFileOfASaveThatHeldTheWorker) {
    auto client = SavingDesktop();
    ASSERT_NE(client, nullptr);
    // The save as it ran before it could park: on the worker, outside any
    // request, it sleeps there until the frame has sent every block.
    const auto held = OnWorker([&] {
        QuenbyMessages::SaveFileRequest save;
        save.SetRequestID(3);
        return std::shared_ptr(core.Sessions().at(0)->GetFileHandler().ProcessSaveFileRequest(save));
    });
    ASSERT_EQ(held->GetResult(), static_cast<int>(SaveFileResult::Success));

    // The relays come 2 s after they are asked for, while the save is parked on them.
    saving.injectFault(ArdoTesting::Fault::Delay, 1, kRelayRequest, 2s);
    Save(*client, 7);
    ASSERT_TRUE(ParkedInTheRetrieval(2));
    std::vector<int> results;
    const auto answer = SaveAnswer(*client, 7, results);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(results, (std::vector<int>{kBegun, static_cast<int>(SaveFileResult::Success)}));
    EXPECT_EQ(Parked(), 0u);
    EXPECT_EQ(Lines(commLog, "    Relay request timeout..."), 0u);
    EXPECT_EQ(Lines("  Save complete"), 2u);

    EXPECT_EQ(answer->GetData(), held->GetData());
    const auto read = ArdoTesting::readSavedFile(answer->GetData());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->relays.size(), 2u);
    EXPECT_EQ(read->relays.at(1).firstNumber.value(), 7);
    EXPECT_EQ(read->dims.size(), 1u);
}

} // namespace
