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

#include "gateway/service/vizedo_settings.h"
#include "protocol/model/comm_log.h"

namespace ArdoVizedo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRootLogger = "Ardo";
constexpr const char* kFallbackLevel = "information";

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// The second byte of a UTF-8 encoded C1 control (U+0080..U+009F) after 0xC2.
bool IsC1Tail(unsigned char c) { return c >= 0x80 && c <= 0x9f; }

void AppendHexEscape(std::string& out, unsigned char c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[c >> 4];
    out += kDigits[c & 0x0f];
}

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
    if (error) {
        errors << "Error: could not create log folder " << path.parent_path().string() << " (" << error.message()
               << "); logging to the console only\n";
        return false;
    }
    if (!fs::exists(path, error) && !std::ofstream(path, std::ios::app)) {
        errors << "Error: could not create log file " << path.string() << "; logging to the console only\n";
        return false;
    }
    return true;
}

Poco::Channel::Ptr FileChain(const fs::path& path) {
    Poco::AutoPtr<Poco::FileChannel> file(new Poco::FileChannel(path.string()));
    file->setProperty("rotation", "1 M");
    file->setProperty("archive", "number");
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

std::string EscapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (IsControl(c)) {
            AppendHexEscape(out, c);
        } else if (c == 0xc2 && i + 1 < text.size() && IsC1Tail(static_cast<unsigned char>(text[i + 1]))) {
            AppendHexEscape(out, c);
            AppendHexEscape(out, static_cast<unsigned char>(text[++i]));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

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
    Poco::Logger::setChannel(kRootLogger, new EscapingChannel(splitter));
    const std::string level = UsableLevel(settings.GetLoggingLevel(), errors);
    Poco::Logger::setLevel(kRootLogger, Poco::Logger::parseLevel(level));
    Tessel::setCommLogLevel(level);
    return Poco::Logger::get("Ardo.Vizedo");
}

} // namespace ArdoVizedo
