#include "gateway/comm/intercom.h"

#include "gateway/comm/function_change.h"
#include "gateway/comm/intercom_changes.h"
#include "gateway/comm/port_changes.h"
#include "gateway/comm/resource_list_changes.h"
#include "log_capture.h"
#include "message_builders.h"
#include "message_text.h"

#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/key_bits_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/status_report_messages.h"
#include "protocol/messages/status_version_messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using namespace CommTest;
using namespace ArdoComm;
using namespace Tessel::Message;
using Tessel::Model::FunctionListModel;
using Tessel::Model::FunctionModel;
using Lines = std::vector<std::string>;

namespace {

constexpr std::uint32_t kFrameAddress = 0x0A000001;

class IntercomTest : public ::testing::Test {
protected:
    void identify(const Identification& identification = {}) { intercom.ApplyMessage(*identification.reply()); }

    std::unique_ptr<Change> names(std::uint16_t index, const char* text) {
        auto list = std::make_unique<FunctionListModel>(0);
        FunctionModel function(0, index);
        function.alpha(1).text = text;
        list->functions.emplace(index, function);
        return std::make_unique<FunctionChange>(std::move(list));
    }

    Intercom intercom{Endpoint::v4(kFrameAddress)};
    LogCapture log{"Ardo.Comm"};
};

Bytes connection(const std::string& name, std::uint32_t number, std::uint16_t flags) {
    return join({text(name, 24, '\0'), bytes({0}), be16({flags}), be32({number})});
}

} // namespace

TEST_F(IntercomTest, PendingChangesGoOutFirstAddedFirstThenTheirReadBacks) {
    intercom.AddPendingChange(names(5, "A"));
    Tessel::Model::IFBModel ifb(2);
    ifb.input = 1;
    ifb.output = 2;
    intercom.AddPendingChange(std::make_unique<IFBChange>(IFBChange::Resources{{2, ifb}}));
    // A later change of the same function must win over the earlier one.
    intercom.AddPendingChange(names(5, "B"));
    EXPECT_TRUE(intercom.HasPendingChanges());
    EXPECT_FALSE(intercom.NeedsReplication());
    EXPECT_EQ(describe(intercom.BuildChangeMessages()),
              (Lines{R"(AlphaSet ft=0 size=1 range=5+1 {5:"A"})", "IFBSetExtended range=2+1 {2:(1,65535,2)}",
                     R"(AlphaSet ft=0 size=1 range=5+1 {5:"B"})", "ActivateAll"}));
    EXPECT_FALSE(intercom.HasPendingChanges());
    EXPECT_EQ(describe(intercom.TakeFollowUpMessages()),
              (Lines{"AlphaRequest m=0 ft=0 size=1 range=5+1", "IFBRequestExtended range=2+1",
                     "AlphaRequest m=0 ft=0 size=1 range=5+1"}));
}

TEST_F(IntercomTest, StructureChangesAreMadeOverTheFramesStructureOnly) {
    Tessel::Model::IntercomConfigurationModel structure;
    structure.ifbCount = 20;
    intercom.AddPendingChange(std::make_unique<IntercomStructureChange>(IntercomStructureChange::Apply, structure));
    EXPECT_TRUE(intercom.BuildChangeMessages().empty());
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Intercom structure change not sent: the frame's current structure has not arrived yet");

    Identification identification;
    identification.ports = 48;
    identification.partyLines = 16;
    identify(identification);
    intercom.AddPendingChange(std::make_unique<IntercomStructureChange>(IntercomStructureChange::Apply, structure));
    const auto messages = intercom.BuildChangeMessages();
    ASSERT_EQ(describe(messages), (Lines{"ReconfigureIntercomRev4", "ActivateAll"}));
    const auto& data = dynamic_cast<const ReconfigureIntercomRev4&>(*messages[0]).GetData();
    EXPECT_EQ(data.requestKind, 1u);
    EXPECT_EQ(data.ifbCount, 20);
    EXPECT_EQ(data.portCount, 48);
    EXPECT_EQ(data.partyLineCount, 16);
}

TEST_F(IntercomTest, PortAllocationFollowsTheFramesOfTheFrameTable) {
    Identification identification;
    identification.frames = 2;
    identification.ports = 4;
    identification.frameA = {2, 2};
    identify(identification);
    std::map<std::uint16_t, Tessel::Model::PortModel> ports;
    for (std::uint16_t port = 0; port < 4; ++port) {
        ports[port].allocation.connectionType = 1;
        ports[port].allocation.allocationChannel = static_cast<std::uint8_t>(port);
    }
    PortAllocationChange change(std::move(ports));
    intercom.PrepareChange(change);
    ASSERT_TRUE(change.Build());
    EXPECT_EQ(describe(change.GetSetMessages()),
              (Lines{"PexleyPortAllocationTableSet ports=4 [(1,0),(1,1),(1,2),(1,3)]"}));
}

