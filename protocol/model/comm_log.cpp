#include "protocol/model/comm_log.h"

#include <Poco/AutoPtr.h>
#include <Poco/ConsoleChannel.h>
#include <Poco/LogStream.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

namespace Tessel {
namespace {

Poco::Message::Priority priorityOf(CommLogLevel level) {
    switch (level) {
    case CommLogLevel::Warning: return Poco::Message::PRIO_WARNING;
    case CommLogLevel::Information: return Poco::Message::PRIO_INFORMATION;
    case CommLogLevel::Debug: return Poco::Message::PRIO_DEBUG;
    case CommLogLevel::Trace: return Poco::Message::PRIO_TRACE;
    default: return Poco::Message::PRIO_CRITICAL;
    }
}

Poco::Logger& setUpCommLogger() {
    Poco::Logger& root = Poco::Logger::get("Ardo");
    // Written at once on the logging thread: a channel thread of its own would
    // outlive the messages and objects it writes about (a data race in every
    // program, tests above all, that logs before the gateway's set-up).
    if (!root.getChannel()) root.setChannel(new Poco::ConsoleChannel);
    return Poco::Logger::get("Ardo.Comm");
}

} // namespace

Poco::Logger& commLogger() {
    static Poco::Logger& logger = setUpCommLogger();
    return logger;
}

bool commLogEnabled(CommLogLevel level) { return commLogger().is(priorityOf(level)); }

void commLog(CommLogLevel level, std::string_view text) {
    Poco::Logger& logger = commLogger();
    const auto priority = priorityOf(level);
    if (!logger.is(priority)) {
        return;
    }
    Poco::LogStream stream(logger, priority);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream << std::endl;
}

void setCommLogLevel(const std::string& level) { commLogger().setLevel(level); }

} // namespace Tessel
