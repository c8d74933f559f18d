// The port allocation table of an intercom that allocates its ports, read
// from a setup file: the table, edits with the warnings they move, edits
// the table cannot take, and apply and clear.

#include <gtest/gtest.h>

#include <functional>

#include "api/change_messages.h"
#include "api/configuration_messages.h"
#include "api/query_messages.h"
#include "gateway/clients/intercom_client.h"
#include "gateway/comm/intercom_changes.h"
#include "gateway/comm/tests/log_capture.h"
#include "gateway/model/port.h"
#include "gateway/model/port_allocation.h"
#include "gateway/sessions/tests/session_fixture.h"

namespace ArdoVizedo {
namespace {

using QuenbyMessages::PortAllocationChangeRequest;
using QuenbyMessages::Data::Frame;
using QuenbyMessages::Data::PortAllocationEntry;
namespace C = Tessel::Model::Capability;

constexpr int kAnalog = 1;
constexpr int kDuplicateChannel = 7;

// Four analog ports on channels 1 to 4: no warnings.
Tessel::Model::ConfigurationModelSet AllocatingIntercom() {
    auto set = Testing::SmallIntercom();
    set.capabilities.set(C::PEXLEY_INTERCOM, true);
    set.capabilities.set(C::PORT_ALLOCATION, true);
    for (std::uint16_t index = 0; index < 4; ++index) {
        Tessel::Model::PortModel port(index);
        port.allocation.connectionType = kAnalog;
        port.allocation.allocationChannel = static_cast<std::uint8_t>(index + 1);
        set.ports.emplace(index, port);
    }
    return set;
}

PortAllocationEntry Entry(int port, std::function<void(PortAllocationEntry&)> fill = {}) {
    PortAllocationEntry entry(port);
    if (fill) fill(entry);
    return entry;
}

PortAllocationChangeRequest Edit(int frameIndex, std::vector<PortAllocationEntry> entries) {
    PortAllocationChangeRequest request;
    Frame frame(frameIndex);
    frame.SetPortAllocationTable(entries);
    request.GetFrameMapping().GetFrames().push_back(frame);
    return request;
}

// What an entry of an answer says, in one line.
std::string Describe(const PortAllocationEntry& entry) {
    std::string text = "port " + std::to_string(entry.GetPortIndex());
    if (const auto channel = entry.GetAllocationIndex()) text += " channel " + std::to_string(*channel);
    if (const auto warning = entry.GetWarning()) text += " warning " + std::to_string(*warning);
    return text;
}

std::vector<std::string> Describe(const QuenbyMessages::PortAllocationChangeResponse& response) {
    std::vector<std::string> lines;
    for (const auto& frame : response.GetFrameMapping().GetFrames()) {
        for (const auto& entry : frame.GetPortAllocationTable()) lines.push_back(Describe(entry));
    }
    return lines;
}

struct AllocationSession : Testing::SessionFixture {
    AllocationSession() : SessionFixture(Testing::Loaded::FromFile, AllocatingIntercom()) {}
    PortAllocationHandler& handler() { return session->GetPortAllocationHandler(); }
    std::uint8_t channel(std::uint16_t port) { return pending().port(port)->allocation().allocationChannel(); }
};

TEST(PortAllocationHandlerTest, TheTableListsEveryPortWithWhatItIsOffered) {
    AllocationSession fixture;
    const auto response = fixture.handler().ProcessPortAllocationRequest();
    ASSERT_NE(response, nullptr);
    const auto& frames = response->GetFrameMapping().GetFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].GetAvailableConnectionTypes(), (std::vector<int>{1, 4, 5, 0}));
    const auto& table = frames[0].GetPortAllocationTable();
    ASSERT_EQ(table.size(), 4u);
    for (int port = 0; port < 4; ++port) {
        EXPECT_EQ(table[port].GetPortIndex(), port);
        EXPECT_EQ(table[port].GetConnection().AsOptional(), kAnalog);
        EXPECT_EQ(table[port].GetAllocationIndex().AsOptional(), port + 1);
    }
}

// An edit writes the pending values at once, without an action, and answers
// with the ports whose values or warnings changed: the untouched port whose
// channel is now taken twice, a channel repeated over an unset pending value,
// and a port whose warning is computed for the first time (none before).
TEST(PortAllocationHandlerTest, AnEditAnswersWithTheValuesAndWarningsItChanged) {
    AllocationSession fixture;
    const auto response = fixture.handler().ProcessPortAllocationChange(
        Edit(0, {Entry(1, [](auto& e) { e.SetAllocationIndex(1); }), Entry(2, [](auto& e) { e.SetAllocationIndex(3); }),
                 Entry(1, [](auto& e) { e.SetAllocationIndex(4); })})); // a second entry for a port is ignored
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->GetResult(), PortAllocationHandler::kChangeResult);
    EXPECT_EQ(Describe(*response), (std::vector<std::string>{"port 0 warning 7", "port 1 channel 1 warning 7",
                                                             "port 2 channel 3 warning 0", "port 3 warning 0"}));
    EXPECT_EQ(fixture.channel(1), 1);
    EXPECT_EQ(fixture.session->GetActionHistory().undoDepth(), 0u) << "no undo for the table";

    // The same channel once more: the port is listed with nothing changed.
    const auto again =
        fixture.handler().ProcessPortAllocationChange(Edit(0, {Entry(1, [](auto& e) { e.SetAllocationIndex(1); })}));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Describe(*again), (std::vector<std::string>{"port 1"}));
    // Entries that ask for nothing and move no warning, and an edit of no
    // frame: taken, with nothing to say, so that the desktop's wait ends.
    for (const auto& nothing :
         {Edit(0, {Entry(3, [](auto& e) { e.SetWarning(kDuplicateChannel); })}), PortAllocationChangeRequest()}) {
        const auto taken = fixture.handler().ProcessPortAllocationChange(nothing);
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->GetResult(), PortAllocationHandler::kChangeResult);
        EXPECT_TRUE(taken->GetFrameMapping().GetFrames().empty());
    }
    EXPECT_EQ(fixture.TimeoutErrors(), 0);
}

