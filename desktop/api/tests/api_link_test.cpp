// The client's link against a stand-in gateway on 127.0.0.1: lifecycle,
// certificate pins, the receive chain's drops and order, and bounds.
#include "api/factory.h"
#include "api/port_messages.h"
#include "api/resource_messages.h"
#include "desktop/api/tests/link_fixture.h"
#include "desktop/api/websocket_client.h"
#include "testing/support/socket_delay.h"

#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace tavro_desktopclient::testing {
namespace {

using ArdoTesting::WsPeer;
using ArdoTesting::WsPeerCertificate;
using ArdoTesting::WsPeerFrame;
using ArdoTesting::WsPeerMode;
using ArdoTesting::WsPeerOptions;

// The payload a gateway would send for one port. SignalRecord lists its arrival as "44", the entry
// the tests below wait for and count.
std::string PortUpdateText(int portIndex) {
    QuenbyMessages::PortUpdate update(portIndex);
    return QuenbyMessages::WriteQuenbyMessage(update);
}

// A peer that sends port updates for ports 0 to count - 1, then keeps the link open.
WsPeerOptions PortUpdateStream(int count) {
    WsPeerOptions options;
    // The port index equals the place in the script, so a receiver can check both order and
    // completeness: message i must carry port i.
    for (int i = 0; i < count; ++i) options.script.push_back(WsPeerFrame::text(PortUpdateText(i)));
    return options;
}

// A message of a second kind, recorded as "4". Placed between port updates it shows that order
// holds across different signals, not just within one.
std::string ResourceUpdateText() {
    QuenbyMessages::ResourceUpdate update;
    return QuenbyMessages::WriteQuenbyMessage(update);
}

class ApiLinkTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. Qt can queue a signal's argument to another
    // thread only if its type is known to the meta-object system.
    static void SetUpTestSuite() { QuenbyApiClient::registerActionTypes(); }
};

// The peer first refuses and then accepts at the same endpoint, which is set only once: the later
// attempts are the client's own.
TEST_F(ApiLinkTest, GatewayDownThenUpReportsEachFailedAttemptThenOneOpen) {
    WsPeerOptions options;
    options.mode = WsPeerMode::Refuse;
    WsPeer peer(options);
    QuenbyApiClient client(FastTiming());
    SignalRecord record(client);
    client.SetEndpoint(peer.Endpoint());
    // Two closes, not one, prove that a failed attempt is followed by another without any call
    // from outside.
    ASSERT_TRUE(WaitFor([&] { return record.count("closed") >= 2; }));
    peer.SetMode(WsPeerMode::Accept);
    ASSERT_TRUE(WaitFor([&] { return record.count("open") == 1; }));
    QTest::qWait(100); // ticks while the link stays open start nothing
    EXPECT_EQ(peer.Opened(), 1);
    EXPECT_EQ(record.entries.back(), "open");
    // Everything before the last entry must be a failed attempt. Writing i + 1 < size() instead of
    // i < size() - 1 keeps an empty list from wrapping round to a huge bound.
    for (std::size_t i = 0; i + 1 < record.entries.size(); ++i) EXPECT_EQ(record.entries[i], "closed");
    client.Stop();
}

TEST_F(ApiLinkTest, StopWhileOpenSendsNormalClosureAndReportsNothingMore) {
    WsPeer peer;
    QuenbyApiClient client(FastTiming());
    SignalRecord record(client);
    client.SetEndpoint(peer.Endpoint());
    ASSERT_TRUE(WaitFor([&] { return record.count("open") == 1; }));
    EXPECT_EQ(peer.ServerName(), "127.0.0.1");
    client.Stop();
    // The close frame reaches the peer in its own time, so the test waits for it before reading
    // the code and reason. Code 1000 is WebSocket's normal closure.
    ASSERT_TRUE(peer.WaitUntil([](const WsPeer& p) { return p.CloseReceived().has_value(); }));
    EXPECT_EQ(peer.CloseReceived()->code, 1000);
    EXPECT_EQ(peer.CloseReceived()->reason, "Shutdown socket close");
    // Runs the event loop a little longer, so that a "closed" still queued at Stop would be
    // delivered and counted here.
    QTest::qWait(50);
    EXPECT_EQ(record.count("closed"), 0u);
}

