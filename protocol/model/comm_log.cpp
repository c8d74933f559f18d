#include "protocol/model/comm_log.h"

#include <Poco/AsyncChannel.h>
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
    if (!root.getChannel()) {
        Poco::AutoPtr<Poco::ConsoleChannel> console(new Poco::ConsoleChannel);
        Poco::AutoPtr<Poco::AsyncChannel> async(new Poco::AsyncChannel(console, Poco::Thread::PRIO_NORMAL));
        root.setChannel(async);
    }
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
