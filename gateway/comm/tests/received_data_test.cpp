#include "gateway/comm/received_data.h"
#include "gateway/comm/session_login_state.h"

#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/status_version_messages.h"
#include "protocol/messages/system_configuration_messages.h"

#include <gtest/gtest.h>

#include <algorithm>

using ArdoComm::ReceivedData;
using namespace Tessel::Message;

TEST(ReceivedData, NotesWhatEachFunctionDataReplyWasAbout) {
    ReceivedData received;
    received.noteReceived(AlphaRequest(0, 7, 3));
    received.noteReceived(AliasRequest(3, 1));
    MatrixFunctionColorRequest colors;
    colors.SetMatrixIndex(2);
    received.noteReceived(colors);
    received.noteReceived(SystemColorRequest());
    received.noteReceived(PriorityRangeRequest());

    EXPECT_TRUE(received.alphasReceived(0, 7));
    EXPECT_FALSE(received.alphasReceived(1, 7));
    EXPECT_TRUE(received.functionTypeReceived(AliasRequest::kType, 3));
    EXPECT_FALSE(received.functionTypeReceived(AliasRequest::kType, 7));
    EXPECT_TRUE(received.matrixColorsReceived(2));
    EXPECT_TRUE(received.systemColorsReceived());
    EXPECT_FALSE(received.volumeTableReceived());
    EXPECT_TRUE(received.messageTypeReceived(PriorityRangeRequest::kType));

    received.clear();
    EXPECT_FALSE(received.alphasReceived(0, 7));
    EXPECT_FALSE(received.matrixColorsReceived(2));
    EXPECT_FALSE(received.systemColorsReceived());
    EXPECT_FALSE(received.messageTypeReceived(AlphaRequest::kType));
}

TEST(ConnectionEntry, OrderedByNameThenNumber) {
    std::vector<ArdoComm::ConnectionEntry> entries{{"PANEL", 7, 0}, {"DESK", 9, 1}, {"PANEL", 3, 2}, {"PAN", 8, 0}};
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<ArdoComm::ConnectionEntry>{
                           {"DESK", 9, 1}, {"PAN", 8, 0}, {"PANEL", 3, 2}, {"PANEL", 7, 0}}));
}

TEST(SessionLoginState, AFailedLoginTakesBackEveryRight) {
    ArdoComm::SessionLoginState state;
    EXPECT_EQ(state.rights(), (ArdoComm::SessionLoginState::Rights{0, 1}));
    ArdoComm::SecureAuthenticationModel secure;
    secure.userName = "operator";
    secure.setLoginToken(SecretBytes({1, 2, 3}));
    state.setSecureAuthentication(secure);
    state.setLogin("operator", SecretBytes({4, 5}));
    state.setLoginRights(1, 0);
    EXPECT_EQ(state.rights(), (ArdoComm::SessionLoginState::Rights{1, 0}));

    state.clearLogin();
    EXPECT_EQ(state.rights(), (ArdoComm::SessionLoginState::Rights{0, 1}));
    EXPECT_TRUE(state.loginText().empty());
    EXPECT_TRUE(state.login().empty());
    EXPECT_TRUE(state.secureAuthentication().userName.empty());
    EXPECT_TRUE(state.secureAuthentication().loginToken().empty());
}
