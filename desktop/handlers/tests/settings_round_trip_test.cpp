// The settings file read at start-up, the gateway endpoint it names, and the
// same file written back at shutdown with what the run changed.

#include "desktop/app/service_signal_wiring.h"
#include "desktop/handlers/tests/handler_fixture.h"
#include "desktop/models/intercom_connection_history_entry.h"
#include "desktop/services/tests/settings_fixture.h"

#include <QJsonArray>

namespace tavro_desktopclient::testing {
namespace {

// Runs one whole life of the application against a temporary settings file and a local WebSocket
// peer. Start-up puts the file's values into the models and the link comes up at the endpoint the
// file names; a connected intercom and a settings save then change the models, and shutdown writes
// them back. The steps travel as actions through one dispatcher, so their order is the order the
// test dispatches them in.
TEST(SettingsRoundTrip, StartUpReadsTheFileAndLinksToItsGatewayShutdownWritesItBack) {
    QuenbyApiClient::registerActionTypes();
    ApplicationSettingsService::registerActionTypes();
    ArdoTesting::WsPeer peer;
    SettingsFixture files;
    // The peer has to exist before the file is written, because its endpoint takes the place of
    // %1.
    files.writeFile(QStringLiteral(R"({"vizedoConnectionString": "%1", "preferredAlphaLength": 9,
        "isSortedByAlpha": true, "intercomConnectionHistory": [{"lastConnectionTimestamp": 5,
        "intercomName": "Old", "connectionString": "10.0.0.1", "intercomType": 10, "intercomPortCount": 8}]})")
                        .arg(QString::fromStdString(peer.Endpoint()))
                        .toUtf8());
    ApplicationSettingsService& service = files.service();

    dravikclient::EntityContext context;
    dravikclient::ActionDispatcher dispatcher;
    ApiLinkTiming timing;
    timing.restartPeriod = std::chrono::milliseconds(30);
    QuenbyApiClient client(timing);
    HandlerDependencies dependencies;
    dependencies.entityContext = &context;
    dependencies.dispatcher = &dispatcher;
    dependencies.apiClient = &client;
    dependencies.settingsService = &service;
    ApplicationActionHandler application(dependencies);
    const ApiResponseHandlers responses(dependencies);
    dispatcher.registerActionHandler(&application);
    responses.registerWith(dispatcher);
    // Declared last, so it is destroyed first, while the client, the service and the dispatcher it
    // is wired to still exist.
    QObject wiring;
    connectApiClient(client, &wiring, &dispatcher);
    connectSettingsService(service, &wiring, &dispatcher);

    dispatcher.dispatch(Application_Hook_InitalizeAction{});
    const auto* settings = singleton<ApplicationSettings>(&context);
    EXPECT_TRUE(settings->isSortedByAlpha());
    // The file holds 9 but the model is expected to hold ALPHA_4: a length from the file is not
    // taken over unchecked.
    EXPECT_EQ(settings->preferredAlphaLength(), AlphaFormat::ALPHA_4);
    EXPECT_EQ(settings->intercomConnectionHistoryEntrys()->getSourceList().size(), 1);
    // The link comes up through the event loop, which qWaitFor keeps running for up to five
    // seconds by default.
    ASSERT_TRUE(QTest::qWaitFor([&] { return singleton<ApplicationModel>(&context)->vizedoConnectionStatus() == 1; }));

    UserActions user(&dispatcher);
    user.intercomConnect(QStringLiteral("10.0.0.2"));
    // The reply carries a name, type and port count but no address; only the connect request
    // before it gave one.
    const auto connected = std::dynamic_pointer_cast<const QuenbyMessages::SetIntercomResponse>(
        QuenbyMessages::ParseQuenbyMessage(
            R"({"messageType": 29, "status": 4, "data": {"intercomName": "New", "deviceType": 10, "portCount": 16}})")
            .message);
    dispatcher.dispatch(QuenbyApiClient::IntercomConnectResponseAction{connected});
    user.saveApplicationSettings(2, false, true, false, true);

    dispatcher.dispatch(Application_Hook_ShutdownAction{});
    // No event loop turn lies between the dispatch and this read, so the file has to be written by
    // the time the dispatch returns.
    const QJsonObject written = files.fileObject();
    EXPECT_EQ(written.value("preferredAlphaLength").toInt(), 2);
    EXPECT_FALSE(written.value("isSortedByAlpha").toBool());
    EXPECT_FALSE(written.value("forceUpperCaseAlphasAscii").toBool());
    const QJsonArray history = written.value("intercomConnectionHistory").toArray();
    // An assert, as the lines below index both entries: the one read at start-up stays first and
    // the new one follows.
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].toObject().value("intercomName").toString(), "Old");
    EXPECT_EQ(history[1].toObject().value("intercomName").toString(), "New");
    EXPECT_EQ(history[1].toObject().value("intercomPortCount").toInt(), 16);
    EXPECT_EQ(written.value("vizedoConnectionString").toString(), QString::fromStdString(peer.Endpoint()));
}

} // namespace
} // namespace tavro_desktopclient::testing
