/*
 * Checks which messages and log lines OutgoingUpdates produces when a session's events fire. In
 * the first part each test emits an event on a session without a client; the subscribed handlers
 * call a send function that stores the message as JSON, and a LogCapture keeps the log lines.
 * Since both are read straight after Emit, the handlers must run within that call. The second part
 * connects a desktop client to a running gateway and waits for the updates that real changes
 * cause. Message types and status values are compared as plain numbers in the first part, so
 * renumbering an enumeration shows up here.
 */
#include "gateway/service/outgoing_updates.h"

#include <gtest/gtest.h>
#include <jsoncpp/json/value.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/change_messages.h"
#include "api/configuration_messages.h"
#include "api/firmware_messages.h"
#include "api/keypanel_messages.h"
#include "api/list_messages.h"
#include "api/party_line_messages.h"
#include "api/port_messages.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "api/session_messages.h"
#include "gateway/clients/client.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/service/tests/core_fixture.h"
#include "gateway/service/tests/log_capture.h"

namespace {

using ArdoVizedo::OutgoingUpdates;
using ArdoVizedo::QuenbyClient;
using Connection = QuenbyClient::ConnectionState;
using Authorization = QuenbyClient::AuthorizationState;

// The session's events bound to the senders, with every sent message and
// every line of "Ardo.Vizedo" kept. The session has no client.
class OutgoingUpdatesTest : public ::testing::Test {
protected:
    std::vector<std::string> Lines() const { return capture_.Texts(); }

