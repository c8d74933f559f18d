// The client against the real ardo-bridge with a profile of its own: the
// certificate pinned on first use, requests answered as signals, a restart
// that keeps the certificate accepted, a new certificate refused.
#include "desktop/api/tests/link_fixture.h"
#include "testing/support/child_process.h"
#include "testing/support/free_port.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tavro_desktopclient::testing {
namespace {

#ifdef ARDO_BRIDGE_PATH
constexpr const char* kBridgePath = ARDO_BRIDGE_PATH;
#else
// Null marks a build without the bridge. SetUp tests for it and skips, so the process is never
// started with a null path.
constexpr const char* kBridgePath = nullptr;
#endif

using ArdoTesting::FreePort;

// Runs one bridge process for as long as the object lives. The profile stays in the home folder,
// so a second Bridge on the same home finds the certificate and log of the first.
class Bridge {
public:
    // Fingerprints() reads home_, so home_ must stay declared before earlier_: members are
    // initialised in declaration order. The count is taken before the process starts, so that only
    // later log entries belong to this run.
    Bridge(const QString& home, int port) : home_(home), earlier_(Fingerprints().size()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        environment.remove("USERPROFILE");
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        // Appending keeps the output of earlier runs on the same home, so Console() returns all of
        // them together.
        process_.setStandardOutputFile(home + "/console.txt", QIODevice::Append);
        process_.setChildProcessModifier(ArdoTesting::EndingWithThisProcess());
        process_.start(kBridgePath, {QStringLiteral("--port=%1").arg(port)});
    }
    ~Bridge() {
        process_.terminate();
        // The last wait also covers a killed process, so the port can be taken over by the next
        // Bridge of the test.
        if (!process_.waitForFinished(10000)) process_.kill();
        process_.waitForFinished(5000);
    }
    // The fingerprint this run of the bridge logs for its certificate once it serves.
    QString LoggedFingerprint() const {
        // The result of the wait is not used; the count is checked again below, and a timeout
        // gives an empty string.
        WaitFor([&] { return Fingerprints().size() > earlier_; }, 20000);
        const QStringList all = Fingerprints();
        return all.size() > earlier_ ? all.last() : QString();
    }
    QString Console() const {
        QFile console(home_ + "/console.txt");
        return console.open(QIODevice::ReadOnly) ? QString::fromUtf8(console.readAll()) : QString();
    }

private:
    QStringList Fingerprints() const {
        QFile log(home_ + "/ardo/logs/vizedo.log");
        // Before the first run there is no log yet; the empty list then makes the starting count
        // 0.
        if (!log.open(QIODevice::ReadOnly)) return {};
        static const QRegularExpression certificate(R"(TLS certificate in .*\(SHA-256 ([0-9A-F:]+)\))");
        QStringList found;
        QRegularExpressionMatchIterator matches = certificate.globalMatch(QString::fromUtf8(log.readAll()));
        while (matches.hasNext()) found.append(matches.next().captured(1));
        return found;
    }

    QString home_;
    qsizetype earlier_;
    QProcess process_;
};

class BridgeLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (kBridgePath == nullptr) GTEST_SKIP() << "ardo-bridge is not built";
        QuenbyApiClient::registerActionTypes();
    }
    // The Bridge objects live in inner scopes of the test, so their processes have ended before
    // this folder is removed.
    QTemporaryDir home;
};

TEST_F(BridgeLinkTest, PinsAnswersAndCertificateChanges) {
    const int port = FreePort();
    const QString endpoint = QStringLiteral("127.0.0.1:%1").arg(port);
    QString pin;
    {
        Bridge bridge(home.path(), port);
        const QString logged = bridge.LoggedFingerprint();
        ASSERT_FALSE(logged.isEmpty());
        ApiLinkTiming timing = FastTiming();
        timing.restartPeriod = std::chrono::milliseconds(100);
        QuenbyApiClient client(timing);
        SignalRecord record(client);
        QObject::connect(&client, &QuenbyApiClient::certificateFirstSeen, &record,
                         [&](const QString& seenEndpoint, const QString& fingerprint) {
                             EXPECT_EQ(seenEndpoint, endpoint);
                             pin = fingerprint;
                         });
        client.SetEndpoint(endpoint.toStdString());
        ASSERT_TRUE(WaitFor([&] { return record.count("open") == 1; }, 20000));
        // Waited for separately, so the test does not depend on whether the fingerprint signal
        // comes before or after the open one.
        ASSERT_TRUE(WaitFor([&] { return !pin.isEmpty(); }));
        EXPECT_EQ(pin, logged);
        client.RequestEndpointInformation();
        ASSERT_TRUE(WaitFor([&] { return record.count("37") == 1; }, 10000));
        client.ConnectIntercom("mockdata");
        EXPECT_TRUE(WaitFor([&] { return record.count("29") >= 1; }, 20000));
        client.Stop();
    }
    // Attempts repeat until the bridge listens: the first that reaches it decides.
    auto connectsWithPin = [&] {
        LogCapture log;
        ApiLinkTiming timing = FastTiming();
        timing.restartPeriod = std::chrono::milliseconds(100);
        QuenbyApiClient client(timing);
        SignalRecord record(client);
        // Set before the endpoint, so the first attempt already has the pin to compare with.
        client.SetPinSource([&](const QString&) { return pin; });
        client.SetEndpoint(endpoint.toStdString());
        EXPECT_TRUE(WaitFor([&] { return record.count("open") > 0 || log.contains("Refused the gateway"); }, 20000));
        client.Stop();
        return record.count("open") > 0;
    };
    {
        Bridge restarted(home.path(), port);
        ASSERT_EQ(restarted.LoggedFingerprint(), pin) << restarted.Console().toStdString();
        EXPECT_TRUE(connectsWithPin()) << restarted.Console().toStdString();
    }
    // The previous Bridge has ended with its scope. Without the file the next start has to make a
    // new certificate, which the differing fingerprint below confirms.
    ASSERT_TRUE(QFile::remove(home.path() + "/ardo/vizedo-tls.pem"));
    {
        Bridge renewed(home.path(), port);
        const QString renewedFingerprint = renewed.LoggedFingerprint();
        ASSERT_FALSE(renewedFingerprint.isEmpty());
        ASSERT_NE(renewedFingerprint, pin);
        // A mere timeout cannot pass for a refusal, because the wait inside the lambda has its own
        // expectation.
        EXPECT_FALSE(connectsWithPin());
    }
}

} // namespace
} // namespace tavro_desktopclient::testing
