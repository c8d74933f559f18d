// Start-up, the gateway link, connecting, logging in and disconnecting,
// through the action objects and the gateway's answers.

#include "desktop/handlers/tests/handler_fixture.h"
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/ifb_editor_view_model.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/ifb_special_list_editor_view_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/intercom_connection_history_entry.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/matrix_filter_model.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/name_model.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/port.h"
#include "desktop/models/setup_page.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "desktop/models/special_list_model.h"

#include <QCoreApplication>
#include <QTimer>

namespace tavro_desktopclient::testing {
namespace {

using Client = QuenbyApiClient;

// Builds a gateway answer of message type 29 in which only the status and the name vary. The name
// is pasted into the JSON unescaped, so it must not hold a quote or a backslash. The fixed figures
// are relied on elsewhere: later tests expect a port count of 32 once this answer has been
// applied.
std::string connectAnswer(int status, const std::string& name = "Main") {
    return R"({"messageType": 29, "status": )" + std::to_string(status) + R"(, "data": {"intercomName": ")" + name +
           R"(", "deviceType": 10, "partnerIp": "10.0.0.9", "portCount": 32, "frameCount": 2,
           "resourceCounts": {"partyLineCount": 8, "ifbCount": 4}}})";
}

using ConnectionTest = HandlerFixture;

// Checks the state before any action or answer. The two matrix filters share one type, so they are
// fetched by alias instead of through entity<>(), and both must start without a restriction to one
// intercom.
TEST_F(ConnectionTest, StartsWithUnknownStatesAndShowsAllIntercomsInBothMatrixFilters) {
    EXPECT_EQ(entity<ApplicationModel>()->vizedoConnectionStatus(), VizedoConnectionState::UNKNOWN);
    EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::UNKNOWN);
    EXPECT_EQ(entity<ApplicationModel>()->vizedoVersionString(), "n/a");
    for (const char* alias : {"imResourceMatrixModel", "advMatrixFilterModel"})
        EXPECT_EQ(context_.byAlias<MatrixFilterModel>(QString::fromLatin1(alias))->buttonDisplayText(), "All ICs");
    // Compares pointers, not contents: the application state must refer to the very model that the
    // other checks read, otherwise a change made through one would not be seen through the other.
    EXPECT_EQ(entity<ApplicationState>()->applicationModel(), entity<ApplicationModel>());
}

// Feeds settings through the dispatcher, as the settings service would, and then through the save
// action. The two paths treat an unusable length differently: loaded settings fall back to ALPHA_8
// and the rest is still applied, while a save with such a value is refused as a whole.
TEST_F(ConnectionTest, SettingsKeepTheDefaultAlphaLengthForAValueWithoutAFormat) {
    const struct {
        int preferred;
        AlphaFormat::Type expected;
    } rows[] = {
        {2, AlphaFormat::ALPHA_8}, {-1, AlphaFormat::ALPHA_8}, {4, AlphaFormat::ALPHA_8}, {3, AlphaFormat::ALPHA_8U}};
    // The values 2, -1 and 4 have no format here and all end as ALPHA_8; 3 is a real one and gives
    // ALPHA_8U. Settings and application model are both checked, since each holds its own copy of
    // the length.
    for (const auto& row : rows) {
        ApplicationSettingsService::ApplicationSettingsChangedAction settings;
        settings.preferredAlphaLength = row.preferred;
        settings.intercomConnectionHistory = {{7, "Main", "10.0.0.5", 10, 32, ""}};
        dispatcher_.dispatch(settings);
        EXPECT_EQ(entity<ApplicationSettings>()->preferredAlphaLength(), row.expected) << row.preferred;
        EXPECT_EQ(entity<ApplicationModel>()->applicationAlphaLength(), row.expected) << row.preferred;
    }
    // Each of the four dispatches adds its history entry, although all four carry the same id and
    // address. Loading settings therefore does not merge entries; the merging tested further down
    // belongs to connecting and logging in.
    EXPECT_EQ(entity<ApplicationSettings>()->intercomConnectionHistoryEntrys()->getSourceList().size(), 4);

    // The settings dialog refuses such a value before storing anything.
    userActions_.saveApplicationSettings(7, true, false, false, false);
    // The sort flag passed along with the refused length 7 must not have been stored either. The
    // same flag with length 1 is accepted just below, which shows that the length alone caused the
    // refusal.
    EXPECT_FALSE(entity<ApplicationSettings>()->isSortedByAlpha());
    userActions_.saveApplicationSettings(1, true, false, false, false);
    EXPECT_TRUE(entity<ApplicationSettings>()->isSortedByAlpha());
    EXPECT_EQ(entity<ApplicationModel>()->applicationAlphaLength(), AlphaFormat::ALPHA_6);
}

