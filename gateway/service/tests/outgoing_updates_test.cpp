#include "gateway/service/outgoing_updates.h"

#include <gtest/gtest.h>
#include <jsoncpp/json/value.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/firmware_messages.h"
#include "api/keypanel_messages.h"
#include "api/port_messages.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "api/session_messages.h"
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

    ServiceTest::LogCapture capture_{"Ardo.Vizedo"};
    // Each sent message as the desktop reads it.
    std::vector<Json::Value> sent_;
    bool failSends_ = false;
    OutgoingUpdates updates_{[this](const ArdoVizedo::ConnectionHandle&, QuenbyMessages::TavroMessage& message) {
        if (failSends_) throw std::runtime_error("connection gone");
        sent_.push_back(message.ToJson());
    }};
    std::shared_ptr<QuenbyClient> session_ =
        std::make_shared<QuenbyClient>(ArdoVizedo::ConnectionHandle{}, ArdoVizedo::Model::TaskPoster{});
    EventTokenList tokens_ = updates_.Subscribe(*session_);
};

int TypeOf(const Json::Value& message) { return message["messageType"].asInt(); }

struct StateCase {
    Connection connection;
    Authorization authorization;
    std::optional<int> status; // none: nothing sent or logged
    const char* line;
};

TEST_F(OutgoingUpdatesTest, SetIntercomAnswerByState) {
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
        const auto before = Lines().size();
        session_->GetConnectResultEvent().Emit(*session_, c.connection, c.authorization);
        const auto lines = Lines();
        if (!c.status) {
            EXPECT_TRUE(sent_.empty()) << static_cast<int>(c.connection);
            EXPECT_EQ(lines.size(), before);
            continue;
        }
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
    const StateCase cases[] = {
        {Connection::Connected, Authorization::Unknown, std::nullopt, nullptr},
        {Connection::Connected, Authorization::Working, std::nullopt, nullptr},
        {Connection::Connected, Authorization::Complete, 4, "  Sending IntercomStatusChanged {State=Connected}"},
        {Connection::Connected, Authorization::InvalidAuth, 4, "  Sending IntercomStatusChanged {State=Connected}"},
        {Connection::Connected, Authorization::NeedSecureAuth, 3,
         "  Sending IntercomStatusChanged {State=SecureAuthNeeded}"},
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

TEST_F(OutgoingUpdatesTest, LoginResultIsLoggedForEveryStateAndSentForFour) {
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
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "  Sending LoginResponse {Result=Complete}");
    EXPECT_EQ(lines[1], "  Sending LoginResponse {Result=InvalidAuth}");
    EXPECT_EQ(lines[4], "  Sending LoginResponse {Result=Working}");
}

TEST_F(OutgoingUpdatesTest, ModelUpdatesNameWhatChanged) {
    Tessel::Model::PortModel plain(3);
    const ArdoVizedo::Model::PortChangedEventParameters plainPort(plain);
    session_->GetPortChangedEvent().Emit(*session_, &plainPort);
    Tessel::Model::PortModel firmware(4);
    firmware.firmwareVersion = std::string("2.1");
    const ArdoVizedo::Model::PortChangedEventParameters firmwarePort(firmware);
    session_->GetPortChangedEvent().Emit(*session_, &firmwarePort);

    QuenbyMessages::KeyPanelUpdate keypanel(QuenbyMessages::Data::KeyActivityInfo(5, 1));
    session_->GetKeyPanelUpdateEvent().Emit(*session_, &keypanel);

    ArdoVizedo::Model::KeyChangedEventParameters key(6, 2, 9, Tessel::Model::KeyModel{});
    session_->GetKeyChangedEvent().Emit(*session_, &key);

    Tessel::Model::FunctionModel matrixName(7, 2);
    ArdoVizedo::Model::ResourceChangedEventParameters matrix(0, matrixName);
    session_->GetResourceChangedEvent().Emit(*session_, &matrix);
    Tessel::Model::FunctionModel partyLine(1, 5);
    partyLine.setNullified(true);
    ArdoVizedo::Model::ResourceChangedEventParameters placeholder(0, partyLine);
    session_->GetResourceChangedEvent().Emit(*session_, &placeholder);
    ArdoVizedo::Model::ResourceChangedEventParameters plainResource(1, Tessel::Model::FunctionModel(1, 6));
    session_->GetResourceChangedEvent().Emit(*session_, &plainResource);

    QuenbyMessages::MessageResponse error;
    error.SetStatus(5);
    error.SetErrorMessage("Connection issues, timeout reached.");
    session_->GetErrorResponseEvent().Emit(*session_, error);

    std::vector<int> types;
    for (const auto& message : sent_) types.push_back(TypeOf(message));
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

TEST_F(OutgoingUpdatesTest, FileResultsCarryTheirRequest) {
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
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].getPriority(), Poco::Message::PRIO_ERROR);
    EXPECT_NE(messages[1].getText().find("connection gone"), std::string::npos);
    // A secure authentication for a session without a live client sends nothing.
    failSends_ = false;
    session_->GetSecureAuthenticationEvent().Emit(*session_, ArdoComm::SecureAuthenticationModel{});
    EXPECT_TRUE(sent_.empty());
}

} // namespace
