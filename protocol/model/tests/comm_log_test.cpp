/*
 * Tests the communication log by putting a recording channel behind its Poco logger and looking at
 * the messages that arrive. The logger outlives a single test, so the fixture sets channel and
 * level before each test and puts both into a quiet state afterwards.
 */
#include "protocol/model/comm_log.h"

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Exception.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <gtest/gtest.h>

namespace {

class RecordingChannel : public Poco::Channel {
public:
    // Stores a copy, because the reference is only good for the duration of the call.
    void log(const Poco::Message& msg) override { messages.push_back(msg); }
    std::vector<Poco::Message> messages;
};

class CommLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The AutoPtr takes over the reference that the new channel starts with; setChannel adds
        // the logger's own.
        channel_ = new RecordingChannel;
        Tessel::commLogger().setChannel(channel_);
        // The lowest level in use is opened, so that the mapping test sees its Debug and Trace
        // messages and none is filtered.
        Tessel::setCommLogLevel("trace");
    }
    void TearDown() override {
        // Drops the logger's reference, so later logging does not reach this test's channel.
        Tessel::commLogger().setChannel(nullptr);
        Tessel::setCommLogLevel("information");
    }
    Poco::AutoPtr<RecordingChannel> channel_;
};

} // namespace

TEST_F(CommLogTest, MapsLevelsToPriorities) {
    struct Case {
        int level;
        Poco::Message::Priority priority;
    };
    // Levels 0 and 7 lie outside the named range and are logged as critical, so a bad level is
    // never lost among the minor messages.
    const Case cases[] = {{1, Poco::Message::PRIO_CRITICAL},    {0, Poco::Message::PRIO_CRITICAL},
                          {7, Poco::Message::PRIO_CRITICAL},    {2, Poco::Message::PRIO_WARNING},
                          {3, Poco::Message::PRIO_INFORMATION}, {4, Poco::Message::PRIO_DEBUG},
                          {5, Poco::Message::PRIO_TRACE}};
    for (const auto& c : cases) {
        channel_->messages.clear();
        Tessel::commLog(static_cast<Tessel::CommLogLevel>(c.level), "text");
        ASSERT_EQ(channel_->messages.size(), 1u) << c.level;
        EXPECT_EQ(channel_->messages[0].getPriority(), c.priority) << c.level;
        EXPECT_EQ(channel_->messages[0].getText(), "text");
        EXPECT_EQ(channel_->messages[0].getSource(), "Ardo.Comm");
    }
}

// A line end inside a text (from a frame's name, say) cannot start a line of
// its own: the text stays one message, for the channel to escape.
TEST_F(CommLogTest, LevelFiltersAndLineBreaksStayInOneMessage) {
    Tessel::setCommLogLevel("information");
    EXPECT_FALSE(Tessel::commLogEnabled(Tessel::CommLogLevel::Debug));
    EXPECT_TRUE(Tessel::commLogEnabled(Tessel::CommLogLevel::Information));
    Tessel::commLog(Tessel::CommLogLevel::Debug, "hidden");
    EXPECT_TRUE(channel_->messages.empty());
    Tessel::commLog(Tessel::CommLogLevel::Information, "first\n2001-01-01 forged\n");
    ASSERT_EQ(channel_->messages.size(), 1u);
    // The line end inside the text is kept, while the one at its end is cut off.
    EXPECT_EQ(channel_->messages[0].getText(), "first\n2001-01-01 forged");
    EXPECT_THROW(Tessel::setCommLogLevel("loud"), Poco::InvalidArgumentException);
    EXPECT_THROW(Tessel::setCommLogLevel("9"), Poco::InvalidArgumentException);
}