TEST_F(IntercomTest, KeyFlagsTheFrameReportedSurviveAChangeOfAnotherKey) {
    identify();
    KeyRestrictedRequest request;
    request.SetRange(3, 1);
    request.SetPageCount(1);
    request.SetKeyCount(8);
    intercom.ApplyMessage(*replyTo(request, bytes({0b0000'0001, 0b0000'0000})));

    Tessel::Model::PageModel page(0);
    page.keys[1].talkRestricted = 1;
    page.keys[1].listenRestricted = 0;
    page.keys[0].label = "MIC"; // only the label of key 0 changes
    intercom.AddPendingChange(std::make_unique<PortChange>(3, nullptr, std::vector{page}));
    EXPECT_EQ(describe(intercom.BuildChangeMessages()),
              (Lines{R"(KeyLabelSet port=3 page=0 {0:(1,"MIC")})",
                     "KeyRestrictedSet range=3+1 talk{(3,0,0):1,(3,0,1):1,(3,0,2):0,(3,0,3):0,(3,0,4):0,(3,0,5):0,"
                     "(3,0,6):0,(3,0,7):0} listen{(3,0,0):0,(3,0,1):0,(3,0,2):0,(3,0,3):0,(3,0,4):0,(3,0,5):0,"
                     "(3,0,6):0,(3,0,7):0}",
                     "ActivateAll"}));
}

TEST_F(IntercomTest, IdentityRepliesReportTheirStatus) {
    std::vector<std::optional<bool>> flags;
    const auto token = intercom.StatusChanged.Subscribe(
        [&](const IntercomStatusModel* status) { flags.push_back(status->idStatusFlag); });

    identify();
    Identification portless;
    portless.ports = 0;
    identify(portless);
    intercom.ApplyMessage(SingleByteRequest(SingleByteRequest::Disconnect));
    EXPECT_EQ(flags, (std::vector<std::optional<bool>>{true, false}));
}

TEST_F(IntercomTest, ConnectionsAreSortedByNameThenNumber) {
    std::vector<ConnectionEntry> connections;
    const auto token =
        intercom.StatusChanged.Subscribe([&](const IntercomStatusModel* status) { connections = status->connections; });
    intercom.ApplyMessage(
        *received<ConnectionsRequest>(join({bytes({4}), connection("desk", 7, 1), connection("Bay", 2, 0),
                                            connection("desk", 3, 2), connection("Ba", 9, 0)})));
    EXPECT_EQ(connections, (std::vector<ConnectionEntry>{{"Ba", 9, 0}, {"Bay", 2, 0}, {"desk", 3, 2}, {"desk", 7, 1}}));
}

TEST_F(IntercomTest, MessagesAreNotedAndRoutedToWhatTheyChange) {
    identify();
    std::vector<std::pair<std::uint16_t, bool>> online;
    const auto token = intercom.MachineStatuses().machineStatusChanged.Subscribe(
        [&](std::uint16_t port, bool state) { online.emplace_back(port, state); });
    MachineStatusRequest status;
    status.SetMachineType(2);
    status.SetRange(3, 1);
    intercom.ApplyMessage(*replyTo(status, bytes({0x80})));
    EXPECT_EQ(online, (std::vector<std::pair<std::uint16_t, bool>>{{3, true}}));

    AliasRequest aliases(std::uint8_t{0}, std::uint8_t{1});
    aliases.SetMatrixIndex(2);
    aliases.SetRange(0, 1);
    intercom.ApplyMessage(*replyTo(aliases, join({be16({1}), text("AB", 4)})));
    EXPECT_NE(intercom.Configuration().FindMatrix(2), nullptr);

    intercom.ApplyMessage(CrosspointForceInhibitOutputRequest());
    intercom.ApplyMessage(SIPPortRequestExtended());
    for (const std::uint16_t type : {35, 50, 31, 360}) {
        EXPECT_TRUE(intercom.ReceivedMessages().messageTypeReceived(type)) << type;
    }
}

TEST_F(IntercomTest, NothingThatGoesWrongLeavesApplyMessage) {
    Bytes adapters(1, 0x01);
    for (int i = 0; i < 2; ++i) {
        adapters = join({adapters, bytes({0}), be32({0x0A000001, 0, 0}), be16({0}), bytes({2, 0, 0, 0, 0, 1})});
    }
    Intercom v6{*Endpoint::parse("fe80::1")};
    EXPECT_NO_THROW(v6.ApplyMessage(*received<IPParametersRequest>(adapters)));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Intercom: IP_PARAMS_RQST dropped: the frame's address is not IPv4");

    const auto token = intercom.StatusChanged.Subscribe(
        [](const IntercomStatusModel*) { throw std::runtime_error("subscriber failed"); });
    EXPECT_NO_THROW(identify());
}

TEST_F(IntercomTest, ChangesMayBeAddedWhileMessagesAreAppliedAndAppliesRun) {
    identify();
    KeyRestrictedRequest request;
    request.SetRange(0, 1);
    request.SetPageCount(1);
    request.SetKeyCount(8);
    const auto reply = replyTo(request, bytes({0x01, 0x00}));
    intercom.ApplyMessage(*reply);

    constexpr int kChanges = 200;
    std::atomic<bool> added{false};
    std::atomic<bool> done{false};
    std::thread receiver([&] {
        while (!done) {
            intercom.ApplyMessage(*reply);
            intercom.TakeFollowUpMessages();
        }
    });
    std::thread gateway([&] {
        for (int i = 0; i < kChanges; ++i) {
            Tessel::Model::PageModel page(0);
            page.keys[1].talkRestricted = 1;
            intercom.AddPendingChange(std::make_unique<PortChange>(0, nullptr, std::vector{page}));
        }
        added = true;
    });
    std::size_t sent = 0;
    while (!added || intercom.HasPendingChanges()) {
        for (const auto& message : intercom.BuildChangeMessages()) {
            sent += message->messageType() == KeyRestrictedSet::kType ? 1 : 0;
        }
    }
    gateway.join();
    done = true;
    receiver.join();
    EXPECT_EQ(sent, std::size_t{kChanges});
}
