#include "protocol/model/comm_log.h"

#include <Poco/AutoPtr.h>
#include <Poco/ConsoleChannel.h>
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
    // One message whatever the text holds: a line end inside it (in a name a
    // frame sent, say) is escaped by the gateway's channel, never taken as the
    // start of a line of its own.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (text.empty()) return;
    logger.log(Poco::Message(logger.name(), std::string(text), priority));
}

void setCommLogLevel(const std::string& level) { commLogger().setLevel(level); }

} // namespace Tessel