// The whole chain over the real link: connect, the answer, the catalogue
// requests it leads to, and the success window at its end.
TEST_F(ConnectionTest, ConnectingLoadsTheCatalogueAndRecordsTheIntercomOnce) {
    // The link has to be open before anything is asked, because the checks in this test read what
    // really arrived at the peer. A null value from request() means that no message of that type
    // was found.
    linkToGateway();
    EXPECT_FALSE(request(36).isNull()); // endpoint information, asked as soon as the link opens
    userActions_.intercomConnect(QStringLiteral("010.001.000.005"));
    EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::CONNECTING);
    EXPECT_TRUE(entity<VisualStateModel>()->isIntercomConnectingWindowVisible());
    EXPECT_EQ(request(28)["intercomIP"].asString(), "10.1.0.5");

    // Status 4 connects at once, with no login in between. It sets off two requests, 38 and 100,
    // and the state becomes CONNECTED before any part of the catalogue has arrived.
    answerOverTheLink(connectAnswer(4));
    EXPECT_FALSE(request(38).isNull());
    EXPECT_FALSE(request(100).isNull());
    EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
    EXPECT_EQ(entity<IntercomDevice>()->portCount(), 32);
    EXPECT_EQ(entity<IntercomDevice>()->intercomStatus(), IntercomStatusState::CONNECTED);

    // The answers must come in this order: the matrix list is what triggers request 0 for the
    // resources, and the resource list is what brings up the success window.
    answerOverTheLink(R"({"messageType": 39, "matrix": [{"matrixIndex": 0, "alphas": {"alpha4": "MAIN"}}]})");
    EXPECT_FALSE(request(0).isNull());
    answerOverTheLink(R"({"messageType": 2, "resource": [{"resourceIndex": 0, "matrixIndex": 0,
        "resourceType": 0, "alphas": {"alpha4": "P1"}}]})");
    // The success window appears only after further turns of the event loop, so the test waits for
    // it instead of checking at once. The connecting window, checked next, must be gone by then.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return entity<VisualStateModel>()->isIntercomConnectSuccessWindowVisible(); }));
    EXPECT_FALSE(entity<VisualStateModel>()->isIntercomConnectingWindowVisible());
    EXPECT_EQ(count<KeyAssignmentResource>(), 1);

    // The same intercom typed in other letters, then logged into: one entry.
    entity<IntercomDevice>()->setConnectionString(QStringLiteral("MOCKDATA"));
    // Applies a parsed answer directly, without the link. Being connected already does not stop
    // this answer from recording the intercom that the device's connection string now names.
    answer<Client::IntercomConnectResponseAction>(connectAnswer(4));
    entity<IntercomDevice>()->setConnectionString(QStringLiteral("mockdata"));
    // The state is put back to CONNECTING because a login answer that arrives while connected is
    // ignored, and then the second spelling would not reach the history at all.
    setState(IntercomConnectionState::CONNECTING);
    answer<Client::IntercomLoginResponseAction>(R"({"messageType": 34, "loginStatus": 1})");
    EXPECT_EQ(count<IntercomConnectionHistoryEntry>(), 2); // 10.1.0.5 and mockdata
}

// A gateway that sends every answer twice: each is applied once, and the
// connection asks for the matrices and the resources once each.
TEST_F(ConnectionTest, AnAnswerSentTwiceIsAppliedOnceAndAsksNothingAgain) {
    linkToGateway();
    // Counts the messages of one type among everything the peer has received so far, by adding
    // each comparison as 0 or 1. It does not wait, so it gives a final figure only once all
    // traffic is known to be over.
    const auto requestsOf = [this](int messageType) {
        int found = 0;
        for (const std::string& text : peer_.Texts()) found += ParseJson(text)["messageType"].asInt() == messageType;
        return found;
    };
    // Both copies go out in one Send, so the second follows directly behind the first and meets
    // the state the first one has just produced.
    const auto twice = [this](const std::string& text) {
        peer_.Send({ArdoTesting::WsPeerFrame::text(text), ArdoTesting::WsPeerFrame::text(text)});
    };
    // The capture must exist before the connection starts, because the checks at the end look for
    // messages logged at several points of the exchange.
    LogCapture log;
    userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
    // Each answer is sent only after its request has been seen. These are ASSERTs because the
    // later steps mean nothing if the chain has already stopped.
    ASSERT_FALSE(request(28).isNull());
    twice(connectAnswer(4));
    ASSERT_FALSE(request(38).isNull());
    twice(R"({"messageType": 39, "matrix": [{"matrixIndex": 0, "alphas": {"alpha4": "MAIN"}}]})");
    ASSERT_FALSE(request(0).isNull());
    twice(R"({"messageType": 2, "resource": [{"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0,
        "alphas": {"alpha4": "P1"}}, {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 0}]})");
    // The logged line shows that the second resource list was reached and turned away. Counting
    // resources earlier could pass merely because the repeat had not been handled yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("Ignoring duplicate Key Assignment Resource List"); }));
    // Whatever was still to come has come: a last answer after the rest.
    answerOverTheLink(R"({"messageType": 45, "matrix": {"matrixIndex": 0, "alphas": {"alpha8": "END"}}})");
    // Messages on the link arrive in order, so once matrix 0 carries the text END, everything sent
    // before it has been dealt with. The lookup may find nothing at first, hence the null check.
    // The update changes the existing matrix, so the count of one below still holds.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        const auto* main = context_.find<MatrixResource>([](MatrixResource* m) { return m->matrixIndex() == 0; });
        return main && main->alpha_8() == "END";
    }));
    // One request of each type is the heart of the test: had a repeated answer been applied, it
    // would have sent the follow-up requests a second time, for example 38 and 100 after the
    // second connect answer.
    EXPECT_EQ(requestsOf(28), 1);
    EXPECT_EQ(requestsOf(38), 1);
    EXPECT_EQ(requestsOf(100), 1);
    EXPECT_EQ(requestsOf(0), 1);
    EXPECT_EQ(count<MatrixResource>(), 1);
    // The list names two resources and came twice, so a count of 4 would mean that the repeat had
    // been added on top.
    EXPECT_EQ(count<KeyAssignmentResource>(), 2);
    EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
    EXPECT_EQ(count<IntercomConnectionHistoryEntry>(), 1);
    EXPECT_TRUE(log.contains("Ignoring a repeated SetIntercomResponse"));
    EXPECT_TRUE(log.contains("Ignoring a repeated MatrixListResponse"));
}

