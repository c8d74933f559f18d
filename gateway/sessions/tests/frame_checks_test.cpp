// The checks a live frame answers before a change is applied: the sizing
// check of a size change and the frame table test of a mapping. The frame
// here is a thread of the test that answers the check record the session
// hands to its live client (or stays silent), through the model's own
// update operations.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "api/configuration_messages.h"
#include "api/frame_messages.h"
#include "gateway/clients/intercom_client.h"
#include "gateway/comm/configuration_records.h"
#include "gateway/comm/intercom_changes.h"
#include "gateway/comm/tests/log_capture.h"
#include "gateway/model/wait_probe.h"
#include "gateway/sessions/tests/session_fixture.h"

namespace ArdoVizedo {
namespace {

namespace C = Tessel::Model::Capability;

// A live client whose frame answers each check on a thread of its own with
// the given answer (none: silent), and a refresh of the frame mapping view
// with the frame table it holds.
class AnsweringClient : public IntercomClient {
public:
    using Answer = std::function<void(Model::IntercomConfiguration& root)>;

    AnsweringClient() : IntercomClient(0x7F000001) {} // never started: the test is the frame
    ~AnsweringClient() override { Join(); }
    void SendMessage(std::unique_ptr<ArdoComm::Change> change) override {
        ++checks;
        if (change->IsImmediate() && answer) Reply(answer);
    }
    // The table comes before the request waits for it, so that only the
    // check decides how long a silent frame is waited for.
    void RequestView(const ArdoComm::Subscription& view) override {
        if (view.view == ArdoComm::View::FrameMapping) GetIntercomConfiguration().updateFrameTable(frameTable);
    }

    Answer answer;
    Tessel::Model::FrameTableModel frameTable;
    int checks = 0;

private:
    void Reply(Answer what) {
        Join();
        frame_ = std::thread([this, what = std::move(what)] { what(GetIntercomConfiguration()); });
    }
    void Join() {
        if (frame_.joinable()) frame_.join();
    }

    std::thread frame_;
};

struct LiveSession {
    CommTest::LogCapture commLog; // the never-started sessions' lines, kept off the console
    explicit LiveSession(AnsweringClient::Answer answer, bool tarnel = false) {
        auto set = Testing::SmallIntercom();
        if (tarnel) set.capabilities.set(C::TARNEL_INTERCOM, true);
        Model::IntercomConfiguration& root = client->GetIntercomConfiguration();
        // A frame that answers is waited for generously, a silent one briefly.
        root.waitControl()->setSecondLength(answer ? std::chrono::milliseconds(3400) : std::chrono::milliseconds(1));
        root.loadModelSet(set);
        client->answer = std::move(answer);
        client->frameTable = set.configuration.frameTable;
        session->SetClient(client);
        EXPECT_TRUE(session->CreateClientConfig());
    }

