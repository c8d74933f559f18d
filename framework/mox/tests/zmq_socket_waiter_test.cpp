// The waiter against real in-process sockets. Waits that must end at once
// are given five seconds: a signal the waiter lost shows as a wait that times
// out with no socket ready.
#include "framework/mox/zmq_socket_waiter.h"

#include <gtest/gtest.h>

namespace dravikclient {
namespace {

using namespace std::chrono_literals;

class ZmqSocketWaiterTest : public ::testing::Test {
protected:
    ZmqSocketWaiterTest() {
        for (int i = 0; i < 2; ++i) {
            const std::string address = "inproc://waiter-" + std::to_string(i);
            receivers[i].bind(address);
            senders[i].connect(address);
        }
    }
    void sendTo(int index, const char* text) { (void)senders[index].send(zmq::buffer(std::string(text))); }
    std::string receiveFrom(int index) {
        zmq::message_t message;
        return receivers[index].recv(message, zmq::recv_flags::dontwait) ? message.to_string() : std::string();
    }

    zmq::context_t context;
    zmq::socket_t senders[2] = {{context, zmq::socket_type::push}, {context, zmq::socket_type::push}};
    zmq::socket_t receivers[2] = {{context, zmq::socket_type::pull}, {context, zmq::socket_type::pull}};
    ZmqSocketWaiter waiter{{receivers[0], receivers[1]}};
};

TEST_F(ZmqSocketWaiterTest, NamesTheSocketsWithInputAndKeepsNamingThemUntilUsed) {
    EXPECT_EQ(waiter.wait(0ms), 0u);
    EXPECT_EQ(waiter.wait(20ms), 0u); // nothing came: the wait times out
    sendTo(1, "one");
    EXPECT_EQ(waiter.wait(5s), ZmqSocketWaiter::bit(1));
    EXPECT_EQ(waiter.wait(5s), ZmqSocketWaiter::bit(1)); // not read yet
    sendTo(0, "zero");
    EXPECT_EQ(waiter.wait(5s), ZmqSocketWaiter::bit(0) | ZmqSocketWaiter::bit(1));
    EXPECT_EQ(receiveFrom(0), "zero");
    EXPECT_EQ(receiveFrom(1), "one");
    waiter.used(0);
    waiter.used(1);
    EXPECT_EQ(waiter.wait(20ms), 0u);
}

TEST_F(ZmqSocketWaiterTest, ASocketUsedSinceItWasAskedIsAskedAgain) {
    // The first message wakes the receiver's descriptor; the second follows
    // into the same pipe without a signal of its own. The read takes the
    // signal, so only a fresh question finds the second.
    EXPECT_EQ(waiter.wait(0ms), 0u);
    sendTo(0, "first");
    sendTo(0, "second");
    EXPECT_EQ(waiter.wait(5s), ZmqSocketWaiter::bit(0));
    EXPECT_EQ(receiveFrom(0), "first");
    waiter.used(0);
    EXPECT_EQ(waiter.wait(5s), ZmqSocketWaiter::bit(0));
    EXPECT_EQ(receiveFrom(0), "second");
    EXPECT_EQ(receiveFrom(0), ""); // the failed read asked the socket itself
    waiter.foundWithoutInput(0);
    sendTo(0, "third");
    EXPECT_EQ(waiter.wait(5s), ZmqSocketWaiter::bit(0));
}

TEST_F(ZmqSocketWaiterTest, MoreThanThirtyTwoSocketsAreRefused) {
    std::vector<zmq::socket_ref> many(33, receivers[0]);
    EXPECT_THROW(ZmqSocketWaiter{many}, std::invalid_argument);
}

} // namespace
} // namespace dravikclient