// What is said of a resource list the link dropped names what happened: a
// list past its bound by how much, and a repeat that could not be read
// leaves the catalogue it would have replaced on screen.
TEST_F(ConnectionTest, ADroppedResourceListSaysWhatHappenedAndWhatIsStillShown) {
    // Only the resource lists under test travel over the link, since dropping them is the link's
    // work. The connect and matrix answers are applied directly, as they merely prepare the state.
    linkToGateway();
    userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
    answer<Client::IntercomConnectResponseAction>(connectAnswer(4));
    answer<Client::MatrixListResponseAction>(R"({"messageType": 39, "matrix": [{"matrixIndex": 0}]})");
    std::string tooLong = R"({"messageType": 2, "resource": [{})";
    // The text starts with one entry and the loop adds 13967 more, for i from 1 to 13967. That
    // makes 13968, exactly one past the bound, which is the difference the message has to report.
    for (int i = 1; i < 13968; ++i) tooLong += ",{}";
    tooLong += "]}";
    // The alpha text is an array here where a string is expected, so the list is valid JSON of
    // acceptable length but one value in it cannot be read.
    const std::string unreadable = R"({"messageType": 2, "resource": [{"alphas": {"alpha4": [1]}}]})";
    const std::string catalogue = R"({"messageType": 2, "resource": [{"resourceIndex": 0, "matrixIndex": 0,
        "resourceType": 0, "alphas": {"alpha4": "P1"}}]})";
    const struct {
        // The rows point at the strings above instead of copying them, which matters for the very
        // long one. Those strings must therefore stay alive as long as the table is used.
        const std::string* text;
        bool catalogueShown;
        const char* said;
    } rows[] = {
        {&tooLong, false,
         "The intercom's list of resources was dropped: a list in it held 13968 entries, 1 more than the 13967 it may "
         "hold. No resources can be shown; connect to the intercom again."},
        {&unreadable, false,
         "The intercom's list of resources was dropped: a value in it could not be read. No resources can be shown; "
         "connect to the intercom again."},
        {&unreadable, true,
         "The intercom's list of resources was dropped: a value in it could not be read. The resources shown are those "
         "of the list read before it."},
    };
    // The order of the rows matters. The first two need an empty catalogue to get the message that
    // nothing can be shown; the third loads one first and must then be told that the earlier list
    // stays on screen.
    for (const auto& row : rows) {
        if (row.catalogueShown && count<KeyAssignmentResource>() == 0)
            answer<Client::KeyAssignmentResourceListResponseAction>(catalogue);
        // Cleared before each answer, because the wait below ends as soon as the text is not empty
        // and would otherwise end at once on the message of the previous row.
        entity<ApplicationModel>()->setDroppedAnswerText(QString());
        answerOverTheLink(*row.text);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !entity<ApplicationModel>()->droppedAnswerText().isEmpty(); }));
        EXPECT_EQ(entity<ApplicationModel>()->droppedAnswerText(), QString::fromUtf8(row.said));
    }
    // The single resource of the readable catalogue is still there: dropping the last list removed
    // nothing.
    EXPECT_EQ(count<KeyAssignmentResource>(), 1);
}

TEST_F(ConnectionTest, DottedAddressesLoseTheirLeadingZerosAndOtherTextsStayAsTyped) {
    const struct {
        const char* typed;
        const char* used;
    } rows[] = {{"010.001.000.005", "10.1.0.5"},      {"192.168.000.100", "192.168.0.100"},
                {"mockdata-trunk", "mockdata-trunk"}, {"1.2.3", "1.2.3"},
                {"300.1.1.1", "300.1.1.1"},           {"01.2.3.4.5", "01.2.3.4.5"}};
    for (const auto& row : rows) {
        // No link is open in this test. The connection string is set on the device by the action
        // itself, so it can be read back immediately, without an answer.
        userActions_.intercomConnect(QString::fromLatin1(row.typed));
        EXPECT_EQ(entity<IntercomDevice>()->connectionString(), QString::fromLatin1(row.used)) << row.typed;
    }
}