    // Members are built in the order they are declared and destroyed in reverse. The capture
    // therefore listens before the updates object exists and is the last to go, and sent_ and
    // failSends_ are ready before the send function can use them.
    ServiceTest::LogCapture capture_{"Ardo.Vizedo"};
    // Each sent message as the desktop reads it.
    std::vector<Json::Value> sent_;
    // Makes the send function throw, as a broken connection would, before it stores anything.
    bool failSends_ = false;
    // Takes the place of the real connection. The message is turned into JSON at once, so sent_
    // keeps its own copy and does not depend on the message after the handler returns.
    OutgoingUpdates updates_{[this](const ArdoVizedo::ConnectionHandle&, QuenbyMessages::TavroMessage& message) {
        if (failSends_) throw std::runtime_error("connection gone");
        sent_.push_back(message.ToJson());
    }};
    std::shared_ptr<QuenbyClient> session_ =
        std::make_shared<QuenbyClient>(ArdoVizedo::ConnectionHandle{}, ArdoVizedo::Model::TaskPoster{});
    // Built last, as it needs both the updates object and the session, and so released first,
    // while both still exist.
    EventTokenList tokens_ = updates_.Subscribe(*session_);
};

int TypeOf(const Json::Value& message) { return message["messageType"].asInt(); }

// One row of the state tables: the pair that is emitted, then the status number and log line
// expected for it. Where status is empty, line is null and must not be read.
struct StateCase {
    Connection connection;
    Authorization authorization;
    std::optional<int> status; // none: nothing sent or logged
    const char* line;
};

TEST_F(OutgoingUpdatesTest, SetIntercomAnswerByState) {
    // Authorization tells the answers apart only while the connection is Connected: Complete gives
    // 4, NeedInsecureAuth 2 and NeedSecureAuth 3. The other connection states that are answered
    // have a status of their own, such as 1 for Disconnected.
    const StateCase cases[] = {
        {Connection::Connected, Authorization::Complete, 4, "  Sending SetIntercomResponse {State=Connected}"},
        {Connection::Connected, Authorization::NeedInsecureAuth, 2,
         "  Sending SetIntercomResponse {State=InsecureAuthNeeded}"},
        {Connection::Connected, Authorization::NeedSecureAuth, 3,
         "  Sending SetIntercomResponse {State=SecureAuthNeeded}"},
        {Connection::Disconnected, Authorization::Unknown, 1, "  Sending SetIntercomResponse {State=UnableToConnect}"},
        {Connection::DeviceInStandbyMode, Authorization::Unknown, 6,
         "  Sending SetIntercomResponse {State=DeviceInStandbyMode}"},
        {Connection::NoSessionsAvailable, Authorization::Unknown, 7,
         "  Sending SetIntercomResponse {State=NoSessions}"},
        // A conflict is only reported for a live client; this session has none.
        {Connection::CapabilityConflict, Authorization::Unknown, std::nullopt, nullptr},
        {Connection::Trying, Authorization::Unknown, std::nullopt, nullptr},
        {Connection::Uninitialized, Authorization::Unknown, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        sent_.clear();
        // The capture runs on through all cases and is not emptied like sent_, so each case
        // compares with the number of lines before it.
        const auto before = Lines().size();
        session_->GetConnectResultEvent().Emit(*session_, c.connection, c.authorization);
        const auto lines = Lines();
        if (!c.status) {
            EXPECT_TRUE(sent_.empty()) << static_cast<int>(c.connection);
            EXPECT_EQ(lines.size(), before);
            continue;
        }
        // Stops the test here if nothing was sent, since sent_[0] below would not exist.
        ASSERT_EQ(sent_.size(), 1u) << c.line;
        EXPECT_EQ(TypeOf(sent_[0]), 29);
        EXPECT_EQ(sent_[0]["status"].asInt(), *c.status);
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back(), c.line);
    }
    // Without a client the data record names no address of a frame.
    session_->GetConnectResultEvent().Emit(*session_, Connection::Connected, Authorization::Complete);
    EXPECT_EQ(sent_.back()["data"]["ipAddress"].asString(), "0.0.0.0");
}

TEST_F(OutgoingUpdatesTest, StatusChangeByState) {
    // The order of the rows matters, because a status equal to the last one told is not sent
    // again. The expected statuses run 4, 3, 4, 1, 6, 7, so no two neighbours are equal; putting
    // the InvalidAuth row right after Complete would give 4 twice and send nothing the second
    // time. Disconnected gives 1 even with Complete, so the connection is decided before the
    // authorization.
    const StateCase cases[] = {
        {Connection::Connected, Authorization::Unknown, std::nullopt, nullptr},
        {Connection::Connected, Authorization::Working, std::nullopt, nullptr},
        {Connection::Connected, Authorization::Complete, 4, "  Sending IntercomStatusChanged {State=Connected}"},
        {Connection::Connected, Authorization::NeedSecureAuth, 3,
         "  Sending IntercomStatusChanged {State=SecureAuthNeeded}"},
        {Connection::Connected, Authorization::InvalidAuth, 4, "  Sending IntercomStatusChanged {State=Connected}"},
        {Connection::Disconnected, Authorization::Complete, 1,
         "  Sending IntercomStatusChanged {State=UnableToConnect}"},
        {Connection::DeviceInStandbyMode, Authorization::Unknown, 6, "  Sending IntercomStatusChanged {State=Standy}"},
        {Connection::NoSessionsAvailable, Authorization::Unknown, 7,
         "  Sending IntercomStatusChanged {State=NoSessions}"},
        {Connection::CapabilityConflict, Authorization::Unknown, std::nullopt, nullptr},
        {Connection::Trying, Authorization::Unknown, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        sent_.clear();
        const auto before = Lines().size();
        session_->GetSessionStateEvent().Emit(*session_, c.connection, c.authorization);
        if (!c.status) {
            EXPECT_TRUE(sent_.empty());
            EXPECT_EQ(Lines().size(), before);
            continue;
        }
        ASSERT_EQ(sent_.size(), 1u) << c.line;
        EXPECT_EQ(TypeOf(sent_[0]), 30);
        EXPECT_EQ(sent_[0]["status"].asInt(), *c.status);
        EXPECT_EQ(Lines().back(), c.line);
    }
}

// An outage's reset cycles report the same state again and again: the
// desktop hears of each change once, and a new client starts afresh.
TEST_F(OutgoingUpdatesTest, StatusChangeIsSentOncePerChange) {
    // Traced through: Connected with Complete sends 4 and the first Disconnected sends 1. The
    // Trying reports send nothing and do not erase the remembered 1, so the later Disconnected
    // reports stay silent although their authorization differs. Working sends nothing either, the
    // next Complete sends 4, and InvalidAuth maps to 4 again and is dropped. Three messages
    // remain: 4, 1, 4.
    const std::pair<Connection, Authorization> reports[] = {
        {Connection::Connected, Authorization::Complete},    {Connection::Disconnected, Authorization::Complete},
        {Connection::Trying, Authorization::Unknown},        {Connection::Disconnected, Authorization::Unknown},
        {Connection::Trying, Authorization::Unknown},        {Connection::Disconnected, Authorization::Unknown},
        {Connection::Connected, Authorization::Working},     {Connection::Connected, Authorization::Complete},
        {Connection::Connected, Authorization::InvalidAuth},
    };
    for (const auto& [connection, authorization] : reports) {
        session_->GetSessionStateEvent().Emit(*session_, connection, authorization);
    }
    ASSERT_EQ(sent_.size(), 3u);
    EXPECT_EQ(sent_[0]["status"].asInt(), 4);
    EXPECT_EQ(sent_[1]["status"].asInt(), 1);
    EXPECT_EQ(sent_[2]["status"].asInt(), 4);

    // A set-intercom result counts as told; a new client forgets it.
    session_->GetConnectResultEvent().Emit(*session_, Connection::Disconnected, Authorization::Unknown);
    // The connect result just before was sent as the fourth message and told the desktop the same
    // state, so this report must add nothing.
    session_->GetSessionStateEvent().Emit(*session_, Connection::Disconnected, Authorization::Unknown);
    EXPECT_EQ(sent_.size(), 4u);
    // The session had no client before either; the call alone makes the remembered status be
    // forgotten, even with null. The same report is therefore sent once more, now as a status
    // change.
    session_->SetClient(nullptr);
    session_->GetSessionStateEvent().Emit(*session_, Connection::Disconnected, Authorization::Unknown);
    ASSERT_EQ(sent_.size(), 5u);
    EXPECT_EQ(TypeOf(sent_[4]), 30);
}

TEST_F(OutgoingUpdatesTest, LoginResultIsLoggedForEveryStateAndSentForFour) {
    // The number is the expected loginStatus; 0 marks a state for which no message may go out.
    const std::pair<Authorization, int> cases[] = {
        {Authorization::Complete, 1},         {Authorization::InvalidAuth, 2}, {Authorization::NeedSecureAuth, 3},
        {Authorization::NeedInsecureAuth, 4}, {Authorization::Working, 0},     {Authorization::Unknown, 0},
    };
    for (const auto& [authorization, status] : cases) {
        sent_.clear();
        session_->GetLoginResultEvent().Emit(*session_, authorization);
        if (status == 0) {
            EXPECT_TRUE(sent_.empty());
        } else {
            ASSERT_EQ(sent_.size(), 1u);
            EXPECT_EQ(sent_[0]["loginStatus"].asInt(), status);
        }
    }
    const auto lines = Lines();
    // Six states give six lines, so Working and Unknown are logged as well, although nothing is
    // sent for them.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "  Sending LoginResponse {Result=Complete}");
    EXPECT_EQ(lines[1], "  Sending LoginResponse {Result=InvalidAuth}");
    EXPECT_EQ(lines[4], "  Sending LoginResponse {Result=Working}");
}

// Emits one event after another and compares all types and lines at the end, so the order of the
// events is part of what is checked. The parameter objects are locals passed by pointer and have
// to live until Emit returns.
TEST_F(OutgoingUpdatesTest, ModelUpdatesNameWhatChanged) {
    Tessel::Model::PortModel plain(3);
    const ArdoVizedo::Model::PortChangedEventParameters plainPort(plain);
    session_->GetPortChangedEvent().Emit(*session_, &plainPort);
    Tessel::Model::PortModel firmware(4);
    // A port that carries a firmware version goes out as a different message, type 99 in place of
    // 44.
    firmware.firmwareVersion = std::string("2.1");
    const ArdoVizedo::Model::PortChangedEventParameters firmwarePort(firmware);
    session_->GetPortChangedEvent().Emit(*session_, &firmwarePort);

    QuenbyMessages::KeyPanelUpdate keypanel(QuenbyMessages::Data::KeyActivityInfo(5, 1));
    session_->GetKeyPanelUpdateEvent().Emit(*session_, &keypanel);

    ArdoVizedo::Model::KeyChangedEventParameters key(6, 2, 9, Tessel::Model::KeyModel{});
    session_->GetKeyChangedEvent().Emit(*session_, &key);

    // The first argument selects the message: 7 leads to a MatrixResourceUpdate, while 1 below
    // leads to a ResourceUpdate for a PartyLine. For the matrix, the logged index is the
    // function's second argument, 2, and not the 0 passed with the event.
    Tessel::Model::FunctionModel matrixName(7, 2);
    ArdoVizedo::Model::ResourceChangedEventParameters matrix(0, matrixName);
    session_->GetResourceChangedEvent().Emit(*session_, &matrix);
    Tessel::Model::FunctionModel partyLine(1, 5);
    // A nullified function is still sent as a ResourceUpdate; the line marks it with
    // IsPlaceholder.
    partyLine.setNullified(true);
    ArdoVizedo::Model::ResourceChangedEventParameters placeholder(0, partyLine);
    session_->GetResourceChangedEvent().Emit(*session_, &placeholder);
    ArdoVizedo::Model::ResourceChangedEventParameters plainResource(1, Tessel::Model::FunctionModel(1, 6));
    session_->GetResourceChangedEvent().Emit(*session_, &plainResource);

    QuenbyMessages::MessageResponse error;
    // Status 5 appears in the log line by its name, NetworkTimeout.
    error.SetStatus(5);
    error.SetErrorMessage("Connection issues, timeout reached.");
    session_->GetErrorResponseEvent().Emit(*session_, error);

    std::vector<int> types;
    for (const auto& message : sent_) types.push_back(TypeOf(message));
    // Type 4 occurs twice: once for the placeholder and once for the plain resource.
    EXPECT_EQ(types, (std::vector<int>{44, 99, 42, 5, 45, 4, 4, 14}));
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "Sending PortUpdate {PortIndex=3}",
                  "Sending PortStatusUpdate {PortIndex=4}",
                  "Sending KeypanelUpdate {PortIndex=5, KeypanelIndex=1}",
                  "Sending KeyUpdate {PortIndex=6, PageIndex=2, KeyIndex=9}",
                  "Sending MatrixResourceUpdate {MatrixIndex=2}",
                  "Sending ResourceUpdate {MatrixIndex=0, ResourceType=PartyLine, ResourceIndex=5} IsPlaceholder",
                  "Sending ResourceUpdate {MatrixIndex=1, ResourceType=PartyLine, ResourceIndex=6}",
                  "Sending ErrorResponse {Status=NetworkTimeout, Text='Connection issues, timeout reached.'}",
              }));
}

