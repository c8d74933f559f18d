// Closing with pending changes over the real TLS link to a stand-in gateway:
// the program's own API client, response wiring, settings service and every
// handler, built as the application's ready hook builds them, and the
// gateway's answers to the apply-all that the warning's Send leads to.

#include "desktop/api/quenby_api_client.h"
#include "desktop/app/api_response_wiring.h"
#include "desktop/app/service_signal_wiring.h"
#include "desktop/handlers/action_types.h"
#include "desktop/handlers/application_action_objects.h"
#include "desktop/handlers/base_action_handler.h"
#include "desktop/handlers/handler_registration.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/services/application_settings_service.h"
#include "desktop/services/tests/settings_fixture.h"
#include "framework/application/action_dispatcher.h"
#include "framework/application/action_handler.h"
#include "framework/model/entity_context.h"
#include "testing/ws-peer/ws_peer.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSharedPointer>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace tavro_desktopclient::testing {
namespace {

using ArdoTesting::WsPeerFrame;

// Counts the program's requests to quit and keeps each from ending the
// event loop the test runs in.
class QuitRequestCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Quit) return QObject::eventFilter(watched, event);
        ++count;
        return true;
    }
};

// How many requests of that message type the gateway got; for change
// requests (27) only those of the given change type.
int requestsOf(const ArdoTesting::WsPeer& gateway, int messageType, int changeType = -1) {
    int found = 0;
    for (const std::string& text : gateway.Texts()) {
        Json::Value value;
        if (!Json::Reader().parse(text, value) || value["messageType"].asInt() != messageType) continue;
        if (changeType < 0 || value["type"].asInt() == changeType) ++found;
    }
    return found;
}

// The program's objects that take part in a closing, in the order and with
// the ties the application's ready hook gives them; no window.
class ProgramOverTheLink {
public:
    explicit ProgramOverTheLink(const std::string& endpoint) {
        settings_.writeFile(QByteArray(R"({"vizedoConnectionString": ")") + endpoint.c_str() + R"("})");
        client_ = createApiClient(&wiring_, &dispatcher_);
        ApplicationSettingsService::registerActionTypes();
        connectSettingsService(settings_.service(), &wiring_, &dispatcher_);
        keepCertificatePins(*client_, settings_.service());
        HandlerDependencies dependencies;
        dependencies.entityContext = &context_;
        dependencies.dispatcher = &dispatcher_;
        dependencies.apiClient = client_.get();
        dependencies.settingsService = &settings_.service();
        registerActionHandlers(
            [this](QSharedPointer<dravikclient::ActionHandlerBase> handler) {
                dispatcher_.registerActionHandler(handler.data());
                handlers_.push_back(std::move(handler));
            },
            dependencies);
        // Loads the settings, whose endpoint starts the link.
        dispatcher_.dispatch(Application_Hook_InitalizeAction{});
    }
    ~ProgramOverTheLink() { client_->Stop(); }
    ProgramOverTheLink(const ProgramOverTheLink&) = delete;
    ProgramOverTheLink& operator=(const ProgramOverTheLink&) = delete;

    ApplicationModel* app() const { return singleton<ApplicationModel>(&context_); }

private:
    SettingsFixture settings_;
    dravikclient::EntityContext context_;
    dravikclient::ActionDispatcher dispatcher_;
    QObject wiring_;
    std::unique_ptr<QuenbyApiClient> client_;
    std::vector<QSharedPointer<dravikclient::ActionHandlerBase>> handlers_;

public:
    // The action objects QML calls.
    UserActions userActions{&dispatcher_};
    AppActions appActions{&dispatcher_};
};

// The main window's close with pending changes while connected, then the
// warning's "Send Changes" and its closing step.
void closeWithChangesAndSend(ProgramOverTheLink& program) {
    program.appActions.isApplicationClosing(true);
    program.userActions.intercomDisconnecting();
    program.appActions.showPendingChangesWarningWindow(true);
    program.appActions.previewChanges();
    program.appActions.showPendingChangesWarningWindow(false);
}

TEST(ClosingOverTheLink, ARefusedApplyAllKeepsTheProgramOpenUntilAnApplySucceeds) {
    ArdoTesting::WsPeer gateway;
    ProgramOverTheLink program(gateway.Endpoint());
    ApplicationModel* app = program.app();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->vizedoConnectionStatus() == VizedoConnectionState::CONNECTED; }));
    program.userActions.intercomConnect(QStringLiteral("mockdata"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsOf(gateway, 28) == 1; }));
    gateway.Send({WsPeerFrame::text(R"({"messageType": 29, "status": 4,
        "data": {"intercomName": "Main", "deviceType": 10, "portCount": 32, "frameCount": 2}})")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED; }));

    const std::string preview = R"({"messageType": 26, "changes": {"change": [{"message": "Port 1 name"}]}})";
    // Each preview the program asks for is answered; the apply-all follows.
    auto previewThenApplyAll = [&](int round) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return requestsOf(gateway, 25) == round; })) << round;
        gateway.Send({WsPeerFrame::text(preview)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return requestsOf(gateway, 27, 0) == round; })) << round;
    };
    // A quit asks the program's event loop to end: the answers are handled
    // inside a running one, as in the program.
    QuitRequestCounter quits;
    qApp->installEventFilter(&quits);
    auto exchange = [&] {
        closeWithChangesAndSend(program);
        previewThenApplyAll(1);
        gateway.Send({WsPeerFrame::text(R"({"messageType": 43, "status": 0, "type": 0})")});
        // The refusal ends the closing: the changes are still pending, so the
        // next close must warn again (a second close quitting at once would
        // leave them behind), and the session is connected again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !app->isClosing(); }));
        EXPECT_EQ(app->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
        EXPECT_EQ(quits.count, 0);
        // The user closes again and sends: this time the apply succeeds.
        closeWithChangesAndSend(program);
        previewThenApplyAll(2);
        EXPECT_EQ(quits.count, 0);
        EXPECT_TRUE(app->isClosing());
        gateway.Send({WsPeerFrame::text(R"({"messageType": 43, "status": 1, "type": 0})")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return quits.count > 0; }));
    };
    QTimer::singleShot(0, qApp, [&] {
        exchange();
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    qApp->removeEventFilter(&quits);
    EXPECT_EQ(quits.count, 1);
}

} // namespace
} // namespace tavro_desktopclient::testing