// One row per connect status, giving everything it may touch. Status 3 keeps the attempt open and
// asks for a login, 8 shows the conflict window in place of the failure window, and 9 reports its
// reason only through the error, leaving the intercom status UNKNOWN. Status 4 connects and is
// covered by other tests.
TEST_F(ConnectionTest, EachConnectStatusSetsItsStateErrorAndWindow) {
    const struct {
        int status;
        IntercomConnectionState::Type state;
        IntercomStatusState::Type intercom;
        bool failure, conflict, login;
        IntercomConnectionErrorType::Type error;
    } rows[] = {
        {0, IntercomConnectionState::UNKNOWN, IntercomStatusState::UNKNOWN, false, false, false,
         IntercomConnectionErrorType::NO_RESPONSE},
        {1, IntercomConnectionState::DISCONNECTED, IntercomStatusState::UNABLE_TO_CONNECT, true, false, false,
         IntercomConnectionErrorType::NO_RESPONSE},
        {3, IntercomConnectionState::CONNECTING, IntercomStatusState::SECURE_AUTH_NEEDED, false, false, true,
         IntercomConnectionErrorType::NO_RESPONSE},
        {5, IntercomConnectionState::DISCONNECTED, IntercomStatusState::UNSUPPORTED, true, false, false,
         IntercomConnectionErrorType::UNSUPPORTED},
        {6, IntercomConnectionState::DISCONNECTED, IntercomStatusState::STANDBY, true, false, false,
         IntercomConnectionErrorType::STANDBY},
        {7, IntercomConnectionState::DISCONNECTED, IntercomStatusState::NO_SESSIONS, true, false, false,
         IntercomConnectionErrorType::NO_AVAILABLE_SESSION},
        {8, IntercomConnectionState::DISCONNECTED, IntercomStatusState::UNABLE_TO_CONNECT, false, true, false,
         IntercomConnectionErrorType::NO_RESPONSE},
        {9, IntercomConnectionState::DISCONNECTED, IntercomStatusState::UNKNOWN, true, false, false,
         IntercomConnectionErrorType::NO_ROOM},
        {10, IntercomConnectionState::CONNECTING, IntercomStatusState::UNKNOWN, false, false, false,
         IntercomConnectionErrorType::NO_RESPONSE},
    };
    for (const auto& row : rows) {
        // Every round starts a new attempt, since the previous row may have ended in DISCONNECTED.
        // The resets that follow remove the windows, status and error it left behind, so that a
        // row cannot pass on an older result.
        userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
        auto* vs = entity<VisualStateModel>();
        vs->setIsIntercomConnectFailureWindowVisible(false);
        vs->setIsIntercomCapabilityConflictWindowVisible(false);
        vs->setIsIntercomLoginWindowVisible(false);
        entity<IntercomDevice>()->setIntercomStatus(IntercomStatusState::UNKNOWN);
        entity<ApplicationModel>()->setIntercomConnectionError(IntercomConnectionErrorType::NO_RESPONSE);
        answer<Client::IntercomConnectResponseAction>(connectAnswer(row.status));
        EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), row.state) << row.status;
        EXPECT_EQ(entity<IntercomDevice>()->intercomStatus(), row.intercom) << row.status;
        EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionError(), row.error) << row.status;
        EXPECT_EQ(vs->isIntercomConnectFailureWindowVisible(), row.failure) << row.status;
        EXPECT_EQ(vs->isIntercomCapabilityConflictWindowVisible(), row.conflict) << row.status;
        EXPECT_EQ(vs->isIntercomLoginWindowVisible(), row.login) << row.status;
        // The connecting window survives status 10 alone. Status 3 also stays in CONNECTING, but
        // there the login window takes its place.
        EXPECT_EQ(vs->isIntercomConnectingWindowVisible(), row.status == 10) << row.status;
    }
}

// Follows the password through a secure login. Status 3 opens it, request 31 carries the user
// name, answer 32 brings the tokens, and request 33 is the login itself. The password has to
// survive until answer 32 and be gone once 33 is sent.
TEST_F(ConnectionTest, SecureLoginSendsOnlyTheUsernameThenForgetsThePasswordOnceTheLoginIsSent) {
    linkToGateway();
    userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
    answer<Client::IntercomConnectResponseAction>(connectAnswer(3));
    userActions_.intercomLogin(QStringLiteral("ann"), QStringLiteral("s3cret"));
    const Json::Value authorization = request(31);
    EXPECT_EQ(authorization["username"].asString(), "ann");
    // Searches the whole message as text, not one field, so the password would be found under any
    // name and at any depth.
    EXPECT_EQ(authorization.toStyledString().find("s3cret"), std::string::npos);
    // Still held at this point: clearing it along with request 31 would leave nothing to log in
    // with when the tokens arrive.
    EXPECT_EQ(entity<UserModel>()->password(), "s3cret");

    answer<Client::UsernameAuthorizationResponseAction>(R"({"messageType": 32, "username": "ann",
        "token": "dG9rZW4=", "clientLoginToken": "Y2xpZW50", "intercomIP": "10.0.0.5"})");
    const Json::Value login = request(33);
    // Marks the login as the secure kind, which is the form expected after the exchange of tokens.
    EXPECT_TRUE(login["isSecure"].asBool());
    EXPECT_TRUE(entity<UserModel>()->password().isEmpty());
}

// Only login status 1 connects, and only 2 raises the authentication error; 3, 5 and 9 fail
// without it. The successful row is last on purpose, because the check after the loop needs the
// state it leaves behind.
TEST_F(ConnectionTest, EveryLoginAnswerForgetsThePasswordAndOnlySuccessConnects) {
    const struct {
        int status;
        bool connected, authenticationError;
    } rows[] = {{2, false, true}, {3, false, false}, {5, false, false}, {9, false, false}, {1, true, false}};
    for (const auto& row : rows) {
        userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
        // Connect status 2 leaves the attempt waiting for a login. Starting again in every round
        // is needed, as the refused login before it has ended the previous attempt.
        answer<Client::IntercomConnectResponseAction>(connectAnswer(2));
        userActions_.intercomLogin(QStringLiteral("ann"), QStringLiteral("pw"));
        answer<Client::IntercomLoginResponseAction>(R"({"messageType": 34, "loginStatus": )" +
                                                    std::to_string(row.status) + "}");
        EXPECT_TRUE(entity<UserModel>()->password().isEmpty()) << row.status;
        EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus() == IntercomConnectionState::CONNECTED,
                  row.connected)
            << row.status;
        EXPECT_EQ(entity<VisualStateModel>()->isIntercomAuthenticationErrorVisible(), row.authenticationError)
            << row.status;
        // Lowered by hand so that the error raised by the row with status 2 is not still visible
        // when the next rows expect none.
        entity<VisualStateModel>()->setIsIntercomAuthenticationErrorVisible(false);
    }
    // The state is CONNECTED from the last row, so one more successful login answer must be turned
    // away; the log line is the evidence.
    LogCapture log;
    answer<Client::IntercomLoginResponseAction>(R"({"messageType": 34, "loginStatus": 1})");
    EXPECT_TRUE(log.contains("Already connected, ignoring Login Response"));
}

