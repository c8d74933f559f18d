// Saving a live intercom as a setup file against the frame emulator over
// UDP: the blocks the gateway model does not hold are read from the frame,
// and a block the frame never answers ends the save with a time-out instead
// of holding the worker, with no bytes in the answer.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "api/file_messages.h"
#include "api/names.h"
#include "gateway/clients/intercom_client.h"
#include "gateway/comm/endpoint.h"
#include "gateway/sessions/file_handler.h"
#include "gateway/sessions/quenby_client.h"
#include "gateway/sessions/tests/posted_worker.h"
#include "testing/frame-emulator/device_tables.h"
#include "testing/frame-emulator/frame_emulator.h"

namespace ArdoVizedo {
namespace {

using namespace std::chrono_literals;
using QuenbyMessages::SaveFileResult;

// Generous: only reached when a test fails, and CI runs under TSan on 2 cores.
constexpr auto kBound = 10s;
constexpr std::uint16_t kRelayRequest = 137;

class LiveSaveTest : public ::testing::Test {
protected:
    LiveSaveTest() : frame(ArdoTesting::smallDeviceFrame()) { ArdoTesting::answerSmallDeviceFrame(frame); }
    ~LiveSaveTest() override {
        if (session) session->SetClient(nullptr); // stops the client's threads before the frame goes
        frame.stop();
    }

    // A session whose client is the emulated frame, its configuration built;
    // the collection looks at the frame's blocks once per `cycle`.
    bool Connect(std::chrono::milliseconds cycle) {
        ArdoComm::SessionTiming timing = ArdoComm::SessionTiming{}.scaled(0.05);
        timing.populationCycle = cycle;
        timing.populationLimit = kBound;
        auto client = std::make_shared<IntercomClient>(*ArdoComm::Endpoint::parse("127.0.0.1", frame.start()), timing);
        // A second of the model's time-outs lasts 10 ms.
        client->GetIntercomConfiguration().waitControl()->setSecondLength(10ms);
        session = std::make_shared<QuenbyClient>(ConnectionHandle(anchor), worker.Poster());
        tokens.push_back(session->GetSaveFileResultEvent().Subscribe(
            [this](const QuenbyClient&, std::int32_t, SaveFileResult state) { progress.push_back(state); }));
        session->SetClient(client);
        client->Start();
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        while (session->GetClientConfig() == nullptr && std::chrono::steady_clock::now() < deadline) {
            worker.RunPending();
            std::this_thread::sleep_for(5ms);
        }
        return session->GetClientConfig() != nullptr;
    }

    std::unique_ptr<QuenbyMessages::SaveFileResponse> Save() {
        QuenbyMessages::SaveFileRequest request;
        request.SetRequestID(5);
        auto response = session->GetFileHandler().ProcessSaveFileRequest(request);
        worker.RunPending();
        return response;
    }

    ArdoTesting::FrameEmulator frame;
    PostedWorker worker;
    std::shared_ptr<int> anchor = std::make_shared<int>(0); // stands for the connection
    std::shared_ptr<QuenbyClient> session;
    EventTokenList tokens;
    std::vector<SaveFileResult> progress;
};

TEST_F(LiveSaveTest, TheFramesBlocksReachTheFile) {
    // Cycles of 50 ms give each block 5 s, room for a loaded sanitizer run.
    ASSERT_TRUE(Connect(50ms));
    const auto response = Save();
    ASSERT_EQ(response->GetResult(), static_cast<int>(SaveFileResult::Success));
    EXPECT_EQ(progress, std::vector<SaveFileResult>{SaveFileResult::StatusUpdate_LoadingConfigurationFromSource});

    const auto read = ArdoTesting::readSavedFile(response->GetData());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->relays.size(), 2u);
    EXPECT_EQ(read->relays.at(1).firstNumber.value(), 7);
    ASSERT_EQ(read->isos.size(), 2u);
    EXPECT_EQ(read->isos.at(0).port.value(), 11);
}

TEST_F(LiveSaveTest, ABlockTheFrameNeverAnswersEndsTheSaveWithATimeout) {
    // The relays never come; a block is given 100 cycles of 5 ms.
    frame.setAnswer(kRelayRequest, [](const auto&, auto&) { return std::nullopt; });
    ASSERT_TRUE(Connect(5ms));
    const auto response = Save();
    EXPECT_EQ(response->GetResult(), static_cast<int>(SaveFileResult::Failure_DataTransferTimeout));
    EXPECT_TRUE(response->GetData().empty());
    EXPECT_EQ(progress, std::vector<SaveFileResult>{SaveFileResult::StatusUpdate_LoadingConfigurationFromSource});
}

} // namespace
} // namespace ArdoVizedo
