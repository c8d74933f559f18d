// The writer and reader against the ROUTER peer: expected frames are
// transcribed from the wire tables, never produced by the code under test.
#include "framework/mox/mox_wire.h"
#include "framework/mox/tests/mox_test_support.h"
#include "testing/mox-peer/mox_peer.h"

#include <gtest/gtest.h>

#include <QVector>

namespace dravikclient {
namespace {

using ardo::testing::Frames;
using ardo::testing::MoxPeer;
using namespace std::string_literals;

using moxtest::id;
using moxtest::idBytes;
const std::string zeroId(16, '\0');

class MoxWireTest : public ::testing::Test {
protected:
    MoxWireTest() : dealer(context, zmq::socket_type::dealer) {
        dealer.set(zmq::sockopt::linger, 0);
        dealer.set(zmq::sockopt::routing_id, "client");
        dealer.connect(peer.endpoint());
    }

    // The next message the client takes, once one has arrived.
    MoxReadResult readNext() {
        zmq::pollitem_t item{dealer.handle(), 0, ZMQ_POLLIN, 0};
        if (zmq::poll(&item, 1, std::chrono::seconds(5)) == 0) return MoxReadResult::NothingWaiting;
        return readMessage(
            dealer, [this](const QSharedPointer<MoxResponse>& r) { responses.append(r); },
            [this](const QSharedPointer<MoxEvent>& e) { events.append(e); });
    }