// Dispatching the action with false stands for the loss of the link, so no peer is needed. The
// attempt cannot go on without the gateway: the connecting window gives way to the intercom's
// failure window, and the gateway's own dialog appears beside it.
TEST_F(ConnectionTest, LosingTheGatewayWhileConnectingFailsTheAttempt) {
    userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
    dispatcher_.dispatch(Client::VizedoConnectionStatusChangedAction{false});
    EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    EXPECT_FALSE(entity<VisualStateModel>()->isIntercomConnectingWindowVisible());
    EXPECT_TRUE(entity<VisualStateModel>()->isIntercomConnectFailureWindowVisible());
    EXPECT_TRUE(entity<VisualStateModel>()->isVizedoConnectionFailureWindowVisible());
    EXPECT_EQ(entity<ApplicationModel>()->vizedoVersionString(), "n/a");
}

// Unlike a loss during an attempt, this one empties the connection string and closes windows that
// have nothing to do with the intercom, such as the about window, leaving the gateway dialog in
// view.
TEST_F(ConnectionTest, LosingTheGatewayWhileConnectedDropsTheIntercomAndKeepsOnlyTheGatewayDialog) {
    userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
    answer<Client::IntercomConnectResponseAction>(connectAnswer(4));
    entity<VisualStateModel>()->setIsAppAboutWindowVisible(true);
    dispatcher_.dispatch(Client::VizedoConnectionStatusChangedAction{false});
    EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    EXPECT_TRUE(entity<IntercomDevice>()->connectionString().isEmpty());
    EXPECT_FALSE(entity<VisualStateModel>()->isAppAboutWindowVisible());
    EXPECT_TRUE(entity<VisualStateModel>()->isVizedoConnectionFailureWindowVisible());
}

// The pending changes lived in the gateway's session: the dialog is told
// how many went and with which intercom, and once the gateway is back it
// stays to offer that intercom again, until it is closed or a connection is
// asked for.
TEST_F(ConnectionTest, ALostGatewayTellsWhatItTookAndOnceBackOffersTheIntercomAgain) {
    auto* app = entity<ApplicationModel>();
    auto* vs = entity<VisualStateModel>();
    // Connects, sets a number of pending changes and loses the gateway. The count is set after the
    // connect answer, so that connecting cannot alter it. Each call has its own log capture, so
    // the second call cannot pass on the line logged during the first.
    const auto lose = [&](int pending) {
        userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
        answer<Client::IntercomConnectResponseAction>(connectAnswer(4));
        app->setPendingChangesCount(pending);
        LogCapture log;
        dispatcher_.dispatch(Client::VizedoConnectionStatusChangedAction{false});
        EXPECT_TRUE(log.contains("pending changes went with its session"));
    };
    lose(3);
    EXPECT_EQ(app->lostWithGatewayIntercom(), "10.0.0.5");
    EXPECT_EQ(app->lostWithGatewayChangeCount(), 3);
    EXPECT_TRUE(vs->isVizedoConnectionFailureWindowVisible());
    // Still away: another report of the loss keeps what was taken, and so
    // does the dialog closed meanwhile, which the gateway's return reopens.
    dispatcher_.dispatch(Client::VizedoConnectionStatusChangedAction{false});
    // The same action has two effects, depending on the gateway. Closed while the gateway is away,
    // the dialog keeps the recorded intercom and the count of 3; closed after its return, it
    // clears both, as the second call below shows.
    appActions_.showVizedoConnectionFailureWindow(false);
    EXPECT_EQ(app->lostWithGatewayChangeCount(), 3);
    // The return does not close the dialog here, because an intercom was lost with the gateway and
    // can be offered again.
    dispatcher_.dispatch(Client::VizedoConnectionStatusChangedAction{true});
    EXPECT_TRUE(vs->isVizedoConnectionFailureWindowVisible());
    EXPECT_EQ(app->lostWithGatewayIntercom(), "10.0.0.5");
    appActions_.showVizedoConnectionFailureWindow(false);
    EXPECT_FALSE(vs->isVizedoConnectionFailureWindowVisible());
    EXPECT_TRUE(app->lostWithGatewayIntercom().isEmpty());
    EXPECT_EQ(app->lostWithGatewayChangeCount(), 0);

    // Taking the offer is a connection asked for: the offer ends with it.
    lose(1);
    dispatcher_.dispatch(Client::VizedoConnectionStatusChangedAction{true});
    // Asking for a connection clears the offer at once, without waiting for any answer: the state
    // is still CONNECTING when the check is made.
    userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
    EXPECT_TRUE(app->lostWithGatewayIntercom().isEmpty());
    EXPECT_EQ(app->intercomConnectionStatus(), IntercomConnectionState::CONNECTING);
}

// The counterpart of the test above: no intercom was connected when the gateway went, so there is
// nothing to offer and the dialog closes by itself on the return.
TEST_F(ConnectionTest, AGatewayBackThatTookNoIntercomClosesItsDialog) {
    dispatcher_.dispatch(Client::VizedoConnectionStatusChangedAction{false});
    EXPECT_TRUE(entity<VisualStateModel>()->isVizedoConnectionFailureWindowVisible());
    EXPECT_TRUE(entity<ApplicationModel>()->lostWithGatewayIntercom().isEmpty());
    dispatcher_.dispatch(Client::VizedoConnectionStatusChangedAction{true});
    EXPECT_FALSE(entity<VisualStateModel>()->isVizedoConnectionFailureWindowVisible());
}