// Refused whole, and answered with the failure in the words of its line.
TEST(PortAllocationHandlerTest, EditsTheTableCannotTakeAreRefusedWhole) {
    struct Case {
        const char* what;
        PortAllocationChangeRequest request;
    };
    auto channel = [](int value) { return [value](PortAllocationEntry& e) { e.SetAllocationIndex(value); }; };
    const Case cases[] = {
        {"a port beyond the count", Edit(0, {Entry(0, channel(9)), Entry(4, channel(9))})},
        {"a negative port", Edit(0, {Entry(-1, channel(9))})},
        {"a port wrapping to 0 in 16 bits", Edit(0, {Entry(65536, channel(9))})},
        {"a port listed under another frame", Edit(1, {Entry(0, channel(9))})},
        {"a frame index wrapping to 0 in 8 bits", Edit(256, {Entry(0, channel(9))})},
        {"a channel beyond 8 bits", Edit(0, {Entry(0, channel(265))})},
        {"a connection type not offered", Edit(0, {Entry(0, [](auto& e) { e.SetConnection(9); })})},
        {"a cloud connection type not offered", Edit(0, {Entry(0, [](auto& e) { e.SetCloudConnection(7); })})},
    };
    for (const Case& c : cases) {
        AllocationSession fixture;
        std::vector<std::pair<int, std::string>> failures;
        const EventTokenList tokens{fixture.session->GetErrorResponseEvent().Subscribe(
            [&failures](QuenbyClient&, const QuenbyMessages::MessageResponse& failure) {
                failures.emplace_back(failure.GetStatus(), failure.GetErrorMessage());
            })};
        EXPECT_EQ(fixture.handler().ProcessPortAllocationChange(c.request), nullptr) << c.what;
        EXPECT_EQ(failures, (std::vector<std::pair<int, std::string>>{{2, "Invalid PAT change request"}})) << c.what;
        EXPECT_EQ(fixture.channel(0), 1) << c.what;
        EXPECT_TRUE(fixture.PendingTexts().empty()) << c.what;
    }
}

// A file takes no allocation record; the pending connections and channels go
// with an apply of type 12 only, and a clear of type 13 drops them too.
TEST(PortAllocationHandlerTest, OnlyItsOwnTypesApplyOrClearTheEdits) {
    AllocationSession fixture;
    auto edit = [&](int channel) {
        ASSERT_NE(fixture.handler().ProcessPortAllocationChange(
                      Edit(0, {Entry(3, [channel](auto& e) { e.SetAllocationIndex(channel); })})),
                  nullptr);
    };
    auto change = [&](QuenbyAPI::ChangeType type) {
        fixture.session->GetChangeHandler().ProcessChangeRequest(QuenbyMessages::ChangeRequest(type));
    };
    edit(9);
    change(QuenbyAPI::ChangeType::ALL_CHANGES);
    change(QuenbyAPI::ChangeType::CLEAR_ALL);
    EXPECT_EQ(fixture.channel(3), 9);

    change(QuenbyAPI::ChangeType::PORT_ALLOCATION);
    EXPECT_EQ(fixture.channel(3), 4);
    for (const auto& batch : fixture.client->applied) EXPECT_TRUE(batch.empty());

    edit(10);
    change(QuenbyAPI::ChangeType::PORT_ALLOCATION_CLEAR);
    EXPECT_EQ(fixture.channel(3), 4);
}

// A live client that keeps what it is handed instead of sending it.
class KeepingClient : public IntercomClient {
public:
    KeepingClient() : IntercomClient(0x7F000001) {} // never started
    void SendMessage(std::unique_ptr<ArdoComm::Change> change) override { kept.push_back(std::move(change)); }
    void ApplyPendingChanges() override { ++applies; }

    std::vector<std::unique_ptr<ArdoComm::Change>> kept;
    int applies = 0;
};

TEST(PortAllocationHandlerTest, AnApplyHandsALiveClientTheTable) {
    const CommTest::LogCapture commLog; // the never-started session's lines, kept off the console
    auto client = std::make_shared<KeepingClient>();
    client->GetIntercomConfiguration().waitControl()->setSecondLength(std::chrono::milliseconds(1));
    client->GetIntercomConfiguration().loadModelSet(AllocatingIntercom());
    auto session = std::make_shared<QuenbyClient>(ConnectionHandle(), Model::TaskPoster{});
    session->SetClient(client);
    ASSERT_TRUE(session->CreateClientConfig());
    ASSERT_NE(session->GetPortAllocationHandler().ProcessPortAllocationChange(
                  Edit(0, {Entry(3, [](auto& e) { e.SetAllocationIndex(9); })})),
              nullptr);

    session->GetChangeHandler().ProcessChangeRequest(
        QuenbyMessages::ChangeRequest(QuenbyAPI::ChangeType::PORT_ALLOCATION));
    ASSERT_EQ(client->kept.size(), 1u);
    EXPECT_NE(dynamic_cast<const ArdoComm::PortAllocationChange*>(client->kept[0].get()), nullptr);
    EXPECT_EQ(client->applies, 1);
    EXPECT_EQ(session->GetClientConfig()->port(3)->allocation().allocationChannel(), 4) << "sent, so no longer pending";
}

} // namespace
} // namespace ArdoVizedo
