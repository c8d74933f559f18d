#include "gateway/comm/tests/comm_test_support.h"
#include "protocol/messages/session_control_messages.h"
#include "testing/frame-emulator/frame_emulator.h"

#include <gtest/gtest.h>

namespace {

using namespace CommTest;
using ArdoTesting::FrameEmulator;

Bytes connectRequest() {
    Tessel::Message::EstablishConnection request;
    request.Serialize();
    return request.bytes();
}

class UdpTransportTest : public ::testing::Test {
protected:
    UdpTransportTest() : log("Ardo.Comm"), transport(*ArdoComm::Endpoint::parse("127.0.0.1", frame.start())) {}

    /// One request and its reply, so the frame knows where the transport is.
    void exchange() {
        const std::size_t before = transport.datagrams().size();
        const Bytes request = connectRequest();
        transport.Send(request.data(), request.size());
        ASSERT_TRUE(transport.waitForCount(before + 1));
    }

    // Declared first, so the transport's thread ends before the capture does.
    LogCapture log;
    FrameEmulator frame;
    RecordingTransport transport;
};

TEST_F(UdpTransportTest, SendsToTheFrameAndDeliversItsReply) {
    transport.Start();
    exchange();
    const auto received = frame.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type(), 218);
    const auto reply = ArdoTesting::decodeFrame(transport.datagrams()[0].data(), transport.datagrams()[0].size());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->header.type, 218);
    EXPECT_EQ(reply->header.session, 0x0042);
}

TEST_F(UdpTransportTest, SecondStartKeepsTheRunningSocket) {
    transport.Start();
    const std::uint16_t port = transport.LocalPort();
    ASSERT_NE(port, 0);
    transport.Start();
    EXPECT_EQ(transport.LocalPort(), port);
}

TEST_F(UdpTransportTest, DeliversDatagramsUpToTheLargestFrameOnly) {
    transport.Start();
    exchange();
    const Bytes marker{1, 2, 3};
    for (const std::size_t size : {std::size_t{0}, std::size_t{2400}, std::size_t{2401}}) {
        frame.sendRaw(Bytes(size, 0x55));
    }
    frame.sendRaw(marker);
    ASSERT_TRUE(transport.waitForCount(4));
    const auto datagrams = transport.datagrams();
    ASSERT_EQ(datagrams.size(), 4u);
    EXPECT_EQ(datagrams[1].size(), 0u);
    EXPECT_EQ(datagrams[2].size(), 2400u);
    EXPECT_EQ(datagrams[3], marker);
    EXPECT_EQ(log.count("UDPTransport receive failed! (Message too long)"), 1u);
}

TEST_F(UdpTransportTest, IgnoresDatagramsFromAnotherPort) {
    transport.Start();
    exchange();
    frame.sendRaw(Bytes{9, 9}, true);
    frame.sendRaw(Bytes{7});
    ASSERT_TRUE(transport.waitForCount(2));
    EXPECT_EQ(transport.datagrams().back(), Bytes{7});
    exchange();
    EXPECT_EQ(transport.datagrams().size(), 3u);
    EXPECT_EQ(frame.received().size(), 2u);
}

TEST_F(UdpTransportTest, RestartUsesANewSocketWithOneReceiveChain) {
    transport.Start();
    const std::uint16_t first = transport.LocalPort();
    exchange();
    transport.Stop();
    EXPECT_EQ(transport.LocalPort(), 0);
    transport.Start();
    EXPECT_NE(transport.LocalPort(), first);
    for (int i = 0; i < 3; ++i) {
        exchange();
    }
    frame.sendRaw(Bytes{7});
    ASSERT_TRUE(transport.waitForCount(5));
    // Every datagram once: a second receive chain would not lose or double
    // them on one thread, so the count is checked after a last marker.
    EXPECT_EQ(transport.datagrams().size(), 5u);
    EXPECT_EQ(transport.datagrams().back(), Bytes{7});
}

TEST_F(UdpTransportTest, SendOutsideTheRunningWindowIsDropped) {
    const Bytes request = connectRequest();
    transport.Send(request.data(), request.size());
    transport.Start();
    exchange();
    transport.Stop();
    transport.Send(request.data(), request.size());
    transport.Start();
    exchange();
    EXPECT_EQ(frame.received().size(), 2u);
}

} // namespace
