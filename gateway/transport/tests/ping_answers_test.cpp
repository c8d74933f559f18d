#include "gateway/transport/ping_answers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using ArdoVizedo::PingAnswers;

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