// The gain of an IFB's output port changed: the IFB's update carries the
// gain alone. An event without its record sends nothing.
TEST_F(OutgoingUpdatesTest, IFBUpdateOfAGainAloneAndEventsWithoutARecord) {
    ArdoVizedo::Model::IFBChangedEventParameters gain(2);
    gain.outputGain = 200;
    session_->GetIFBChangedEvent().Emit(*session_, &gain);
    // A null record must be caught before it is read. The single message and the single line
    // expected below show that these two events neither send nor log.
    session_->GetPartyLineChangedEvent().Emit(*session_, 1, nullptr);
    session_->GetAssignmentGroupChangedEvent().Emit(*session_, 1, nullptr);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(TypeOf(sent_[0]), 63);
    EXPECT_EQ(sent_[0]["ifb"]["index"].asInt(), 2);
    EXPECT_EQ(sent_[0]["ifb"]["outputGain"].asInt(), 200);
    // The key must be missing altogether and not just hold null, so the desktop can tell that only
    // the gain is reported.
    EXPECT_FALSE(sent_[0]["ifb"].isMember("inputPort"));
    EXPECT_EQ(Lines(), std::vector<std::string>{"Sending IFBUpdate {Index=2}"});
}

TEST_F(OutgoingUpdatesTest, FileResultsCarryTheirRequest) {
    // Each kind of result has its own message type, and the log line gives the outcome by its full
    // name, failures included.
    session_->GetOpenFileResultEvent().Emit(*session_, 11, QuenbyMessages::OpenFileResult::Failure_TransferFailure);
    session_->GetSaveFileResultEvent().Emit(*session_, 12, QuenbyMessages::SaveFileResult::Success);
    session_->GetMergeFileResultEvent().Emit(*session_, 13, QuenbyMessages::MergeResult::Failure_OperationCancelled);
    ASSERT_EQ(sent_.size(), 3u);
    EXPECT_EQ(TypeOf(sent_[0]), 104);
    EXPECT_EQ(TypeOf(sent_[1]), 109);
    EXPECT_EQ(TypeOf(sent_[2]), 111);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Sending OpenFileResponse {State=Failure_TransferFailure}",
                           "Sending SaveFileResponse {State=Success}",
                           "Sending MergeFileResponse {State=Failure_OperationCancelled}",
                       }));
}

