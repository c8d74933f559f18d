#include "gateway/service/logging_setup.h"

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/ConsoleChannel.h>
#include <Poco/Exception.h>
#include <Poco/FileChannel.h>
#include <Poco/FormattingChannel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>
#include <Poco/PatternFormatter.h>
#include <Poco/SplitterChannel.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "api/log_text.h"
#include "gateway/service/request_log_folding.h"
#include "gateway/service/vizedo_settings.h"
#include "protocol/model/comm_log.h"

namespace ArdoVizedo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRootLogger = "Ardo";
// Archives kept beside the log, the oldest removed, so that the log cannot
// fill the disk: with 1 MiB files, at most this many MiB besides the current.
constexpr int kLogArchiveCount = 10;
constexpr const char* kFallbackLevel = "information";

// Escapes the control characters of every message before passing it on.
class EscapingChannel : public Poco::Channel {
public:
    explicit EscapingChannel(Poco::Channel::Ptr target) : target_(std::move(target)) {}

    void log(const Poco::Message& message) override {
        std::string text = EscapeControlCharacters(message.getText());
        if (text.size() == message.getText().size()) { // every escape lengthens the text
            target_->log(message);
            return;
        }
        Poco::Message escaped(message);
        escaped.setText(std::move(text));
        target_->log(escaped);
    }
    void open() override { target_->open(); }
    void close() override { target_->close(); }

protected:
    ~EscapingChannel() override = default;

private:
    Poco::Channel::Ptr target_;
};

// Keeps a log file that cannot be written (a full disk, a removed folder)
// from throwing into whichever thread logs; says so once on `errors`.
class GuardedChannel : public Poco::Channel {
public:
    GuardedChannel(Poco::Channel::Ptr target, std::ostream& errors) : target_(std::move(target)), errors_(errors) {}

    void log(const Poco::Message& message) override {
        try {
            target_->log(message);
        } catch (const std::exception& e) {
            if (!reported_.exchange(true)) {
                errors_ << "Error: cannot write the log file (" << e.what() << "); messages reach the console only\n";
            }
        }
    }
    void close() override { target_->close(); }

protected:
    ~GuardedChannel() override = default;

private:
    Poco::Channel::Ptr target_;
    std::ostream& errors_;
    std::atomic<bool> reported_{false};
};

// The log folder and an empty log file when missing; false (reported) when
// either cannot be made, and the file is left out of the chain.
bool PrepareLogFile(const fs::path& path, std::ostream& errors) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // The user's alone, also when made by an older version.
    if (!error) fs::permissions(path.parent_path(), fs::perms::owner_all, error);
    if (error) {
        errors << "Error: could not create log folder " << path.parent_path().string() << " (" << error.message()
               << "); logging to the console only\n";
        return false;
    }
    if (!fs::exists(path, error) && !std::ofstream(path, std::ios::app)) {
        errors << "Error: could not create log file " << path.string() << "; logging to the console only\n";
        return false;
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, error);
    return true;
}

Poco::Channel::Ptr FileChain(const fs::path& path) {
    Poco::AutoPtr<Poco::FileChannel> file(new Poco::FileChannel(path.string()));
    file->setProperty("rotation", "1 M");
    file->setProperty("archive", "number");
    file->setProperty("purgeCount", std::to_string(kLogArchiveCount));
    Poco::AutoPtr<Poco::PatternFormatter> formatter(new Poco::PatternFormatter);
    formatter->setProperty("pattern", "%Y-%m-%d %H:%M:%S %s: %t");
    formatter->setProperty("times", "local");
    return new Poco::FormattingChannel(formatter, file);
}

// The level text when the logging library accepts it, else "information".
std::string UsableLevel(const std::string& level, std::ostream& errors) {
    try {
        Poco::Logger::parseLevel(level);
        return level;
    } catch (const Poco::Exception& e) {
        errors << "Error: logging level \"" << EscapeControlCharacters(level) << "\" is not valid (" << e.displayText()
               << "); logging at " << kFallbackLevel << '\n';
        return kFallbackLevel;
    }
}

} // namespace

std::string EscapeControlCharacters(std::string_view text) { return QuenbyMessages::EscapeLogText(text); }

Poco::Logger& ConfigureLogging(const VizedoSettings& settings) {
    return ConfigureLogging(settings, std::clog, std::cerr);
}

Poco::Logger& ConfigureLogging(const VizedoSettings& settings, std::ostream& console, std::ostream& errors) {
    const fs::path logFile(settings.GetLogFilePath());
    Poco::AutoPtr<Poco::SplitterChannel> splitter(new Poco::SplitterChannel);
    if (PrepareLogFile(logFile, errors)) splitter->addChannel(new GuardedChannel(FileChain(logFile), errors));
    splitter->addChannel(new Poco::ConsoleChannel(console));

    // Set on the whole hierarchy, not on "Ardo" alone: a logger made before
    // this point keeps the channel it took at birth otherwise.
    Poco::Logger::get(kRootLogger);
    // The lines of a client's requests past its rate are folded first.
    Poco::Logger::setChannel(kRootLogger, FoldingRequestLines(new EscapingChannel(splitter)));
    const std::string level = UsableLevel(settings.GetLoggingLevel(), errors);
    Poco::Logger::setLevel(kRootLogger, Poco::Logger::parseLevel(level));
    Tessel::setCommLogLevel(level);
    return Poco::Logger::get("Ardo.Vizedo");
}

} // namespace ArdoVizedo
