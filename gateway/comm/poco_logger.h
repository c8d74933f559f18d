#pragma once
// Logging mix-in: gives its owner a Poco log stream on a named logger.
//
// The owner selects a priority (error(), warning(), information(), debug())
// and writes lines; each completed line is one message of the logger, and
// the priority stays in force for the owner's later lines until changed.
//
// Thread safety: owners are used from several threads (the I/O thread of a
// session, its worker, the gateway worker), so the stream is per thread:
// logStream() gives the calling thread its own stream, created at first use
// at priority information. A half-written line or a priority chosen on one
// thread never reaches another thread's lines. The table of streams is
// guarded by its mutex.

#include <Poco/LogStream.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class PocoLogger {
public:
    static constexpr const char* kGatewayLogger = "Ardo.Vizedo";

    explicit PocoLogger(const std::string& loggerName = kGatewayLogger);
    /// A copy logs to the same logger with streams of its own.
    PocoLogger(const PocoLogger& other);
    PocoLogger& operator=(const PocoLogger&) { return *this; }
    ~PocoLogger();

    /// The calling thread's stream of this owner.
    Poco::LogStream& logStream() const;

private:
    Poco::Logger& logger_;
    mutable std::mutex mutex_;
    mutable std::map<std::thread::id, std::unique_ptr<Poco::LogStream>> streams_;
};