TEST_F(OutgoingUpdatesTest, FailureStaysInTheHandler) {
    failSends_ = true;
    EXPECT_NO_THROW(session_->GetLoginResultEvent().Emit(*session_, Authorization::Complete));
    const auto messages = capture_.Messages();
    // The first line is the usual "Sending LoginResponse", written before the send is tried; the
    // second is the error with the exception's text. The exception ends in the handler and never
    // reaches the code that emitted the event.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].getPriority(), Poco::Message::PRIO_ERROR);
    EXPECT_NE(messages[1].getText().find("connection gone"), std::string::npos);
    // A secure authentication for a session without a live client sends nothing.
    failSends_ = false;
    // Sending has to work again at this point: with failSends_ still set, sent_ would stay empty
    // whatever the handler did, and the check below would prove nothing.
    session_->GetSecureAuthenticationEvent().Emit(*session_, ArdoComm::SecureAuthenticationModel{});
    EXPECT_TRUE(sent_.empty());
}

// ---- through a running gateway ------------------------------------------------------------------

using QuenbyMessages::MessageType;
using QuenbyMessages::ToInt;
using ServiceTest::kBound;

using OutgoingUpdatesEndToEnd = ServiceTest::GatewayCoreFixture;

// One kind of list: a function that makes its change request when the case runs, the type of the
// update expected back, the key under which that update's JSON holds the record, and the log line.
struct UpdateCase {
    const char* kind;
    std::function<std::unique_ptr<QuenbyMessages::TavroMessage>()> change;
    MessageType update;
    const char* recordKey;
    const char* line;
};

