// The ZeroMQ transport against the ROUTER peer. Poll periods are an hour
// where a test would otherwise pass by waiting one out: a lost wake-up or a
// command left for a later pass hangs the test instead of slowing it.
#include "framework/mox/mox_transport.h"
#include "framework/mox/tests/mox_test_support.h"
#include "testing/mox-peer/mox_echo_peer.h"
#include "testing/mox-peer/mox_peer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace dravikclient {
namespace {

using ardo::testing::MoxPeer;
using namespace std::chrono_literals;
using namespace std::string_literals;

using moxtest::idBytes;
constexpr MoxZmqTransportOptions neverTimesOut{std::chrono::hours(1), 256};

// What the transport's worker hands to the callbacks, for the test's thread.
class Delivered {
public:
    void install(MoxTransport& transport) {
        transport.setResponseCallback([this](const QSharedPointer<MoxResponse>& r) { add(r->data); });
        transport.setEventCallback([this](const QSharedPointer<MoxEvent>& e) { add(e->target.toUtf8()); });
    }
    // Waits until count items arrived (or 5 s passed) and returns them.
    QList<QByteArray> waitFor(qsizetype count) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, 5s, [&] { return items.size() >= count; });
        return items;
    }

private:
    void add(const QByteArray& item) {
        const std::lock_guard lock(mutex);
        items.append(item);
        changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    QList<QByteArray> items;
};

MoxRequest request(const char* target) {
    MoxRequest r;
    r.method = dravikcommon::MoxMethod::Get;
    r.target = QString::fromLatin1(target);
    return r;
}

class MoxZmqTransportTest : public ::testing::Test {
protected:
    QSharedPointer<MoxTransport> make(const MoxZmqTransportOptions& options = neverTimesOut) {
        return moxCreateZmqTransport(QString::fromStdString(peer.endpoint()), options);
    }
    // Sends one request and returns the routing id under which the peer saw it.
    std::string handshake(MoxTransport& transport) {
        transport.send(request("hello"));
        const auto received = peer.receive();
        return received ? received->routingId : std::string();
    }

    MoxPeer peer;
};

TEST_F(MoxZmqTransportTest, RequestsReachTheServiceInSendOrderUnderABracedRoutingId) {
    auto transport = make();
    transport->start();
    for (const char* target : {"one", "two", "three"}) transport->send(request(target));
    for (const char* target : {"one", "two", "three"}) {
        const auto received = peer.receive();
        ASSERT_TRUE(received);
        ASSERT_EQ(received->frames.size(), 9u);
        EXPECT_EQ(received->frames[4], target);
        EXPECT_EQ(received->routingId.size(), 38u);
        EXPECT_EQ(received->routingId.front(), '{');
    }
    transport->stop();
}

TEST_F(MoxZmqTransportTest, RequestsQueuedBeforeStartAreWrittenAtOnceAfterIt) {
    auto transport = make();
    for (const char* target : {"a", "b", "c"}) transport->send(request(target));
    transport->start();
    for (const char* target : {"a", "b", "c"}) {
        const auto received = peer.receive();
        ASSERT_TRUE(received);
        EXPECT_EQ(received->frames[4], target);
    }
    transport->stop();
}

TEST_F(MoxZmqTransportTest, StopWithQueuedRequestsReturnsAndStartStopAreIdempotent) {
    auto transport = make();
    transport->stop(); // never started
    transport->start();
    transport->start(); // already running
    for (int i = 0; i < 100; ++i) transport->send(request("queued"));
    transport->stop();
    transport->stop();
}

TEST_F(MoxZmqTransportTest, ARestartedTransportUsesANewRoutingId) {
    auto transport = make();
    transport->start();
    const std::string first = handshake(*transport);
    transport->stop();
    transport->start();
    const std::string second = handshake(*transport);
    transport->stop();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
}

TEST_F(MoxZmqTransportTest, AFailedWorkerSetUpIsRaisedByStart) {
    auto transport = moxCreateZmqTransport(QStringLiteral("not-an-endpoint"), neverTimesOut);
    EXPECT_THROW(transport->start(), std::exception);
    transport->stop();
    EXPECT_THROW(transport->start(), std::exception); // and again, without hanging
}

TEST_F(MoxZmqTransportTest, ResponsesAndEventsReachTheCallbacksPastBadMessagesAndFailingCallbacks) {
    auto transport = make();
    Delivered delivered;
    delivered.install(*transport);
    transport->start();
    const std::string client = handshake(*transport);
    peer.send(client, {"\x02", "\x02", idBytes, "\0\0"s, "\x01", "\x09\0\0\0"s, "short"});
    peer.send(client, {"\x02", "\x09"});
    peer.send(client, MoxPeer::response(idBytes, 200, "first"));
    peer.send(client, MoxPeer::event(2, "second", idBytes, ""));
    EXPECT_EQ(delivered.waitFor(2), (QList<QByteArray>{"first", "second"}));
    transport->stop();

    // A callback that raises costs its message only.
    transport->setEventCallback([](const QSharedPointer<MoxEvent>&) { throw std::runtime_error("handler"); });
    transport->start();
    const std::string again = handshake(*transport);
    peer.send(again, MoxPeer::event(2, "lost", idBytes, ""));
    peer.send(again, MoxPeer::response(idBytes, 200, "third"));
    EXPECT_EQ(delivered.waitFor(3), (QList<QByteArray>{"first", "second", "third"}));
    transport->stop();
}