// Each request leaves at once, never held back until the gateway has
// acknowledged the one before.
TEST_F(ApiLinkTest, TheLinkSendsWithoutDelay) {
    WsPeer peer;
    QuenbyApiClient client(FastTiming());
    SignalRecord record(client);
    client.SetEndpoint(peer.Endpoint());
    ASSERT_TRUE(WaitFor([&] { return record.count("open") == 1; }));
    // The expected list has one entry: finding no socket, or a second one, fails the test just as
    // a delayed socket does.
    EXPECT_EQ(ArdoTesting::SendsWithoutDelay(peer.Port(), ArdoTesting::SocketEnd::Peer), std::vector<bool>({true}));
    client.Stop();
}

// A gateway that holds the socket and answers nothing (a stopped process):
// Stop ends once the close handshake's time-out and its grace have passed.
TEST_F(ApiLinkTest, StopWhileTheGatewayHangsEndsPastTheCloseTimeOut) {
    WsPeer peer;
    ApiLinkTiming timing = FastTiming();
    // Both waits are cut to 200 ms because Stop has to sit through them here: the hung peer never
    // answers the close.
    timing.closeHandshakeTimeout = std::chrono::milliseconds(200);
    timing.stopGrace = std::chrono::milliseconds(200);
    QuenbyApiClient client(timing);
    SignalRecord record(client);
    client.SetEndpoint(peer.Endpoint());
    ASSERT_TRUE(WaitFor([&] { return record.count("open") == 1; }));
    peer.SetHung(true);
    client.Stop();
    EXPECT_EQ(record.count("closed"), 0u);
    // Released only after Stop has returned, so an answer from the peer can't be what ended it.
    peer.SetHung(false);
}