// Taking a pending change back shows the list as it is again on the desktop
// that made it: the session's copy of the list changes, and its update goes out.
TEST_F(OutgoingUpdatesEndToEnd, AChangedListReachesTheDesktopAsItsUpdate) {
    using namespace QuenbyMessages;
    // Every request edits the record with index 1, and every update is expected to name index 1
    // again. The log lines are compared as they stand, including the round brackets of the
    // assignment group where the others have braces.
    const UpdateCase cases[] = {
        {"party line",
         [] {
             Data::PartyLine line(1);
             Data::PartyLineMemberInfo member(2);
             member.SetMember(true);
             member.SetPlt(true);
             line.SetMemberList({member});
             return std::make_unique<PartyLineChangeRequest>(line);
         },
         MessageType::PartyLineUpdate, "pl", "Sending PartyLineUpdate {Index=1}"},
        {"IFB",
         [] {
             Data::IFB ifb(1);
             ifb.SetDimLevel(20);
             return std::make_unique<IFBChangeRequest>(ifb);
         },
         MessageType::IFBUpdate, "ifb", "Sending IFBUpdate {Index=1}"},
        {"special list",
         [] {
             Data::SpecialMember list(1);
             Data::PortMember member(2);
             member.SetMember(true);
             list.SetPortMembers({member});
             return std::make_unique<SpecialListChangeRequest>(list);
         },
         MessageType::SLUpdate, "slml", "Sending SpecialListUpdate {Index=1}"},
        {"IFB special list",
         [] {
             Data::IFBSpecialMember list(1);
             std::vector<Data::IFBListMember> members;
             // emplace_back returns a reference to the new element, so the flag is set on the
             // member inside the vector and not on a copy.
             members.emplace_back(2).SetMember(true);
             list.SetIfbml(members);
             return std::make_unique<IFBSpecialListChangeRequest>(list);
         },
         MessageType::IFBSLUpdate, "specialMember", "Sending IFBSpecialListUpdate {Index=1}"},
        {"assignment group",
         [] {
             Data::AssignmentGroup group(1);
             group.SetMemberList({Data::AssignmentGroupMember(0, 0, 2, false)});
             return std::make_unique<AssignmentGroupChangeRequest>(group);
         },
         MessageType::AssignmentGroupUpdate, "assignmentGroup", "Sending AssignmentGroupUpdate (Index=1)"},
    };
    // One client serves all cases. Each change is undone before the next case starts, so no case
    // builds on a pending change of the one before.
    auto client = ConnectTo("mockdata-brask");
    ASSERT_NE(client, nullptr);
    for (const auto& c : cases) {
        const auto change = c.change();
        ASSERT_TRUE(client->Send(*change)) << c.kind;
        // The undo request needs no fields beyond its message type. It follows the change on the
        // same connection and names no record, so it relies on the change before it being the one
        // to take back.
        QuenbyMessages::TavroMessage undo(ToInt(MessageType::UndoRequest));
        ASSERT_TRUE(client->Send(undo));
        const auto update = client->WaitFor(ToInt(c.update), kBound);
        // A null result means the update did not arrive within the time bound; it has to stop the
        // test before the pointer is used.
        ASSERT_NE(update, nullptr) << c.kind;
        EXPECT_EQ(update->ToJson()[c.recordKey]["index"].asInt(), 1) << c.kind;
        // The line is polled for and not read once, because the gateway works alongside the test
        // and need not have logged it by now.
        EXPECT_TRUE(ServiceTest::Eventually([&] { return ServiceTest::Contains(log.Texts(), c.line); })) << c.line;
    }
}