// The lost intercom's entities leave the context and every editor, so the
// marks they still carry are shown and sent by nothing.
TEST_F(ConnectionTest, LosingTheGatewayLeavesNoMarkedEntityWhereAnythingShowsIt) {
    // The entities are attached after the connect answer, so they belong to the connected intercom
    // when it is lost. Their changed marks are set by hand, and the party line is also made the
    // active one, which gives it a second place from which it must disappear.
    userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
    answer<Client::IntercomConnectResponseAction>(connectAnswer(4));
    const auto line = context_.createAndAttach<PartyLineModel>();
    line->setIsPermanentMemberList_changed(true);
    entity<PartyLineEditorViewModel>()->setActivePL(line);
    const auto port = context_.createAndAttach<Port>();
    port->setDoNotInterruptEnabled_changed(true);
    dispatcher_.dispatch(Client::VizedoConnectionStatusChangedAction{false});
    // The ids are read through the local handles after the loss, so the check asks about these two
    // entities and not about some of the same type created since.
    EXPECT_FALSE(context_.contains(line->getId()));
    EXPECT_FALSE(context_.contains(port->getId()));
    // The editor is not left empty: it shows a different party line, one without the mark, so code
    // that reads the active one still has an object to read.
    EXPECT_NE(entity<PartyLineEditorViewModel>()->activePLId(), line->getId());
    EXPECT_FALSE(entity<PartyLineEditorViewModel>()->activePL()->isPermanentMemberList_changed());
}

// Here the intercom's session ends while the gateway stays. Status 1 reports the loss and status 4
// the return. A plain return restores CONNECTED, but one with capabilitiesChanged leaves the state
// DISCONNECTED and shows the configuration window, since the data loaded before may no longer fit.
TEST_F(ConnectionTest, SessionLossShowsTheLostDialogAndItsReturnTheReconnectedOne) {
    userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
    answer<Client::IntercomConnectResponseAction>(connectAnswer(4));
    answer<Client::IntercomConnectionStatusChangedAction>(R"({"messageType": 30, "status": 1})");
    EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    EXPECT_TRUE(entity<VisualStateModel>()->isIntercomConnectionLostWindowVisible());
    EXPECT_EQ(entity<IntercomDevice>()->portCount(), 32); // the data stays loaded
    answer<Client::IntercomConnectionStatusChangedAction>(R"({"messageType": 30, "status": 4})");
    EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
    EXPECT_FALSE(entity<VisualStateModel>()->isIntercomConnectionLostWindowVisible());
    EXPECT_TRUE(entity<VisualStateModel>()->isIntercomReconnectedWindowVisible());

    // The return above has restored CONNECTED, so this is a new loss and the second return is
    // judged on its own.
    answer<Client::IntercomConnectionStatusChangedAction>(R"({"messageType": 30, "status": 1})");
    answer<Client::IntercomConnectionStatusChangedAction>(
        R"({"messageType": 30, "status": 4, "capabilitiesChanged": true})");
    EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    EXPECT_TRUE(entity<VisualStateModel>()->isConfigurationChangedWindowVisible());
}

// Staying with a lost intercom, as the pending-changes warning does when
// the person stays, keeps it lost: its return is still a reconnection.
// Leaving it ends its dialog.
TEST_F(ConnectionTest, StayingWithALostIntercomWaitsForItsReturnAndLeavingItEndsItsDialog) {
    userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
    answer<Client::IntercomConnectResponseAction>(connectAnswer(4));
    answer<Client::IntercomConnectionStatusChangedAction>(R"({"messageType": 30, "status": 1})");
    // From CONNECTED this call would lead to DISCONNECTING. With the intercom already lost it
    // changes neither the state nor the lost dialog, and that is what lets the later status 4
    // count as a reconnection.
    userActions_.intercomDisconnecting();
    EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    EXPECT_TRUE(entity<VisualStateModel>()->isIntercomConnectionLostWindowVisible());
    answer<Client::IntercomConnectionStatusChangedAction>(R"({"messageType": 30, "status": 4})");
    EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
    EXPECT_TRUE(entity<VisualStateModel>()->isIntercomReconnectedWindowVisible());

    answer<Client::IntercomConnectionStatusChangedAction>(R"({"messageType": 30, "status": 1})");
    // The full disconnect, in contrast to the announcement above, gives the intercom up, so its
    // lost dialog has no more reason to stay.
    userActions_.intercomDisconnect();
    EXPECT_FALSE(entity<VisualStateModel>()->isIntercomConnectionLostWindowVisible());
}

// Fills the models with two matrices and resources of four types, disconnects, and then looks for
// leftovers in three places: the device's own fields, the entities in the context, and the lists
// of the application state.
TEST_F(ConnectionTest, DisconnectLeavesNothingOfTheIntercom) {
    userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
    answer<Client::IntercomConnectResponseAction>(connectAnswer(4));
    answer<Client::MatrixListResponseAction>(
        R"({"messageType": 39, "matrix": [{"matrixIndex": 0}, {"matrixIndex": 2}]})");
    answer<Client::KeyAssignmentResourceListResponseAction>(R"({"messageType": 2, "resource": [
        {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0},
        {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 10},
        {"resourceIndex": 3, "matrixIndex": 2, "resourceType": 1},
        {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 13}]})");
    // Guards the zero counts below, which would prove nothing had the answers created no resources
    // in the first place.
    ASSERT_GT(count<KeyAssignmentResource>(), 0);
    entity<ApplicationModel>()->setPendingChangesCount(4);
    userActions_.intercomDisconnect();

    EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    const IntercomDevice* active = entity<IntercomDevice>();
    EXPECT_EQ(active->ipPartner(), "0.0.0.0");
    EXPECT_EQ(active->intercomStatus(), IntercomStatusState::UNKNOWN);
    // None of these counts can be negative, so a sum of 0 means that every one of them is 0. The
    // sums below work the same way.
    EXPECT_EQ(active->portCount() + active->frameCount() + active->partyLineCount() + active->ifbCount(), 0);
    EXPECT_EQ(entity<ApplicationModel>()->pendingChangesCount(), 0);
    EXPECT_EQ(count<Port>() + count<SetupPage>() + count<KeyPanel>(), 0);
    EXPECT_EQ(count<KeyAssignmentResource>() + count<MatrixResource>() + count<NameModel>() +
                  count<IntercomManagerItemViewModel>() + count<InputAlphaResource>() +
                  count<AssignmentGroupResource>(),
              0);
    // The lists refer to entities that the context also holds, and emptying one does not show that
    // the other is empty. An entry left in a list would still be offered to whatever displays it.
    const ApplicationState* state = entity<ApplicationState>();
    EXPECT_EQ(state->matrixResources()->getSourceList().size() + state->nameModels()->getSourceList().size() +
                  state->intercomManagerItemViewModels()->getSourceList().size() +
                  state->agrpResources()->getSourceList().size(),
              0);
}