// Each event costs the worker 50 us, so reading the whole flood before
// looking at commands would hold the request back for about a second. The
// bounds leave room for a loaded machine, where this thread may wait a while
// to run after the request has gone out, but not for the whole flood.
TEST_F(MoxZmqTransportTest, AFloodCannotHoldOffRequestsOrStop) {
    constexpr int floodSize = 20000;
    auto transport = make({std::chrono::hours(1), 16});
    std::atomic<int> events{0};
    transport->setEventCallback([&events](const QSharedPointer<MoxEvent>&) {
        ++events;
        std::this_thread::sleep_for(50us);
    });
    transport->start();
    const std::string client = handshake(*transport);
    peer.flood(client, MoxPeer::event(1, "flood", idBytes, std::string(64, 'x')), floodSize);
    while (events.load() == 0) std::this_thread::yield();
    transport->send(request("during"));
    ASSERT_TRUE(peer.receive());
    EXPECT_LT(events.load(), floodSize / 2);
    transport->stop();
    EXPECT_LT(events.load(), floodSize * 3 / 4);
}

// The owner's thread writes a request itself while the worker is idle, which
// may take the signal the worker waits on: each next request goes out as its
// answer arrives, so a response whose signal was taken hangs the exchange.
TEST_F(MoxZmqTransportTest, RequestsWrittenAsTheirAnswersArriveLoseNoAnswer) {
    constexpr int exchanges = 500;
    ardo::testing::MoxEchoPeer echo;
    auto transport = moxCreateZmqTransport(QString::fromStdString(echo.endpoint()), neverTimesOut);
    Delivered delivered;
    delivered.install(*transport);
    transport->start();
    for (int k = 0; k < exchanges; ++k) {
        MoxRequest next = request("echo");
        next.hasData = 1;
        next.data = QByteArray::number(k);
        transport->send(std::move(next));
        const QList<QByteArray> answers = delivered.waitFor(k + 1);
        ASSERT_EQ(answers.size(), k + 1);
        ASSERT_EQ(answers.back(), QByteArray::number(k));
    }
    transport->stop();
}

// While the worker reads a flood, requests wait in its queue; between its
// passes they are written at once: either way they leave in send order. A
// request written at once may take the signal of events arriving meanwhile,
// which the worker must still hear: else the rest of the flood stays unread.
TEST_F(MoxZmqTransportTest, RequestsKeepTheirOrderWhetherQueuedOrWrittenAtOnce) {
    constexpr int floodSize = 2000;
    constexpr int requests = 300;
    auto transport = make({std::chrono::hours(1), 4});
    std::atomic<int> events{0};
    transport->setEventCallback([&events](const QSharedPointer<MoxEvent>&) { ++events; });
    transport->start();
    const std::string client = handshake(*transport);
    peer.flood(client, MoxPeer::event(1, "flood", idBytes, std::string(64, 'x')), floodSize);
    while (events.load() == 0) std::this_thread::yield();
    for (int k = 0; k < requests; ++k) transport->send(request(std::to_string(k).c_str()));
    for (int k = 0; k < requests; ++k) {
        const auto received = peer.receive();
        ASSERT_TRUE(received);
        ASSERT_EQ(received->frames[4], std::to_string(k));
    }
    const QDeadlineTimer deadline(5000);
    while (events.load() < floodSize && !deadline.hasExpired()) std::this_thread::yield();
    EXPECT_EQ(events.load(), floodSize);
    transport->stop();
}

TEST_F(MoxZmqTransportTest, SilenceAndTwoTransportsInOneProcess) {
    MoxPeer silentPeer;
    auto first = make();
    auto second = moxCreateZmqTransport(QString::fromStdString(silentPeer.endpoint()), neverTimesOut);
    first->start();
    second->start();
    second->send(request("unanswered"));
    EXPECT_FALSE(handshake(*first).empty());
    ASSERT_TRUE(silentPeer.receive());
    first->stop();
    second->stop();
}

TEST_F(MoxZmqTransportTest, ReleasingARunningTransportStopsItsWorker) {
    Delivered delivered;
    auto transport = make();
    delivered.install(*transport);
    transport->start();
    transport->send(request("last"));
    transport.reset();
}

} // namespace
} // namespace dravikclient
