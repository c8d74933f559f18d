#include "gateway/comm/poco_logger.h"

#include <Poco/Logger.h>

namespace {

/// Room for one typical line, reserved once per stream.
constexpr std::size_t kLineCapacity = 255;

} // namespace

PocoLogger::PocoLogger(const std::string& loggerName) : logger_(Poco::Logger::get(loggerName)) {}

PocoLogger::PocoLogger(const PocoLogger& other) : logger_(other.logger_) {}

PocoLogger::~PocoLogger() = default;

Poco::LogStream& PocoLogger::logStream() const {
    const std::lock_guard lock(mutex_);
    auto& stream = streams_[std::this_thread::get_id()];
    if (!stream) stream = std::make_unique<Poco::LogStream>(logger_, Poco::Message::PRIO_INFORMATION, kLineCapacity);
    return *stream;
}