    MoxPeer peer;
    zmq::context_t context{1};
    zmq::socket_t dealer;
    QVector<QSharedPointer<MoxResponse>> responses;
    QVector<QSharedPointer<MoxEvent>> events;
};

struct RequestCase {
    const char* name;
    dravikcommon::MoxMethod method;
    QUuid responseId;
    QString target;
    QString subTarget;
    std::uint8_t hasData;
    QByteArray data;
    Frames expected;
};

TEST_F(MoxWireTest, RequestsAreWrittenAsNineFrames) {
    const RequestCase cases[] = {
        {"null id, no data",
         dravikcommon::MoxMethod::Del,
         QUuid(),
         "ports",
         "",
         1,
         {},
         {"\x02", "\x01", "\x04", zeroId, "ports", "", "\x01", std::string(8, '\0'), ""}},
        {"no data, hasData 0",
         dravikcommon::MoxMethod::Get,
         QUuid(),
         "a",
         "b",
         0,
         {},
         {"\x02", "\x01", "\x01", zeroId, "a", "b", "\x00"s, std::string(8, '\0'), ""}},
        {"id, utf-8 target, data",
         dravikcommon::MoxMethod::Post,
         id,
         QStringLiteral("T\u00fcr"),
         "x1",
         1,
         "abc",
         {"\x02", "\x01", "\x03", idBytes, "T\xc3\xbcr", "x1", "\x01", "\x03\x00\x00\x00\x00\x00\x00\x00"s, "abc"}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        MoxRequest request;
        request.method = c.method;
        request.responseId = c.responseId;
        request.target = c.target;
        request.subTarget = c.subTarget;
        request.hasData = c.hasData;
        request.data = c.data;
        writeMessage(dealer, request);
        const auto received = peer.receive();
        ASSERT_TRUE(received);
        EXPECT_EQ(received->routingId, "client");
        EXPECT_EQ(received->frames, c.expected);
    }
}

TEST_F(MoxWireTest, ResponsesAndEventsAreRead) {
    writeMessage(dealer, MoxRequest()); // the peer learns the client's routing id
    ASSERT_TRUE(peer.receive());

    peer.send("client", {"\x07", "\x02", idBytes, "\x34\x12", "\x01", "\x02\x00\x00\x00"s, "hi"});
    ASSERT_EQ(readNext(), MoxReadResult::Response);
    ASSERT_EQ(responses.size(), 1);
    EXPECT_EQ(responses[0]->responseId, id);
    EXPECT_EQ(responses[0]->status, 0x1234);
    EXPECT_EQ(responses[0]->hasData, 1);
    EXPECT_EQ(responses[0]->data, "hi");

    peer.send("client", {"\xff", "\x03", "\x02", "p\xc3\xb6rt", idBytes, "\x00"s, "\x00\x00\x00\x00"s, ""});
    ASSERT_EQ(readNext(), MoxReadResult::Event);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(static_cast<int>(events[0]->type), 2);
    EXPECT_EQ(events[0]->target, QStringLiteral("p\u00f6rt"));
    EXPECT_TRUE(events[0]->subTarget.isEmpty());
    EXPECT_EQ(events[0]->id, id);
    EXPECT_EQ(events[0]->hasData, 0);
    EXPECT_TRUE(events[0]->data.isEmpty());

    peer.send("client", {"\x02", "\x03", "\x01", "", idBytes, "\x01", "\x01\x00\x00\x00"s, "z"});
    ASSERT_EQ(readNext(), MoxReadResult::Event);
    EXPECT_TRUE(events[1]->target.isEmpty());
    EXPECT_EQ(events[1]->data, "z");
}

// Each bad message is followed by a good event: the reader must have taken
// every frame of the bad one, so the good one is read whole next.
TEST_F(MoxWireTest, BadMessagesAreDroppedWholeAndTheStreamKeepsItsPlace) {
    writeMessage(dealer, MoxRequest());
    ASSERT_TRUE(peer.receive());
    const Frames goodEvent = MoxPeer::event(1, "after", idBytes, "ok");
    const struct {
        const char* name;
        Frames frames;
        MoxReadResult expected;
    } cases[] = {
        {"frame 1 of two bytes",
         {"\x02\x02", "\x02", idBytes, "\0\0"s, "\x01", "\x01\0\0\0"s, "x"},
         MoxReadResult::Malformed},
        {"announced length larger than the data",
         {"\x02", "\x02", idBytes, "\0\0"s, "\x01", "\x05\0\0\0"s, "abc"},
         MoxReadResult::Malformed},
        {"announced length smaller than the data",
         {"\x02", "\x02", idBytes, "\0\0"s, "\x01", "\x01\0\0\0"s, "abc"},
         MoxReadResult::Malformed},
        {"huge announced length",
         {"\x02", "\x03", "\x01", "n", idBytes, "\x01", "\xff\xff\xff\xff"s, "abc"},
         MoxReadResult::Malformed},
        {"id of 15 bytes",
         {"\x02", "\x03", "\x01", "n", idBytes.substr(1), "\x01", "\0\0\0\0"s, ""},
         MoxReadResult::Malformed},
        {"response missing its data frame",
         {"\x02", "\x02", idBytes, "\0\0"s, "\x01", "\0\0\0\0"s},
         MoxReadResult::Malformed},
        {"event with a frame too many",
         {"\x02", "\x03", "\x01", "n", idBytes, "\x01", "\0\0\0\0"s, "", "extra"},
         MoxReadResult::Malformed},
        {"a single frame", {"\x02"}, MoxReadResult::Malformed},
        {"kind 1",
         {"\x02", "\x01", "\x01", zeroId, "t", "", "\0"s, std::string(8, '\0'), ""},
         MoxReadResult::UnknownKind},
        {"kind 4", {"\x02", "\x04", "anything"}, MoxReadResult::UnknownKind},
        {"many frames", Frames(100, "\x02"), MoxReadResult::Malformed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        peer.send("client", c.frames);
        peer.send("client", goodEvent);
        EXPECT_EQ(readNext(), c.expected);
        EXPECT_TRUE(responses.isEmpty());
        EXPECT_TRUE(events.isEmpty());
        ASSERT_EQ(readNext(), MoxReadResult::Event);
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events[0]->target, "after");
        EXPECT_EQ(events[0]->data, "ok");
    }
}

TEST_F(MoxWireTest, MissingCallbacksAreSkippedAndNothingWaitingIsReported) {
    writeMessage(dealer, MoxRequest());
    ASSERT_TRUE(peer.receive());
    EXPECT_EQ(readMessage(dealer, {}, {}), MoxReadResult::NothingWaiting);
    peer.send("client", MoxPeer::response(idBytes, 0, ""));
    zmq::pollitem_t item{dealer.handle(), 0, ZMQ_POLLIN, 0};
    ASSERT_EQ(zmq::poll(&item, 1, std::chrono::seconds(5)), 1);
    EXPECT_EQ(readMessage(dealer, {}, {}), MoxReadResult::Response);
}

} // namespace
} // namespace dravikclient