// A deferred disconnection waits for the pending changes to be applied. It ends only on status 1
// with type 0 outside file mode; a refusal, another type, or file mode leaves it waiting in
// DISCONNECTING.
TEST_F(ConnectionTest, OnlyASuccessfulApplyAllEndsADeferredDisconnection) {
    const struct {
        const char* answer;
        bool inFileMode;
        IntercomConnectionState::Type after;
    } rows[] = {
        {R"({"messageType": 43, "status": 0, "type": 0})", false, IntercomConnectionState::DISCONNECTING},
        {R"({"messageType": 43, "status": 1, "type": 1})", false, IntercomConnectionState::DISCONNECTING},
        {R"({"messageType": 43, "status": 1, "type": 0})", true, IntercomConnectionState::DISCONNECTING},
        {R"({"messageType": 43, "status": 1, "type": 0})", false, IntercomConnectionState::DISCONNECTED},
    };
    for (const auto& row : rows) {
        // Needed in every round: the first three rows end in DISCONNECTING, and announcing the
        // disconnection again from there would cancel it, as the end of this test shows.
        setState(IntercomConnectionState::CONNECTED);
        userActions_.intercomDisconnecting();
        ASSERT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTING);
        // Written for each row, false as well as true, so that the file mode of the third row does
        // not carry over and block the last one.
        entity<FileModeModel>()->setIsInFileMode(row.inFileMode);
        answer<Client::ChangeResponseAction>(row.answer);
        EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), row.after) << row.answer;
    }
    // A second announcement cancels the first.
    setState(IntercomConnectionState::CONNECTED);
    userActions_.intercomDisconnecting();
    userActions_.intercomDisconnecting();
    EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
}

