// The session and the client implementation over a real transport and the
// ROUTER peer: transactions, compaction, the event cache, responses held
// behind open transactions, and the bounds of what the session keeps.
#include "framework/mox/mox_client_impl.h"
#include "framework/mox/tests/mox_test_support.h"
#include "testing/mox-peer/mox_peer.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QThread>

namespace dravikclient {
namespace {

using ardo::testing::Frames;
using ardo::testing::MoxPeer;
using moxtest::processEventsUntil;

const std::string noId(16, '\0');

// An entity id whose last byte is n, in both forms.
std::string entityBytes(int n) { return std::string(15, '\x01') + static_cast<char>(n); }
QUuid entity(int n) { return QUuid::fromRfc4122(QByteArray::fromStdString(entityBytes(n))); }

class MoxSessionTest : public ::testing::Test {
protected:
    ~MoxSessionTest() override {
        if (client) client->stop();
    }

    void startClient(const MoxSessionLimits& limits = {}) {
        client = std::make_unique<MoxClientImpl>(nullptr, nullptr, limits);
        client->setTransport(transport.data());
        client->setTransactionCompletedCallback([this] {
            ++completed;
            log << "completed";
        });
        for (const char* key : {"1#port", "2#port", "3#port", "4#port", "7#port"})
            client->addIncomingEventHandler(QString::fromLatin1(key), [this](const MoxEvent& event) {
                log << QStringLiteral("%1:%2").arg(static_cast<int>(event.type)).arg(QString::fromUtf8(event.data));
            });
        client->start();
        MoxRequest hello;
        hello.target = QStringLiteral("hello");
        client->send(std::move(hello));
        const auto received = peer.receive();
        ASSERT_TRUE(received);
        routingId = received->routingId;
    }

    void event(int type, const std::string& id, const std::string& data, const std::string& name = "port") {
        peer.send(routingId, MoxPeer::event(static_cast<std::uint8_t>(type), name, id, data));
    }
    void openTransaction() { event(3, noId, "", "dravikcommon::Transaction"); }
    void closeTransaction() { event(4, noId, "", "dravikcommon::Transaction"); }
    void response(const QUuid& id, const std::string& data) {
        peer.send(routingId, MoxPeer::response(id.toRfc4122().toStdString(), 0, data));
    }
    // Closes the transaction and waits until the owner's thread has dispatched it.
    bool closeAndDispatch() {
        const int before = completed;
        closeTransaction();
        return processEventsUntil([&] { return completed > before; });
    }