// A message announced and then sent slowly or not at all is abandoned once
// it has made no progress for the stall time-out: the link closes and a new
// one opens. A quiet link between messages stays.
TEST_F(ApiLinkTest, AStalledMessageIsAbandonedAndTheLinkRestarted) {
    // The first two cases leave a message unfinished. The third sends a complete one and then
    // nothing, so its silence falls between messages and must not count as a stall.
    const struct {
        const char* what;
        std::vector<WsPeerFrame> script;
        bool abandoned;
    } cases[] = {
        {"header only", {WsPeerFrame::oversize(1000)}, true},
        {"trickle", {WsPeerFrame::trickle(100000, std::string(400, ' '), std::chrono::milliseconds(10))}, true},
        {"quiet link", {WsPeerFrame::text(PortUpdateText(1))}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WsPeerOptions options;
        options.script = c.script;
        WsPeer peer(options);
        LogCapture log;
        ApiLinkTiming timing = FastTiming();
        // The log line expected below quotes this number, so the two change together.
        timing.stallTimeout = std::chrono::milliseconds(300);
        timing.closeHandshakeTimeout = std::chrono::milliseconds(300);
        QuenbyApiClient client(timing);
        SignalRecord record(client);
        client.SetEndpoint(peer.Endpoint());
        ASSERT_TRUE(WaitFor([&] { return record.count("open") == 1; }));
        if (c.abandoned) {
            // A second "open" takes the stall time-out, the closing of the old link and a new
            // attempt, hence the long limit of 15 s.
            EXPECT_TRUE(WaitFor([&] { return record.count("open") == 2; }, 15000));
            // With "open" at index 0, this fixes the order: the old link is reported closed before
            // the new one opens.
            EXPECT_EQ(record.entries[1], "closed");
            EXPECT_TRUE(log.contains("Abandoned a received message that made no progress for 300 ms"));
        } else {
            ASSERT_TRUE(WaitFor([&] { return record.count("44") == 1; }));
            // More than three times the 300 ms stall time-out: a client that timed quiet links as
            // well would have closed this one by now.
            QTest::qWait(1000);
            EXPECT_EQ(record.entries, (std::vector<std::string>{"open", "44"}));
        }
        client.Stop();
    }
}

// Stop never waits out a time-out: here the opening handshake's is an hour.
TEST_F(ApiLinkTest, StopCutsAnAttemptShort) {
    // Two ways of leaving the opening handshake unfinished: a peer that accepts but delays its
    // answer by an hour, and a silent one.
    for (const WsPeerMode mode : {WsPeerMode::Accept, WsPeerMode::Silent}) {
        WsPeerOptions options;
        options.mode = mode;
        options.handshakeDelay = std::chrono::hours(1);
        WsPeer peer(options);
        ApiLinkTiming timing = FastTiming();
        timing.openHandshakeTimeout = std::chrono::hours(1);
        QuenbyApiClient client(timing);
        SignalRecord record(client);
        client.SetEndpoint(peer.Endpoint());
        // Without this wait Stop could come before the attempt had begun. Once TCP is accepted,
        // the client is inside the handshake that Stop has to cut.
        ASSERT_TRUE(peer.WaitUntil([](const WsPeer& p) { return p.TcpAccepted() == 1; }));
        client.Stop();
        QTest::qWait(20);
        // An attempt ended by Stop is reported neither as "open" nor as "closed".
        EXPECT_TRUE(record.entries.empty());
    }
}

TEST_F(ApiLinkTest, WithoutAnEndpointTheFirstTickGoesToTheDefault) {
    // Declared before the client's own scope, so it catches the lines of the client's construction
    // and still holds them after its destruction.
    LogCapture log;
    {
        QuenbyApiClient client(FastTiming());
        // SetEndpoint is never called, so the tick alone must start the attempt. The log is
        // watched here because no signal recorder is attached.
        ASSERT_TRUE(WaitFor([&] { return log.contains("Restarting websocket thread..."); }));
        ASSERT_TRUE(WaitFor([&] { return log.contains("Exiting WebSocket Thread."); }));
        client.Stop();
    }
    // The match is literal, down to the two spaces and the quotes around the endpoint.
    EXPECT_TRUE(log.contains(R"(Connecting to  "ws://127.0.0.1:7882")")) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.contains("Creating QuenbyApiClient instance"));
}

// Three clients meet the same peer in turn: the first has no pin and learns the fingerprint, the
// second connects with it, and the third finds the certificate changed. The endpoint stays the
// same, so only the certificate can explain the refusal.
TEST_F(ApiLinkTest, CertificateIsPinnedOnFirstUseAndAChangedOneRefused) {
    WsPeer peer;
    QString stored;
    {
        QuenbyApiClient client(FastTiming());
        SignalRecord record(client);
        // Passing record as the context ties the connection to its lifetime and runs the lambda in
        // its thread, so stored is written where the test reads it.
        QObject::connect(&client, &QuenbyApiClient::certificateFirstSeen, &record,
                         [&](const QString& endpoint, const QString& fingerprint) {
                             EXPECT_EQ(endpoint.toStdString(), peer.Endpoint());
                             stored = fingerprint;
                         });
        client.SetEndpoint(peer.Endpoint());
        // Waits for both the link and the fingerprint, since they come as separate signals and the
        // test assumes no order between them.
        ASSERT_TRUE(WaitFor([&] { return record.count("open") == 1 && !stored.isEmpty(); }));
        EXPECT_EQ(stored.toStdString(), peer.Fingerprint());
        client.Stop();
    }
    const QString pinned = stored;
    // Connects a client that already has a pin. The lambda below holds pinned by reference, so
    // pinned must outlive each client given to it.
    auto connectPinned = [&](SignalRecord*& out, QuenbyApiClient& client) {
        // Set before the endpoint, so the pin is in place when the first attempt to this peer
        // starts.
        client.SetPinSource([&](const QString&) { return pinned; });
        // A client with a pin must never report a first sight, whether the certificate matches or
        // not. Otherwise a changed certificate could replace the stored pin.
        QObject::connect(&client, &QuenbyApiClient::certificateFirstSeen, [&] { ADD_FAILURE() << "pinned again"; });
        client.SetEndpoint(peer.Endpoint());
        (void)out;
    };
    {
        QuenbyApiClient client(FastTiming());
        SignalRecord record(client);
        SignalRecord* unused = nullptr;
        connectPinned(unused, client);
        ASSERT_TRUE(WaitFor([&] { return record.count("open") == 1; }));
        client.Stop();
    }
    // Same peer and endpoint, new key material: the fingerprint stored above no longer fits.
    peer.ChangeCertificate();
    LogCapture log;
    QuenbyApiClient client(FastTiming());
    SignalRecord record(client);
    SignalRecord* unused = nullptr;
    connectPinned(unused, client);
    // At least one, because the client keeps trying and may have been refused again before the
    // check runs.
    ASSERT_TRUE(WaitFor([&] { return record.count("closed") >= 1; }));
    client.Stop();
    EXPECT_EQ(record.count("open"), 0u);
    EXPECT_TRUE(log.contains("Connection Attempt failed."));
    bool named = false;
    for (const QString& line : log.lines()) {
        // One single line must hold the endpoint, both fingerprints and the setting's name. The
        // same pieces spread over several lines don't count.
        named = named ||
                (line.contains(QString::fromStdString(peer.Endpoint())) && line.contains(pinned) &&
                 line.contains(QString::fromStdString(peer.Fingerprint())) && line.contains("vizedoCertificatePins"));
    }
    EXPECT_TRUE(named) << log.lines().join('\n').toStdString();
}

// On first contact only a certificate fit to be pinned is taken: a weak
// key, a SHA-1 or MD5 signature or a time outside its validity refuse the
// gateway, say why and what to do, and pin nothing.
TEST_F(ApiLinkTest, FirstContactRefusesACertificateUnfitToBePinned) {
    // Seconds in a day. The last two certificate values are offsets from now, so -2 * day to -day
    // is a validity that ended 24 hours ago.
    constexpr long day = 86400;
    // Each refused case departs from an accepted one in a single respect. RSA with 2048 bits is
    // taken, for example, so the MD5 case with that key size can only fail for its signature.
    const struct {
        const char* what;
        WsPeerCertificate certificate;
        const char* refusal; // nullptr: taken and pinned
    } cases[] = {
        {"EC P-256", {}, nullptr},
        {"EC P-384", {0, "P-384"}, nullptr},
        {"RSA 2048", {2048}, nullptr},
        {"RSA 1024", {1024}, "has an RSA key of 1024 bits"},
        {"SHA-1", {0, "P-256", "SHA1"}, "is signed with SHA1"},
        {"MD5", {2048, "P-256", "MD5"}, "is signed with MD5"},
        {"expired", {0, "P-256", "SHA256", -2 * day, -day}, "has expired"},
        {"not yet valid", {0, "P-256", "SHA256", day, 2 * day}, "is not valid yet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WsPeerOptions options;
        options.certificate = c.certificate;
        WsPeer peer(options);
        LogCapture log;
        QuenbyApiClient client(FastTiming());
        SignalRecord record(client);
        int pinned = 0;
        QStringList explained;
        // Counted rather than flagged, so that a certificate reported twice for one link would
        // show.
        QObject::connect(&client, &QuenbyApiClient::certificateFirstSeen, &record, [&] { ++pinned; });
        QObject::connect(&client, &QuenbyApiClient::connectionRefused, &record,
                         [&](const QString&, const QString& explanation) { explained << explanation; });
        client.SetEndpoint(peer.Endpoint());
        if (!c.refusal) {
            // Accepted certificates must both open the link and be offered for pinning, exactly
            // once.
            ASSERT_TRUE(WaitFor([&] { return record.count("open") == 1 && pinned == 1; }));
        } else {
            ASSERT_TRUE(WaitFor([&] { return record.count("closed") >= 1; }));
            EXPECT_EQ(record.count("open"), 0u);
            EXPECT_EQ(pinned, 0);
            // Later attempts may add more such lines. The checks below use the first, which
            // belongs to the first contact.
            const QStringList said = log.lines().filter(QStringLiteral("because its certificate"));
            ASSERT_FALSE(said.isEmpty()) << log.lines().join('\n').toStdString();
            EXPECT_TRUE(said.front().contains(c.refusal)) << said.front().toStdString();
            EXPECT_TRUE(said.front().contains("connect again")) << said.front().toStdString();
            ASSERT_FALSE(explained.isEmpty());
            // The signal's explanation and the log line are the same text, so what the user is
            // shown can be found again in the log.
            EXPECT_EQ(explained.front(), said.front());
        }
        if (!c.refusal) {
            // A certificate that is taken must not raise a refusal as well.
            EXPECT_TRUE(explained.isEmpty());
        }
        client.Stop();
    }
}

// The peer offers nothing newer than TLS 1.2 and the client doesn't go down to it, so the link
// fails in the TLS handshake.
TEST_F(ApiLinkTest, PeerOfferingOnlyTls12Fails) {
    WsPeerOptions options;
    options.tls12Only = true;
    WsPeer peer(options);
    QuenbyApiClient client(FastTiming());
    SignalRecord record(client);
    client.SetEndpoint(peer.Endpoint());
    ASSERT_TRUE(WaitFor([&] { return record.count("closed") >= 1; }));
    client.Stop();
    EXPECT_EQ(record.count("open"), 0u);
    // Checked at the peer's end too: no WebSocket link was opened there, not even for a moment.
    EXPECT_EQ(peer.Opened(), 0);
}

TEST_F(ApiLinkTest, UnreadableFramesAreDroppedByNameAndTheLinkStays) {
    // Ten thousand brackets that balance: well-formed, but nested 5000 deep. The reader gives up
    // on the depth and reports NotJson, with type -1 although the frame names 44.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    WsPeerOptions options;
    // Bad frames come first and two good ones last, so the good ones arrive only if the link
    // survived all the others. The binary frame is read just like a text one.
    options.script = {WsPeerFrame::text("[1,2]"),
                      WsPeerFrame::text("not json"),
                      WsPeerFrame::text(R"({"messageType":"44"})"),
                      WsPeerFrame::text(R"({"messageType":44,"port":)" + deep + "}"),
                      WsPeerFrame::text(R"({"messageType":9})"),
                      WsPeerFrame::text(R"({"messageType":2,"resource":[{"alphas":{"alpha4":[1]}}]})"),
                      WsPeerFrame::binary(PortUpdateText(1)),
                      WsPeerFrame::text(PortUpdateText(2))};
    WsPeer peer(options);
    LogCapture log;
    QuenbyApiClient client(FastTiming());
    SignalRecord record(client);
    client.SetEndpoint(peer.Endpoint());
    // The two port updates are the last frames sent. As signals keep arrival order, everything
    // before them has been recorded by now.
    ASSERT_TRUE(WaitFor([&] { return record.count("44") == 2; }));
    // Each drop is signalled in its place among the answers, with the type
    // when it could be read.
    EXPECT_EQ(record.entries, (std::vector<std::string>{"open", "dropped -1 NotAnObject", "dropped -1 NotJson",
                                                        "dropped -1 BadMessageType", "dropped -1 NotJson",
                                                        "dropped 2 Unreadable", "44", "44"}));
    EXPECT_TRUE(peer.IsOpen());
    client.Stop();
    for (const char* failure : {"NotAnObject", "NotJson", "BadMessageType"}) {
        EXPECT_TRUE(log.contains(QStringLiteral("Dropped a received message: %1").arg(failure))) << failure;
    }
    // The log gives the failure's name and must not quote the payload. The name NotJson has no
    // space, so it doesn't match this search.
    EXPECT_FALSE(log.contains("not json"));
}

TEST_F(ApiLinkTest, MessageAboveTheBoundClosesWith1009) {
    WsPeerOptions options;
    // One byte past the bound, the smallest size that must be refused. The frame only announces
    // its length, so the refusal can't depend on reading the body.
    options.script = {WsPeerFrame::oversize(QuenbyMessages::kDefaultMaxApiMessageBytes + 1)};
    WsPeer peer(options);
    QuenbyApiClient client(FastTiming());
    SignalRecord record(client);
    client.SetEndpoint(peer.Endpoint());
    ASSERT_TRUE(peer.WaitUntil([](const WsPeer& p) { return p.CloseReceived().has_value(); }));
    // WebSocket's code for a message too big to process.
    EXPECT_EQ(peer.CloseReceived()->code, 1009);
    ASSERT_TRUE(WaitFor([&] { return record.count("closed") >= 1; }));
    client.Stop();
}

TEST_F(ApiLinkTest, SignalsKeepArrivalOrderAndAResponseComesBeforeTheClose) {
    WsPeerOptions options;
    // The close frame follows the last message directly, so a client that reported the close at
    // once would overtake messages still waiting for delivery.
    options.script = {WsPeerFrame::text(PortUpdateText(3)), WsPeerFrame::text(ResourceUpdateText()),
                      WsPeerFrame::text(PortUpdateText(4)), WsPeerFrame::close(1000, "bye")};
    WsPeer peer(options);
    QuenbyApiClient client(FastTiming());
    SignalRecord record(client);
    client.SetEndpoint(peer.Endpoint());
    ASSERT_TRUE(WaitFor([&] { return record.count("closed") >= 1; }));
    client.Stop();
    // Cuts off later attempts. Were there fewer than five entries, resize would add empty strings
    // and the comparison below would fail.
    record.entries.resize(5); // the next tick may have connected again
    EXPECT_EQ(record.entries, (std::vector<std::string>{"open", "44", "4", "44", "closed"}));
    // Messages are kept apart from the entries, without "open": index 2 here is the message behind
    // entries[3], the second port update.
    auto third = std::static_pointer_cast<const QuenbyMessages::PortUpdate>(record.messages[2]);
    EXPECT_EQ(third->GetPort().GetPortIndex(), 4);
}

// Work a handler leaves goes on in later slices, with the main thread's
// timers served in between, and before anything received after its
// message; outside the signalling it is done at once.
TEST_F(ApiLinkTest, WorkLeftOfAMessageGoesOnInSlicesBeforeTheMessagesAfterIt) {
    // Twelve steps of 5 ms take at least 60 ms, about three slices, so the work can't finish in
    // the slice it starts in.
    constexpr int kSteps = 12;
    // Four steps and more fill a 20 ms slice.
    static constexpr std::chrono::milliseconds kStepTime{5};
    WsPeerOptions options;
    options.script = {WsPeerFrame::text(PortUpdateText(3)), WsPeerFrame::text(ResourceUpdateText()),
                      WsPeerFrame::text(PortUpdateText(4))};
    WsPeer peer(options);
    QuenbyApiClient client(FastTiming());
    SignalRecord record(client);
    int stepsDone = 0;
    // Makes a step function that returns true while more is left. With kSteps at 12, counts 1 to
    // 11 give true and 12 gives false, which ends the work.
    const auto work = [&] {
        return [&stepsDone] {
            std::this_thread::sleep_for(kStepTime);
            return ++stepsDone % kSteps != 0;
        };
    };
    // Called before any endpoint is set, thus outside a handler, so all twelve steps are done when
    // the call returns.
    client.ContinueInSlices(work());
    EXPECT_EQ(stepsDone, kSteps) << "outside the signalling it runs to its end";
    // Back to zero, so that the numbers noted in seen count only the steps left by the handler.
    stepsDone = 0;
    std::vector<std::string> seen;
    QObject owner;
    QObject::connect(&client, &QuenbyApiClient::portUpdated, &owner, [&](const QuenbyApiClient::PortUpdateAction& a) {
        seen.push_back("port " + std::to_string(a.message->GetPort().GetPortIndex()));
        // Only port 3 leaves work behind. The update for port 4 is just noted, to show where it
        // falls in the order.
        if (a.message->GetPort().GetPortIndex() != 3) return;
        // A zero timer fires as soon as the event loop gets a turn. It notes how many steps were
        // done by then: fewer than 12 means the loop ran between slices.
        QTimer::singleShot(0, &owner, [&] { seen.push_back("timer after " + std::to_string(stepsDone)); });
        client.ContinueInSlices(work());
    });
    QObject::connect(&client, &QuenbyApiClient::resourceUpdated, &owner,
                     [&](const QuenbyApiClient::ResourceUpdateAction&) {
                         seen.push_back("resource after " + std::to_string(stepsDone));
                     });
    client.SetEndpoint(peer.Endpoint());
    ASSERT_TRUE(WaitFor([&] { return record.count("44") == 2; }));
    client.Stop();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "port 3");
    // rfind with position 0 tests for a prefix. That prefix is 12 characters long, so substr(12)
    // on the next line leaves just the number.
    EXPECT_EQ(seen[1].rfind("timer after ", 0), 0u);
    EXPECT_LT(std::stoi(seen[1].substr(12)), kSteps);
    // The resource update came right behind port 3, yet it must find all twelve steps done:
    // messages wait for the work of the one before.
    EXPECT_EQ(seen[2], "resource after " + std::to_string(kSteps));
    EXPECT_EQ(seen[3], "port 4");
}

TEST_F(ApiLinkTest, AFloodArrivesInOrderWithTheBacklogBounded) {
    constexpr int kMessages = 5000;
    WsPeer peer(PortUpdateStream(kMessages));
    ApiLinkTiming timing = FastTiming();
    // Far below the 5000 messages sent, so the stream has to be held back many times over while
    // nothing may be lost or reordered.
    timing.backlogCap = 64;
    QuenbyApiClient client(timing);
    SignalRecord record(client);
    client.SetEndpoint(peer.Endpoint());
    ASSERT_TRUE(WaitFor([&] { return record.count("44") == kMessages; }, 20000));
    client.Stop();
    // Port i at place i for the whole run rules out a lost, doubled or swapped message.
    for (int i = 0; i < kMessages; ++i) {
        auto update = std::static_pointer_cast<const QuenbyMessages::PortUpdate>(record.messages[i]);
        ASSERT_EQ(update->GetPort().GetPortIndex(), i);
    }
    EXPECT_EQ(client.BacklogPeak(), timing.backlogCap); // reached, never passed
}

TEST_F(ApiLinkTest, DeliveredMessagesAreFreedWhileTheLinkStaysQuiet) {
    // With a cap of 64 this is four full backlogs and 44 messages more, so the last ones don't
    // fill another.
    constexpr int kMessages = 300; // more than one acknowledgement's worth, and a rest
    WsPeer peer(PortUpdateStream(kMessages));
    ApiLinkTiming timing = FastTiming();
    timing.backlogCap = 64;
    QuenbyApiClient client(timing);
    // Weak pointers watch the messages without keeping them alive. SignalRecord isn't used here
    // because it stores the messages it receives, and they would never expire.
    std::vector<std::weak_ptr<const QuenbyMessages::PortUpdate>> delivered;
    QObject::connect(&client, &QuenbyApiClient::portUpdated, &client,
                     [&](const QuenbyApiClient::PortUpdateAction& update) { delivered.push_back(update.message); });
    client.SetEndpoint(peer.Endpoint());
    ASSERT_TRUE(WaitFor([&] { return delivered.size() == kMessages; }));
    // The last owner may let go only after the handler has returned, so this waits. all_of is true
    // for an empty list, but the check above has made sure of 300 entries.
    EXPECT_TRUE(WaitFor([&] {
        return std::all_of(delivered.begin(), delivered.end(), [](const auto& message) { return message.expired(); });
    }));
    EXPECT_EQ(peer.Opened(), 1); // the link stayed open throughout
    client.Stop();
}

TEST_F(ApiLinkTest, NothingIsEmittedAfterStop) {
    WsPeer peer(PortUpdateStream(3000));
    QuenbyApiClient client(FastTiming());
    // Atomic because a direct connection runs the lambda in whichever thread emits, which needn't
    // be the test's.
    std::atomic<int> emitted{0};
    // Direct, so the count rises at the emission itself. A queued slot would count deliveries and
    // could miss or delay a late emission.
    QObject::connect(
        &client, &QuenbyApiClient::portUpdated, &client, [&](const QuenbyApiClient::PortUpdateAction&) { ++emitted; },
        Qt::DirectConnection);
    client.SetEndpoint(peer.Endpoint());
    // One emission is enough: Stop should come while much of the 3000-message stream is still on
    // its way.
    ASSERT_TRUE(WaitFor([&] { return emitted > 0; }));
    client.Stop();
    // Taken once Stop has returned. Emissions during Stop are allowed; the 50 ms that follow must
    // add none.
    const int atStop = emitted;
    QTest::qWait(50);
    EXPECT_EQ(emitted, atStop);
}

TEST_F(ApiLinkTest, ASendBeyondTheQueueBoundIsDroppedAndLogged) {
    WsPeer peer;
    ApiLinkTiming timing = FastTiming();
    // The queue then holds 1024 bytes, and the 2048-byte file below exceeds that by itself, even
    // when the queue is empty.
    timing.maxMessageBytes = 512; // the send queue holds twice this
    QuenbyApiClient client(timing);
    SignalRecord record(client);
    client.SetEndpoint(peer.Endpoint());
    ASSERT_TRUE(WaitFor([&] { return record.count("open") == 1; }));
    LogCapture log;
    client.RequestOpenFile("big.dat", std::vector<std::uint8_t>(2048, 7));
    // A small request straight after the dropped one: it must still go out, so a drop neither
    // blocks the queue nor closes the link.
    client.RequestColors();
    // The only text the peer gets is the color request, of type 100. The file request, of type
    // 103, appears just in the log.
    ASSERT_TRUE(peer.WaitUntil([](const WsPeer& p) { return p.Texts().size() == 1; }));
    EXPECT_EQ(peer.Texts().front(), R"({"messageType":100})");
    EXPECT_TRUE(log.contains("Dropped a request of type 103: the send queue is full"));
    client.Stop();
}

// The word has bit 31 set. Held in a signed 32-bit integer it would be negative, and widening it
// to 64 bits would fill the upper half with ones: 0x86000850 would become 0xFFFFFFFF86000850.
TEST_F(ApiLinkTest, TlsOptionWordIsNotSignWidened) {
    const std::uint64_t options = WebsocketClient::TlsContextOptions();
    EXPECT_EQ(options & 0x86000850u, 0x86000850u);
    // The upper half must be zero. The check above can't tell, since the lower bits are the same
    // either way.
    EXPECT_EQ(options >> 32, 0u);
}

TEST_F(ApiLinkTest, FingerprintHasTheGatewaysForm) {
    // SHA-256 of "abc", upper-case pairs joined by ':'.
    const unsigned char abc[] = {'a', 'b', 'c'};
    // The length is passed as 3 because the array has no terminating zero. The 32 digest bytes
    // give 64 hex digits and 31 colons, 95 characters in all, with no colon at the end.
    EXPECT_EQ(WebsocketClient::CertificateFingerprint(abc, 3),
              "BA:78:16:BF:8F:01:CF:EA:41:41:40:DE:5D:AE:22:23:B0:03:61:A3:96:17:7A:9C:B4:10:FF:61:F2:00:15:AD");
}

} // namespace
} // namespace tavro_desktopclient::testing
