// The public client: the request builders, the calling order without a
// transport, a response round trip through the peer, and ownership.
#include "framework/mox/mox_client.h"
#include "framework/mox/mox_transport.h"
#include "framework/mox/tests/mox_test_support.h"
#include "testing/mox-peer/mox_peer.h"

#include <gtest/gtest.h>

#include <QSet>

#include <vector>

namespace dravikclient {
namespace {

using ardo::testing::MoxPeer;
using dravikcommon::MoxMethod;
using moxtest::processEventsUntil;

// Keeps what the client sends; counts start and stop.
class RecordingTransport : public MoxTransport {
public:
    void send(MoxRequest&& request) override { sent.push_back(std::move(request)); }
    // The callbacks are discarded, so a client on this transport never receives anything; it
    // serves tests of the outgoing side.
    void setResponseCallback(ResponseCallback) override {}
    void setEventCallback(EventCallback) override {}
    void start() override { ++starts; }
    void stop() override { ++stops; }

    std::vector<MoxRequest> sent;
    int starts = 0;
    int stops = 0;
};

// A payload with known bytes, so a test can compare what the client serialised with what it passed
// in.
class BytesPayload : public MoxPayload {
public:
    explicit BytesPayload(QByteArray bytes) : bytes(std::move(bytes)) {}
    QByteArray toByteArray() const override { return bytes; }

private:
    QByteArray bytes;
};

// Calls the fire method that belongs to the given method; the argument types then select the
// overload. None sends nothing, which a caller expecting one request would notice.
template <typename... Args>
void fireWith(const MoxClient& client, MoxMethod method, Args&&... args) {
    switch (method) {
    case MoxMethod::Get: client.fireGet(std::forward<Args>(args)...); break;
    case MoxMethod::Put: client.firePut(std::forward<Args>(args)...); break;
    case MoxMethod::Post: client.firePost(std::forward<Args>(args)...); break;
    case MoxMethod::Del: client.fireDel(std::forward<Args>(args)...); break;
    case MoxMethod::None: break;
    }
}

// Runs ten argument forms with four methods, 40 requests in all, and compares every field of each.
TEST(MoxClient, EachFireFormBuildsItsRequest) {
    // The types matter as much as the values: a second QLatin1String selects the text overload, a
    // QByteArray the data one.
    const QLatin1String resource("ports");
    const QLatin1String second("names");
    const QByteArray data("\x01\x02", 2);
    // The text expected for moxtest::id as a subtarget: lower-case hex with hyphens and without
    // the braces that QUuid::toString adds by default.
    const QString idText = QStringLiteral("00112233-4455-6677-8899-aabbccddeeff");
    const struct {
        const char* name;
        std::function<void(const MoxClient&, MoxMethod)> fire;
        QString subTarget;
        QByteArray data;
    } forms[] = {
        {"resource", [&](const MoxClient& c, MoxMethod m) { fireWith(c, m, resource); }, "", ""},
        {"data", [&](const MoxClient& c, MoxMethod m) { fireWith(c, m, resource, data); }, "", data},
        {"payload", [&](const MoxClient& c, MoxMethod m) { fireWith(c, m, resource, BytesPayload("pl")); }, "", "pl"},
        {"empty payload", [&](const MoxClient& c, MoxMethod m) { fireWith(c, m, resource, BytesPayload("")); }, "", ""},
        {"text", [&](const MoxClient& c, MoxMethod m) { fireWith(c, m, resource, second); }, "names", ""},
        {"text, data", [&](const MoxClient& c, MoxMethod m) { fireWith(c, m, resource, second, data); }, "names", data},
        {"text, payload",
         [&](const MoxClient& c, MoxMethod m) { fireWith(c, m, resource, second, BytesPayload("pl")); }, "names", "pl"},
        {"id", [&](const MoxClient& c, MoxMethod m) { fireWith(c, m, resource, moxtest::id); }, idText, ""},
        {"id, data", [&](const MoxClient& c, MoxMethod m) { fireWith(c, m, resource, moxtest::id, data); }, idText,
         data},
        {"id, payload",
         [&](const MoxClient& c, MoxMethod m) { fireWith(c, m, resource, moxtest::id, BytesPayload("pl")); }, idText,
         "pl"},
    };
    // Declared before the client, which holds only a raw pointer to it, so that it is destroyed
    // after the client.
    RecordingTransport transport;
    MoxClient client(nullptr, nullptr);
    client.setTransport(&transport);
    for (const MoxMethod method : {MoxMethod::Get, MoxMethod::Put, MoxMethod::Post, MoxMethod::Del}) {
        for (const auto& form : forms) {
            SCOPED_TRACE(::testing::Message() << form.name << ", method " << static_cast<int>(method));
            // Leaves only the request of the current form, so the size check below catches both a
            // missing and a doubled send.
            transport.sent.clear();
            form.fire(client, method);
            ASSERT_EQ(transport.sent.size(), 1u);
            const MoxRequest& sent = transport.sent.front();
            EXPECT_EQ(sent.method, method);
            // The fire forms expect no response, which shows as a null id.
            EXPECT_TRUE(sent.responseId.isNull());
            EXPECT_EQ(sent.target, "ports");
            EXPECT_EQ(sent.subTarget, form.subTarget);
            // The flag is 1 for every form, even those whose data is empty.
            EXPECT_EQ(sent.hasData, 1);
            EXPECT_EQ(sent.data, form.data);
        }
    }
    EXPECT_EQ(transport.starts, 0); // setTransport starts nothing
}

// Uses the client first without and then with a transport, to show that the early calls leave no
// trace behind.
TEST(MoxClient, WithoutATransportRequestsAreDroppedAndStartStopDoNothing) {
    MoxClient client(nullptr, nullptr);
    client.fireGet(QLatin1String("ports"));
    client.send(MoxRequest());
    client.start();
    client.stop();
    RecordingTransport transport;
    client.setTransport(&transport);
    // The two requests sent earlier are not kept and replayed once a transport is set, and the
    // earlier start is not caught up either.
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_EQ(transport.starts, 0);
    client.start();
    // The second start must not reach the transport, so the count below stays at 1.
    client.start();
    client.stop();
    EXPECT_EQ(transport.starts, 1);
    EXPECT_EQ(transport.stops, 1);
}

// A sender of the program's own kind: a request that expects a response.
class QueryingClient : public MoxClient {
public:
    using MoxClient::MoxClient;
    // Builds a request in steps and returns the id under which its response will come back.
    QUuid query(const QLatin1String& resource, const std::function<void(const MoxResponse&)>& handler) {
        MoxRequest request;
        configureTarget(request, MoxMethod::Get, resource);
        configureData(request);
        const QUuid id = configureResponse(request);
        // Registered before the send, so the handler is in place however soon the response
        // arrives.
        addIncomingResponseHandler(id, handler);
        send(std::move(request));
        return id;
    }
};

// Sends a real request over ZeroMQ to a peer in the test, which answers it, and follows the
// response back to the handler.
TEST(MoxClient, AResponseToAConfiguredRequestReachesItsHandler) {
    MoxPeer peer;
    // Kept in a local for the whole test: the client gets just the raw pointer, and this shared
    // pointer keeps the transport alive until the client is gone.
    const auto transport = moxCreateZmqTransport(QString::fromStdString(peer.endpoint()));
    QueryingClient client(nullptr, nullptr);
    client.setTransport(transport.data());
    client.start();
    QList<QByteArray> answers;
    const QUuid id = client.query(QLatin1String("status"), [&](const MoxResponse& r) { answers << r.data; });
    const auto received = peer.receive();
    ASSERT_TRUE(received);
    ASSERT_EQ(received->frames.size(), 9u);
    // Indexes follow writeMessage: head, kind, method, id at 3, target, subtarget, data flag at 6,
    // length and data.
    EXPECT_EQ(received->frames[3], id.toRfc4122().toStdString());
    EXPECT_EQ(received->frames[6], "\x01");
    // Echoes the 16 raw id bytes of the request, by which the client finds the handler; the
    // routing id leads the peer back to this connection.
    peer.send(received->routingId, MoxPeer::response(received->frames[3], 0, "up"));
    // The response crosses from the worker thread through a queued signal, so this thread has to
    // run its event loop before the handler can be called.
    EXPECT_TRUE(processEventsUntil([&] { return !answers.isEmpty(); }));
    // Comparing the whole list also shows that the handler ran once by then, not twice.
    EXPECT_EQ(answers, QList<QByteArray>{"up"});
    client.stop();
}

TEST(MoxClient, EachConfiguredRequestGetsADistinctRandomResponseId) {
    struct IdClient : MoxClient {
        using MoxClient::MoxClient;
        QUuid next() {
            MoxRequest request;
            const QUuid id = configureResponse(request);
            // The id returned to the caller and the one written into the request must agree, or
            // the response would not find its handler.
            EXPECT_EQ(request.responseId, id);
            return id;
        }
    } client(nullptr, nullptr);
    QSet<QUuid> seen;
    // A version 4 id has 122 random bits, so a chance repeat among 10000 is practically impossible
    // and a smaller set means a faulty generator.
    for (int i = 0; i < 10000; ++i) {
        const QUuid id = client.next();
        // ASSERT rather than EXPECT, so a wrong generator stops the test at its first id instead
        // of reporting thousands.
        ASSERT_EQ(id.version(), QUuid::Random) << id.toString().toStdString();
        ASSERT_EQ(id.variant(), QUuid::DCE) << id.toString().toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 10000);
}

TEST(MoxClient, SharesItsParentWithItsImplementationAndDeletesIt) {
    QObject parent;
    auto* client = new MoxClient(nullptr, &parent);
    // The client and its implementation are siblings under the parent, not one inside the other,
    // hence two children.
    EXPECT_EQ(parent.children().size(), 2);
    EXPECT_EQ(client->qt_metacast("dravikclient::MoxClient"), client);
    // The MoxSender part may lie at another address than the client itself, so the expected
    // pointer goes through static_cast.
    EXPECT_EQ(client->qt_metacast("MoxSender"), static_cast<MoxSender*>(client));
    // Must take the sibling implementation along, as the empty child list below shows.
    delete client;
    EXPECT_TRUE(parent.children().isEmpty());
    new MoxClient(nullptr, &parent); // and the parent deletes both once
}

} // namespace
} // namespace dravikclient