// The intercom reports new system colours: the desktop gets them.
TEST_F(OutgoingUpdatesEndToEnd, NewColoursReachTheDesktop) {
    auto client = ConnectTo("mockdata-brask");
    ASSERT_NE(client, nullptr);
    // The intercom's configuration belongs to the running gateway, so the update is handed over
    // through OnWorker and not made directly from the test's own thread.
    OnWorker([&] {
        Tessel::Model::IntercomConfigurationModel report;
        // Only entries 0 and 1 are filled in; they come back below as the talk active and the
        // listen active colour.
        report.systemColor[0] = 0x12AB34u;
        report.systemColor[1] = 0xFFu;
        core.Sessions().at(0)->GetClient()->GetIntercomConfiguration().updateConfiguration(report);
        return true;
    });
    const auto update = client->WaitFor<QuenbyMessages::ColorUpdate>(ToInt(MessageType::ColorsUpdate), kBound);
    ASSERT_NE(update, nullptr);
    const auto& colors = update->GetIntercomColors().GetSystemColors();
    // A colour leaves as '#' and six upper-case hex digits: 0x12AB34 becomes "#12AB34", and 0xFF
    // is padded with zeros to "#0000FF".
    EXPECT_EQ(colors.GetTalkActiveColor().AsOptional(), "#12AB34");
    EXPECT_EQ(colors.GetListenActiveColor().AsOptional(), "#0000FF");
    EXPECT_TRUE(ServiceTest::Eventually([&] { return ServiceTest::Contains(log.Texts(), "Sending ColorUpdate "); }));
}

} // namespace