// Closing ends the program only on the successful answer to its apply-all:
// a refused apply, or the answer to another change, keeps it open.
TEST_F(ConnectionTest, ClosingEndsOnlyOnASuccessfulApplyAll) {
    const struct {
        const char* answer;
        int exitCode;
        bool stillClosing; // a refused apply-all ends the closing: the next close warns again
    } rows[] = {
        {R"({"messageType": 43, "status": 0, "type": 0})", 1, false},
        {R"({"messageType": 43, "status": 1, "type": 4})", 1, true},
        {R"({"messageType": 43, "status": 1, "type": 0})", 0, true},
    };
    for (const auto& row : rows) {
        // Both values are set anew for each row, because a refused apply-all changes both: it ends
        // the closing and returns the state to CONNECTED.
        setState(IntercomConnectionState::DISCONNECTING);
        entity<ApplicationModel>()->setIsClosing(true);
        // The answer comes inside the program's event loop, which a quit ends
        // with 0; without one the loop's next turn ends it with 1.
        QTimer::singleShot(0, [&] {
            // Runs inside exec() below, as a request to quit has no effect before the loop is
            // running. Capturing the row by reference works because exec() returns before the loop
            // moves on to the next row.
            answer<Client::ChangeResponseAction>(row.answer);
            // Queued, so it takes its turn after the answer has been handled. If the answer has
            // ended the loop, the result is 0; otherwise this call ends it with 1, and the test
            // cannot hang.
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        });
        EXPECT_EQ(QCoreApplication::exec(), row.exitCode) << row.answer;
        // Type 4 answers some other change, so the closing goes on waiting. After the successful
        // apply-all the flag is also still set, since the program is ending and nothing needs to
        // withdraw it.
        EXPECT_EQ(entity<ApplicationModel>()->isClosing(), row.stillClosing) << row.answer;
        if (!row.stillClosing) {
            // While closing, a refused apply-all brings the intercom back to CONNECTED. Without
            // closing, the same answer leaves a deferred disconnection in DISCONNECTING, as the
            // test before this one expects.
            EXPECT_EQ(entity<ApplicationModel>()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
        }
    }
}

// The condition applies to opening alone. If closing needed a connection too, a window open at the
// moment of the loss could not be closed any more.
TEST_F(ConnectionTest, WindowsThatNeedAnIntercomOpenOnlyWhenConnectedButAlwaysClose) {
    auto* vs = entity<VisualStateModel>();
    setState(IntercomConnectionState::CONNECTED);
    appActions_.showPortAllocationWindow(true);
    appActions_.showChangeIntercomNameWindow(true);
    // Sets the state alone, without the clean-up of a real disconnection, so both windows are
    // still open here. One is then closed by its action, and the other shows that it stays open
    // until asked.
    setState(IntercomConnectionState::DISCONNECTED);
    appActions_.showPortAllocationWindow(false);
    appActions_.showDeviceFirmwareWindow(true);
    EXPECT_FALSE(vs->isPortAllocationWindowVisible());
    EXPECT_TRUE(vs->isChangeIntercomNameWindowVisible());
    EXPECT_FALSE(vs->isDeviceFirmwareWindowVisible());
    appActions_.showAppAboutWindow(true);
    EXPECT_TRUE(vs->isAppAboutWindowVisible());
    // The flag is raised directly, past the condition. Asking to show the window while
    // disconnected must then lower it, so a refused request ends with the window hidden and does
    // not simply leave things as they were.
    vs->setIsIntercomConnectSuccessWindowVisible(true);
    dispatcher_.dispatch(ShowIntercomConnectSuccessWindowAction{true});
    EXPECT_FALSE(vs->isIntercomConnectSuccessWindowVisible());
}

// Clearing only sends a request, message 27 with type 1. The count stays at 3 because nothing is
// cleared until the gateway has answered; resetting it here would be wrong if the request were
// refused.
TEST_F(ConnectionTest, ClearingAllChangesLeavesTheCountersToTheChangeResponse) {
    linkToGateway();
    entity<ApplicationModel>()->setPendingChangesCount(3);
    appActions_.clearChanges();
    EXPECT_EQ(request(27)["type"].asInt(), 1);
    EXPECT_EQ(entity<ApplicationModel>()->pendingChangesCount(), 3);
}

TEST_F(ConnectionTest, ClearingTheListAnEditorShowsAsksTheGatewayAndLeavesItsCountAlone) {
    linkToGateway();
    entity<PartyLineEditorViewModel>()->activePL()->setResourceIndex(3);
    entity<IFBSpecialListEditorViewModel>()->activeIfbSl()->setResourceIndex(4);
    entity<SpecialListEditorViewModel>()->activeSL()->setResourceIndex(5);
    entity<AssignmentGroupEditorViewModel>()->activeAGRP()->setResourceIndex(6);
    IfbModel* ifb = entity<IFBEditorViewModel>()->activeIfb();
    ifb->setResourceIndex(7);
    ifb->setPendingChangesCount(2);
    ifb->setIsOutputGain_changed(true);
    const auto output = KeyAssignmentResource::create();
    output->setKeyAssignmentIndex(9);
    ifb->setOutputPort(output);
    const struct {
        // A pointer to a member function lets one loop call five different clear actions and check
        // them alike.
        void (AppActions::*clear)();
        std::vector<std::pair<int, int>> entries; // resource type and index of each request
    } rows[] = {
        {&AppActions::clearPartyLineChanges, {{1, 2}}},   {&AppActions::clearIFBSpecialListChanges, {{14, 3}}},
        {&AppActions::clearSpecialListChanges, {{3, 4}}}, {&AppActions::clearAssignmentGroupChanges, {{13, 5}}},
        {&AppActions::clearIfbChanges, {{0, 8}, {2, 6}}},
    };
    // Waiting for this request first matters for the counting: if it came in after the number of
    // texts was taken, it would be mistaken for the first clear request.
    ASSERT_FALSE(request(36).isNull()); // the link's own first request is in
    std::size_t seen = peer_.Texts().size();
    for (const auto& row : rows) {
        (appActions_.*row.clear)();
        // Waits for the exact number of new messages. Each entry is a message of its own, so
        // clearing the IFB sends two, first the output port with type 0 and then the IFB with type
        // 2.
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer_.Texts().size() == seen + row.entries.size(); }));
        for (const auto& [type, index] : row.entries) {
            // Reading advances the position, so after each row it again equals the number of
            // messages received, which the next wait builds on.
            const Json::Value change = ParseJson(peer_.Texts()[seen++]);
            EXPECT_EQ(change["messageType"].asInt(), 27);
            EXPECT_EQ(change["resource"][0]["resourceType"].asInt(), type);
            EXPECT_EQ(change["resource"][0]["resourceIndex"].asInt(), index);
        }
    }
    // The count of 2 set on the IFB is untouched, as lowering it is left to the gateway's answer.
    EXPECT_EQ(ifb->pendingChangesCount(), 2);
}

TEST_F(ConnectionTest, HistoryEntriesGoOneByOneOrAllAtOnce) {
    ApplicationSettingsService::ApplicationSettingsChangedAction settings;
    settings.intercomConnectionHistory = {{1, "A", "10.0.0.1", 10, 8, ""}, {2, "B", "10.0.0.2", 10, 8, ""}};
    dispatcher_.dispatch(settings);
    auto* list = entity<ApplicationSettings>()->intercomConnectionHistoryEntrys();
    // Entries are removed by their QUuid, not by the numbers 1 and 2 in the settings. The id is
    // copied here because the entry itself is gone after the removal.
    const QUuid first = list->getSourceList().first()->id();
    appActions_.removeIntercomConnectionHistoryEntry(first);
    // The entry must leave both the settings' list and the context; the two are counted
    // separately, since either could keep it alone.
    EXPECT_EQ(list->getSourceList().size(), 1);
    EXPECT_EQ(count<IntercomConnectionHistoryEntry>(), 1);
    appActions_.clearAllIntercomConnectionHistory();
    // The id now belongs to no entry and the list is empty, so the removal has to pass without
    // effect.
    appActions_.removeIntercomConnectionHistoryEntry(first);
    EXPECT_EQ(list->getSourceList().size(), 0);
    EXPECT_EQ(count<IntercomConnectionHistoryEntry>(), 0);
}

} // namespace
} // namespace tavro_desktopclient::testing
