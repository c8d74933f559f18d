#include "gateway/sessions/connection_hold.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using ArdoVizedo::ConnectionHold;
using ArdoVizedo::PingAnswers;

// Frames join until what waits reaches the bound; the last may pass it (a
// saved file), and one more joins a full hold. What was taken is free again,
// and the most held counts the message being received too.
TEST(ConnectionHold, FramesJoinUntilTheBoundAndTheLastMayPassIt) {
    ConnectionHold hold(100);
    EXPECT_TRUE(hold.Queued(60));
    EXPECT_FALSE(hold.Full());
    EXPECT_TRUE(hold.Queued(500)); // a large answer while less waits
    EXPECT_TRUE(hold.Full());
    EXPECT_FALSE(hold.Queued(10)); // joined a full hold
    hold.Taken(560);
    EXPECT_FALSE(hold.Full());
    EXPECT_EQ(hold.Unsent(), 10u);
    hold.Receiving(40);
    EXPECT_EQ(hold.Most(), 570u);
    hold.Receiving(0);
    hold.Taken(10);
    EXPECT_EQ(hold.Unsent(), 0u);
    EXPECT_EQ(hold.Most(), 570u);
}

// One pong waits at a time: the pings meanwhile fold into one answer to the
// latest, sent once ours has gone, and then the next ping is answered at once.
TEST(PingAnswers, PingsWhileAPongWaitsFoldIntoOneAnswerToTheLatest) {
    PingAnswers pings;
    EXPECT_EQ(pings.Ping("1"), std::optional<std::string>("1"));
    EXPECT_EQ(pings.Ping("2"), std::nullopt);
    EXPECT_EQ(pings.Ping("3"), std::nullopt);
    EXPECT_EQ(pings.PongGone(), std::optional<std::string>("3"));
    EXPECT_EQ(pings.Ping("4"), std::nullopt); // the answer to "3" waits
    EXPECT_EQ(pings.PongGone(), std::optional<std::string>("4"));
    EXPECT_EQ(pings.PongGone(), std::nullopt);
    EXPECT_EQ(pings.Ping("5"), std::optional<std::string>("5"));
}

} // namespace
