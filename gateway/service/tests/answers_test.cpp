// What a desktop is told, and how soon, against a core on a free port and
// the frame emulator on 127.0.0.1: a request sent right after set-intercom
// is answered on an intercom of any size, an outage is reported once however
// many times the link is reset, and answers are never held back for the
// desktop's acknowledgement.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "api/resource_messages.h"
#include "api/session_messages.h"
#include "gateway/service/tests/core_fixture.h"
#include "testing/frame-emulator/frame_emulator.h"
#include "testing/support/socket_delay.h"

namespace AnswersTesting {

using namespace ServiceTest;

// One second of the session lasts 200 ms: a lost link is noticed after four.
constexpr double kSecondsScale = 0.2;
// Populating thousands of ports under a sanitizer on two cores takes a while.
constexpr auto kPopulationBound = 120s;

ArdoTesting::EmulatedIntercom FrameWithPorts(std::uint16_t ports) {
    ArdoTesting::EmulatedIntercom intercom;
    intercom.identity.portCount = ports;
    intercom.identity.idWord2 = intercom.identity.idWord3 = ports;
    return intercom;
}

class AnswersTest : public GatewayCoreFixture {
protected:
    AnswersTest() : GatewayCoreFixture(ArdoComm::SessionTiming{}.scaled(kSecondsScale)) {}
    ~AnswersTest() override {
        if (frame) frame->setSilent(false);
        core.Stop(); // the live clients' threads end before the emulator goes
    }

    std::string StartFrame(ArdoTesting::EmulatedIntercom intercom = {}) {
        frame.emplace(std::move(intercom));
        return "127.0.0.1:" + std::to_string(frame->start());
    }

    std::size_t CommLines(const std::string& text) const {
        const auto texts = commLog.Texts();
        return static_cast<std::size_t>(std::count_if(
            texts.begin(), texts.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    std::optional<ArdoTesting::FrameEmulator> frame;
};

// The list comes before the client's connected report has reached the
// worker: it waits for the configuration, then is answered with the names.
TEST_F(AnswersTest, AListSentRightAfterSetIntercomIsAnsweredOnAnySize) {
    const int port = StartCore();
    for (const std::uint16_t ports : {std::uint16_t{512}, std::uint16_t{2400}}) {
        SCOPED_TRACE(ports);
        const std::string address = StartFrame(FrameWithPorts(ports));
        auto client = Connect(port);
        ASSERT_NE(client, nullptr);
        SetIntercom(*client, address);
        QuenbyMessages::TavroMessage list(ToInt(MessageType::ResourceListRequest));
        ASSERT_TRUE(client->Send(list));
        const auto answer = client->WaitFor<QuenbyMessages::ResourceListResponse>(
            ToInt(MessageType::ResourceListResponse), kPopulationBound);
        ASSERT_NE(answer, nullptr);
        const auto resources = answer->GetMatrixResources();
        EXPECT_TRUE(std::any_of(resources.begin(), resources.end(), [](const auto& resource) {
            return resource.GetResourceType() == 0 && resource.GetResourceIndex() == 0 &&
                   resource.GetAlpha(3).text == std::optional<std::string>("P1");
        }));
        EXPECT_NE(client->WaitFor(ToInt(MessageType::SetIntercomResponse), kBound), nullptr);
        client->Close();
        ASSERT_TRUE(Eventually([&] { return SessionCount() == 0; }));
    }
    EXPECT_FALSE(Contains(log.Texts(), "  Error: ClientConfig not created."));
}

// While the frame stays silent the link is reset again and again; the
// desktop hears of the outage once, and of the recovery once.
TEST_F(AnswersTest, AnOutageIsReportedOnceHoweverOftenTheLinkIsReset) {
    auto client = ConnectTo(StartFrame());
    ASSERT_NE(client, nullptr);
    frame->setSilent(true);
    const auto lost =
        client->WaitFor<QuenbyMessages::IntercomStatusChanged>(ToInt(MessageType::IntercomStatusChanged), kBound);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->GetStatus(), 1);
    const std::size_t resetsBefore = CommLines("SessionState=Disconnected");
    ASSERT_TRUE(Eventually([&] { return CommLines("SessionState=Disconnected") >= resetsBefore + 3; }, 60s));
    frame->setSilent(false);
    const auto back =
        client->WaitFor<QuenbyMessages::IntercomStatusChanged>(ToInt(MessageType::IntercomStatusChanged), kBound);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetStatus(), 4) << "no second report of the outage came before the recovery";
}

// Every answer leaves at once: the gateway never waits for the desktop to
// acknowledge its last segment before it sends the next.
TEST_F(AnswersTest, AcceptedSocketsSendWithoutDelay) {
    const int port = StartCore();
    auto first = Connect(port);
    auto second = Connect(port);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(Eventually([&] { return SessionCount() == 2; }));
    // The gateway's ends of the two connections.
    EXPECT_EQ(ArdoTesting::SendsWithoutDelay(port, ArdoTesting::SocketEnd::Local), std::vector<bool>({true, true}));
}

} // namespace AnswersTesting