    std::shared_ptr<AnsweringClient> client = std::make_shared<AnsweringClient>();
    std::shared_ptr<QuenbyClient> session = std::make_shared<QuenbyClient>(ConnectionHandle(), Model::TaskPoster{});
    int timeoutErrors = 0;
    EventTokenList tokens{session->GetErrorResponseEvent().Subscribe(
        [this](QuenbyClient&, const QuenbyMessages::MessageResponse&) { ++timeoutErrors; })};
};

AnsweringClient::Answer SizingAnswer(std::uint8_t code) {
    return [code](Model::IntercomConfiguration& root) {
        ArdoComm::IntercomSizeModel size;
        size.resultCode = code;
        size.ramUsage = 1000;
        size.ramAvailable = 4000;
        root.updateSizeStatistics(size);
    };
}

// The result a size change is answered with, for each way the frame answers.
TEST(FrameChecksTest, ASizeChangeReportsTheFramesVerdict) {
    struct Case {
        const char* what;
        AnsweringClient::Answer answer;
        bool tarnel;
        int result;
        int checks;
        int timeoutErrors;
        std::optional<int> ramUsage;
    };
    const Case cases[] = {
        {"the size fits", SizingAnswer(0), false, 0, 1, 0, 1000},
        {"too little memory", SizingAnswer(1), false, 1, 1, 0, 1000},
        {"a silent frame is no fitting size", {}, false, 5, 1, 1, std::nullopt},
        {"an intercom that checks no size", SizingAnswer(1), true, 0, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        LiveSession live(c.answer, c.tarnel);
        QuenbyMessages::ConfigurationChangeRequest request;
        request.GetIntercomConfiguration().GetResourceCounts().SetPartyLineCount(8);
        const auto response = live.session->GetConfigurationHandler().ProcessConfigurationChangeRequest(request);
        EXPECT_EQ(response->GetResult(), c.result) << c.what;
        EXPECT_EQ(live.client->checks, c.checks) << c.what;
        EXPECT_EQ(live.timeoutErrors, c.timeoutErrors) << c.what;
        const auto data = response->GetIntercomConfiguration();
        EXPECT_EQ(data.GetStatistics().GetRamUsage(), c.ramUsage.value_or(0)) << c.what;
        EXPECT_EQ(live.session->GetActionHistory().undoDepth(), 1u) << c.what << ": the change stays pending";
    }
}

// A second check waits for its own answer, not the first one's.
TEST(FrameChecksTest, EachSizingCheckWaitsForItsOwnAnswer) {
    std::uint8_t next = 0;
    LiveSession live([&next](Model::IntercomConfiguration& root) { SizingAnswer(next)(root); });
    QuenbyMessages::ConfigurationChangeRequest request;
    request.GetIntercomConfiguration().GetResourceCounts().SetPartyLineCount(8);
    EXPECT_EQ(live.session->GetConfigurationHandler().ProcessConfigurationChangeRequest(request)->GetResult(), 0);
    next = 2;
    request.GetIntercomConfiguration().GetResourceCounts().SetPartyLineCount(9);
    EXPECT_EQ(live.session->GetConfigurationHandler().ProcessConfigurationChangeRequest(request)->GetResult(), 2);
}

AnsweringClient::Answer TableAnswer(std::uint8_t code) {
    return [code](Model::IntercomConfiguration& root) {
        Tessel::Model::FrameTableModel table;
        table.redundancyValue = code;
        root.updateFrameTable(table);
    };
}

TEST(FrameChecksTest, AFrameMappingRequestReportsTheTableTest) {
    struct Case {
        const char* what;
        AnsweringClient::Answer answer;
        int result;
    };
    const Case cases[] = {
        {"accepted", TableAnswer(0), 0},
        {"refused", TableAnswer(3), 3},
        {"silent", {}, 255},
    };
    for (const Case& c : cases) {
        LiveSession live(c.answer);
        const auto response = live.session->GetFrameMappingHandler().ProcessFrameMappingRequest();
        ASSERT_NE(response, nullptr) << c.what;
        EXPECT_EQ(response->GetResult(), c.result) << c.what;
        EXPECT_EQ(live.client->checks, 1) << c.what;
        ASSERT_EQ(response->GetFrameMapping().GetFrames().size(), 1u) << c.what;
    }
}

// Run as the worker runs a change, in a wait probe: a mapping change whose
// table test the frame has not answered yet parks once it has executed the
// change and sent the test; run again once the result has come, it neither
// executes nor tests again, and answers with the change it executed.
TEST(FrameChecksTest, AMappingChangeParkedOnItsTableTestExecutesAndTestsOnce) {
    LiveSession live(TableAnswer(0));
    const auto current = live.session->GetFrameMappingHandler().ProcessFrameMappingRequest();
    ASSERT_NE(current, nullptr);
    ASSERT_EQ(current->GetFrameMapping().GetFrames().size(), 1u);
    QuenbyMessages::FrameMappingChangeRequest request;
    request.SetFrameMapping(current->GetFrameMapping());
    request.GetFrameMapping().GetFrames()[0].SetFrameIP("10.0.0.9");
    live.client->answer = nullptr; // the frame answers this test later
    live.client->checks = 0;

    Model::RequestMemory memory;
    const auto run = [&] {
        const Model::WaitProbe probe(Model::WaitProbe::Mode::Park, Model::WaitProbe::Scope::AtParkingPoints, memory,
                                     [] {});
        try {
            return live.session->GetFrameMappingHandler().ProcessFrameMappingChangeRequest(request);
        } catch (const Model::ParkedWait&) {
            memory.passSteps(probe.stepsPassed());
            return std::unique_ptr<QuenbyMessages::FrameMappingChangeResponse>();
        }
    };
    EXPECT_EQ(run(), nullptr) << "parked on the table test";
    EXPECT_EQ(live.client->checks, 1);
    TableAnswer(3)(live.client->GetIntercomConfiguration());
    const auto response = run();
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->GetResult(), 3);
    EXPECT_EQ(live.client->checks, 1) << "tested once";
    EXPECT_EQ(live.session->GetActionHistory().undoDepth(), 1u) << "executed once";
    ASSERT_EQ(response->GetFrameMapping().GetFrames().size(), 1u);
    EXPECT_EQ(*response->GetFrameMapping().GetFrames()[0].GetFrameIP(), "10.0.0.9");
}

} // namespace
} // namespace ArdoVizedo
