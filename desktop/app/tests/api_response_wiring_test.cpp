/*
 * Checks how the gateway client's Qt signals become dispatched actions, and how a certificate it
 * reports ends up in the settings. Signals are emitted from a std::thread, cross to the main
 * thread through its event loop and reach the recording handlers through the dispatcher. A test
 * therefore joins the emitter first and then runs the loop until the result shows. Both recorders
 * write to one log, so its order is the order of the calls. Each test stops its client before the
 * client is destroyed.
 */
#include "api/change_messages.h"
#include "api/port_messages.h"
#include "desktop/api/quenby_api_client.h"
#include "desktop/app/api_response_wiring.h"
#include "desktop/services/tests/settings_fixture.h"

#include "framework/application/action_dispatcher.h"

#include <gtest/gtest.h>

#include <QMetaType>
#include <QTest>

#include <thread>
#include <vector>

namespace tavro_desktopclient::testing {
namespace {

using Client = QuenbyApiClient;

// Records, on the thread it runs on, which handler got which action.
class Recorder : public dravikclient::ActionHandler<Client::ChangeResponseAction>,
                 public dravikclient::ActionHandler<Client::PortUpdateAction>,
                 public dravikclient::ActionHandler<Client::VizedoConnectionStatusChangedAction> {
public:
    Recorder(const char* name, std::vector<std::string>& log) : name_(name), log_(log) {}
    void process(const Client::ChangeResponseAction&) const override { note("change"); }
    void process(const Client::PortUpdateAction& a) const override {
        note("port " + std::to_string(a.message->GetPort().GetPortIndex()));
    }
    void process(const Client::VizedoConnectionStatusChangedAction& a) const override {
        note(a.isConnected ? "open" : "closed");
    }

private:
    void note(const std::string& what) const {
        // Fails the test when a handler runs on the emitting thread. As the calls stay on the main
        // thread, the shared log needs no lock.
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        log_.push_back(std::string(name_) + ": " + what);
    }
    const char* name_;
    std::vector<std::string>& log_;
};

TEST(ApiResponseWiring, EmissionsOnAForeignThreadAreDispatchedOnceEachInOrder) {
    ApiLinkTiming timing;
    // An hour between restarts is far longer than the test runs, so none falls into it.
    timing.restartPeriod = std::chrono::hours(1);
    Client client(timing);
    dravikclient::ActionDispatcher dispatcher;
    std::vector<std::string> log;
    Recorder application("application", log);
    Recorder api("api", log);
    // The expected log has "application" before "api" for each action: handlers are called in the
    // order they were registered.
    dispatcher.registerActionHandler(&application);
    dispatcher.registerActionHandler(&api);
    QObject context;
    connectApiClient(client, &context, &dispatcher);

    std::thread emitter([&client] {
        emit client.vizedoConnectionStatusChanged({true});
        for (int port = 0; port < 3; ++port) {
            emit client.portUpdated({std::make_shared<const QuenbyMessages::PortUpdate>(port)});
        }
        emit client.changeResponseReceived({std::make_shared<const QuenbyMessages::ChangeResponse>(0)});
    });
    emitter.join();
    // Five emissions (open, three ports, change) times two handlers make ten lines. The short wait
    // that follows gives a doubled delivery the time to show up as an eleventh.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() == 10; }, 5000));
    QTest::qWait(10);
    EXPECT_EQ(log, (std::vector<std::string>{"application: open", "api: open", "application: port 0", "api: port 0",
                                             "application: port 1", "api: port 1", "application: port 2", "api: port 2",
                                             "application: change", "api: change"}));
    client.Stop();
}

TEST(ApiResponseWiring, EveryValueTypeIsRegisteredUnderItsShortName) {
    ApiLinkTiming timing;
    timing.restartPeriod = std::chrono::hours(1);
    Client client(timing);
    dravikclient::ActionDispatcher dispatcher;
    QObject context;
    connectApiClient(client, &context, &dispatcher);
    for (const char* name :
         {"QuenbyApiClient::VizedoConnectionStatusChangedAction", "QuenbyApiClient::NetworkAdpaterListResponseAction",
          "QuenbyApiClient::ExportExcelResposeAction", "QuenbyApiClient::ColorsUpdateAction",
          "QuenbyApiClient::DuplicateAlphaCheckResponseAction"}) {
        EXPECT_TRUE(QMetaType::fromName(name).isValid()) << name;
    }
    // One signal per row, in the declared order after the connection status.
    const QMetaObject& meta = Client::staticMetaObject;
    // methodOffset() is the index of the class's own first method, after the inherited ones, so
    // the offsets 3 and 57 count from the first signal declared in the client.
    EXPECT_EQ(meta.method(meta.methodOffset()).name(), "vizedoConnectionStatusChanged");
    EXPECT_EQ(meta.method(meta.methodOffset() + 3).name(), "networkAdapterListReceived");
    EXPECT_EQ(meta.method(meta.methodOffset() + 57).name(), "duplicateAlphaCheckResponse");
    client.Stop();
}

// The client's first sight of a gateway's certificate, reported from its
// connection thread, is kept by the settings (and so in the file), and is
// what the next connection thread is given.
TEST(ApiResponseWiring, FirstSeenCertificateIsPinnedInTheSettings) {
    SettingsFixture settings;
    settings.service().load();
    dravikclient::ActionDispatcher dispatcher;
    QObject context;
    const std::unique_ptr<Client> client = createApiClient(&context, &dispatcher);
    keepCertificatePins(*client, settings.service());
    // 31 times "AB:" and a last "CD" make 32 two-digit groups, the length of a 32-byte digest
    // written in hexadecimal.
    const QString fingerprint = QString("AB:").repeated(31) + "CD";
    std::thread connection(
        [&client, &fingerprint] { emit client->certificateFirstSeen("10.0.0.9:7882", fingerprint); });
    connection.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !settings.service().certificatePin("10.0.0.9:7882").isEmpty(); }, 5000));
    EXPECT_EQ(settings.service().certificatePin("10.0.0.9:7882"), fingerprint);
    // Read from the settings file as well, since a pin held in memory alone would be lost with the
    // program.
    EXPECT_EQ(settings.fileObject().value("vizedoCertificatePins").toObject().value("10.0.0.9:7882").toString(),
              fingerprint);
    client->Stop();
}

} // namespace
} // namespace tavro_desktopclient::testing