    MoxPeer peer;
    QSharedPointer<MoxTransport> transport =
        moxCreateZmqTransport(QString::fromStdString(peer.endpoint()), {std::chrono::hours(1), 256});
    std::unique_ptr<MoxClientImpl> client;
    std::string routingId;
    int completed = 0;
    QStringList log;
};

TEST_F(MoxSessionTest, ATransactionDispatchesOnlyTheEventsThatStillCount) {
    startClient();
    const struct {
        const char* name;
        std::vector<int> types; // of one entity, data "d0", "d1", ...
        QStringList dispatched;
        QByteArray cached;
    } cases[] = {
        {"updates: only the newest", {1, 2, 2}, {"2:d2"}, "d2"},
        {"update then removal", {2, 4}, {"4:d1"}, ""},
        {"removal then new state", {4, 1}, {"4:d0", "1:d1"}, "d1"},
        {"update, removal, new state", {2, 4, 1}, {"4:d1", "1:d2"}, "d2"},
        {"another type before a state", {7, 2}, {"2:d1"}, "d1"},
        {"another type after a state", {2, 7}, {"2:d0", "7:d1"}, "d0"},
    };
    int entityNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const std::string id = entityBytes(++entityNumber);
        // No opening marker: events wait for the next closing one all the same.
        for (std::size_t i = 0; i < c.types.size(); ++i) event(c.types[i], id, "d" + std::to_string(i));
        ASSERT_TRUE(closeAndDispatch());
        EXPECT_EQ(log, c.dispatched + QStringList{"completed"});
        EXPECT_EQ(client->getRawFromCache(entity(entityNumber)), c.cached);
    }
}

TEST_F(MoxSessionTest, WaitForPutsTheCurrentEventBehindTheAwaitedOneABoundedNumberOfTimes) {
    startClient({.maxDeferrals = 3});
    QList<bool> answers;
    client->addIncomingEventHandler(QStringLiteral("1#a"), [&](const MoxEvent&) {
        log << "a";
        if (answers.isEmpty()) answers << client->waitFor(entity(99)) << client->waitFor(entity(2));
    });
    client->addIncomingEventHandler(QStringLiteral("1#b"), [&](const MoxEvent&) { log << "b"; });
    event(1, entityBytes(1), "", "a");
    event(1, entityBytes(2), "", "b");
    ASSERT_TRUE(closeAndDispatch());
    EXPECT_EQ(answers, (QList<bool>{false, true}));
    EXPECT_EQ(log, (QStringList{"a", "b", "a", "completed"}));
    EXPECT_FALSE(client->waitFor(entity(2))); // outside dispatch

    // Two events waiting for each other end once each was put back three times.
    log.clear();
    client->addIncomingEventHandler(QStringLiteral("1#a"), [&](const MoxEvent&) {
        log << "a";
        client->waitFor(entity(4));
    });
    client->addIncomingEventHandler(QStringLiteral("1#b"), [&](const MoxEvent&) {
        log << "b";
        client->waitFor(entity(3));
    });
    event(1, entityBytes(3), "", "a");
    event(1, entityBytes(4), "", "b");
    ASSERT_TRUE(closeAndDispatch());
    EXPECT_EQ(log.count("a"), 4);
    EXPECT_EQ(log.count("b"), 4);
    EXPECT_EQ(log.last(), "completed");
}

TEST_F(MoxSessionTest, ResponsesReachTheirHandlerOnceAndTheLaterRegistrationWins) {
    startClient();
    const QUuid id = QUuid::createUuid();
    client->addIncomingResponseHandler(id, [&](const MoxResponse& r) { log << "first:" + r.data; });
    client->addIncomingResponseHandler(id, [&](const MoxResponse& r) { log << "second:" + r.data; });
    client->addIncomingEventHandler(QStringLiteral("2#port"), [&](const MoxEvent&) { log << "replaced"; });
    const QUuid sentinel = QUuid::createUuid();
    client->addIncomingResponseHandler(sentinel, [&](const MoxResponse&) { log << "sentinel"; });
    response(id, "x");
    response(id, "y");
    response(QUuid::createUuid(), "nobody");
    response(sentinel, "");
    ASSERT_TRUE(processEventsUntil([&] { return log.contains("sentinel"); }));
    EXPECT_EQ(log, (QStringList{"second:x", "sentinel"}));
    log.clear();
    event(2, entityBytes(1), "");
    ASSERT_TRUE(closeAndDispatch());
    EXPECT_EQ(log, (QStringList{"replaced", "completed"}));
}

TEST_F(MoxSessionTest, ResponsesDuringATransactionFollowItsCompletionInArrivalOrder) {
    startClient();
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    client->addIncomingResponseHandler(first, [&](const MoxResponse&) {
        log << "first";
        EXPECT_EQ(client->getRawFromCache(entity(1)), "state"); // the cache is already updated
    });
    client->addIncomingResponseHandler(second, [&](const MoxResponse&) { log << "second"; });
    openTransaction();
    event(1, entityBytes(1), "state");
    response(first, "");
    response(second, "");
    ASSERT_TRUE(closeAndDispatch());
    ASSERT_TRUE(processEventsUntil([&] { return log.contains("second"); }));
    EXPECT_EQ(log, (QStringList{"1:state", "completed", "first", "second"}));
}

TEST_F(MoxSessionTest, AResponseHeldByATransactionThatNeverClosesIsDeliveredAfterTheHoldLimit) {
    startClient({.responseHoldLimit = std::chrono::milliseconds(20)});
    const QUuid id = QUuid::createUuid();
    client->addIncomingResponseHandler(id, [&](const MoxResponse&) { log << "response"; });
    openTransaction();
    response(id, "");
    EXPECT_TRUE(processEventsUntil([&] { return log.contains("response"); }));
}

TEST_F(MoxSessionTest, FailingAndEmptyHandlersAreLoggedAndDispatchGoesOn) {
    startClient();
    client->addIncomingEventHandler(QStringLiteral("1#boom"),
                                    [](const MoxEvent&) { throw std::runtime_error("handler failed"); });
    client->addIncomingEventHandler(QStringLiteral("1#empty"), MoxClientImpl::EventHandler());
    const QUuid failing = QUuid::createUuid();
    const QUuid empty = QUuid::createUuid();
    const QUuid fine = QUuid::createUuid();
    client->addIncomingResponseHandler(failing, [](const MoxResponse&) { throw 7; });
    client->addIncomingResponseHandler(empty, MoxClientImpl::ResponseHandler());
    client->addIncomingResponseHandler(fine, [&](const MoxResponse&) { log << "fine"; });
    event(1, entityBytes(1), "", "boom");
    event(1, entityBytes(2), "", "empty");
    event(1, entityBytes(3), "ok");
    ASSERT_TRUE(closeAndDispatch());
    EXPECT_EQ(log, (QStringList{"1:ok", "completed"}));
    response(failing, "");
    response(empty, "");
    response(fine, "");
    EXPECT_TRUE(processEventsUntil([&] { return log.contains("fine"); }));
}

TEST_F(MoxSessionTest, PendingEventsAndTheCacheAreBounded) {
    startClient({.maxPendingEvents = 4, .maxCachedEntities = 2});
    // Updates of one entity fold into its newest state before anything is dropped.
    for (int i = 0; i < 10; ++i) event(2, entityBytes(1), "v" + std::to_string(i));
    ASSERT_TRUE(closeAndDispatch());
    EXPECT_EQ(log, (QStringList{"2:v9", "completed"}));

    log.clear();
    for (int n = 2; n <= 8; ++n) event(1, entityBytes(n), "e" + std::to_string(n));
    ASSERT_TRUE(closeAndDispatch());
    EXPECT_EQ(log, (QStringList{"1:e2", "1:e3", "1:e4", "1:e5", "completed"}));
    EXPECT_EQ(client->getRawFromCache(entity(1)), "v9");
    EXPECT_EQ(client->getRawFromCache(entity(2)), "e2");
    EXPECT_TRUE(client->getRawFromCache(entity(3)).isEmpty()); // the cache was full

    event(3, entityBytes(1), "newer"); // a cached entity is still updated
    ASSERT_TRUE(closeAndDispatch());
    EXPECT_EQ(client->getRawFromCacheView(entity(1)), "newer");
    EXPECT_EQ(&client->getRawFromCacheView(entity(50)), &client->getRawFromCacheView(entity(51)));
    EXPECT_TRUE(client->getRawFromCacheView(entity(50)).isEmpty());
}

TEST_F(MoxSessionTest, ADestroyedClientIsNoLongerCalledByARunningTransport) {
    startClient();
    client.reset(); // not stopped: the transport still runs
    event(1, entityBytes(1), "after");
    closeTransaction();
    response(QUuid::createUuid(), "after");
    // Loopback delivers within this time; nothing can be observed, but a
    // callback left behind would be a use after free under AddressSanitizer.
    QThread::msleep(50);
    QCoreApplication::processEvents();
    transport->stop();
}

} // namespace
} // namespace dravikclient
