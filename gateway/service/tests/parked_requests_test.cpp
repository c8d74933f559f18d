// Desktops on the TLS websocket whose frames (emulators on 127.0.0.1) differ:
// a request waiting for a silent frame is parked, so every other desktop is
// answered meanwhile; the silent desktop's later requests wait behind it; it
// gets its time-out answer, and a desktop leaving while parked leaves
// nothing behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "api/file_messages.h"
#include "api/names.h"
#include "api/query_messages.h"
#include "gateway/clients/client.h"
#include "gateway/model/intercom_configuration.h"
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

    int port = 0;
    ArdoTesting::FrameEmulator frames[3];
};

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
