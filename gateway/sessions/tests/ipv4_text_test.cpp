/*
 * Feeds address texts to the IPv4 parser and checks both the number it returns and the warnings it
 * logs. A recording channel is set on the parser's logger, emptied before each text and counted
 * after it.
 */
#include "gateway/sessions/ipv4_text.h"

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <gtest/gtest.h>

namespace {

// Keeps messages in memory so they can be counted.
class Recorder : public Poco::Channel {
public:
    void log(const Poco::Message& message) override { messages.push_back(message); }
    std::vector<Poco::Message> messages;
};

TEST(TryParseIPv4, DottedDecimalOnlyWithAWarningForOtherText) {
    Poco::Logger& logger = Poco::Logger::get("Ardo.Vizedo.NetworkUtilities");
    Poco::AutoPtr<Recorder> recorder(new Recorder);
    logger.setChannel(recorder);
    logger.setLevel(Poco::Message::PRIO_TRACE);

    struct Case {
        const char* text;
        std::optional<std::uint32_t> expected;
        std::size_t warnings;
    };
    const Case cases[] = {
        {"192.168.10.3", 0xC0A80A03u, 0},
        {"0.0.0.0", 0u, 0},
        {"", std::nullopt, 0},
        {"mockdata", std::nullopt, 1},
        {"frame.local", std::nullopt, 1},
        {"192.168.10", std::nullopt, 1},
        {"192.168.10.300", std::nullopt, 1},
        {"192.168.10.3:27410", std::nullopt, 1},
        {"::1", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        recorder->messages.clear();
        EXPECT_EQ(NetworkUtilities::TryParseIPv4(c.text), c.expected) << c.text;
        ASSERT_EQ(recorder->messages.size(), c.warnings) << c.text;
        if (c.warnings > 0) {
            EXPECT_EQ(recorder->messages[0].getPriority(), Poco::Message::PRIO_WARNING);
        }
    }
    // Loggers are shared by the whole process, so later tests would otherwise still log into this
    // recorder.
    logger.setChannel(nullptr);
}

} // namespace
