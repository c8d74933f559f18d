#pragma once
// The gateway's four settings, read once at start from "vizedo.conf" in the
// folder "ardo" of the profile folder; the log file lives in "logs" beside
// it. A plain value: built on the bridge thread before any other thread
// runs, then copied to whoever needs it and only read.

#include <iosfwd>

#include "api/link_limits.h"
#include <string>

namespace ArdoVizedo {

class VizedoSettings {
public:
    static constexpr const char* kDefaultLoggingLevel = "information";
    static constexpr int kDefaultTimeout = 90;                                              // seconds
    static constexpr int kDefaultMaximumFileSize = QuenbyMessages::kDefaultMaximumFileSize; // bytes

    // Locates the profile folder and loads the file, writing it with the
    // defaults when it does not exist. Runs before logging exists, so
    // problems go to standard output and standard error.
    VizedoSettings();
    // The same below the given profile folder (empty: the current folder),
    // reporting to the given streams.
    VizedoSettings(const std::string& profileFolder, std::ostream& out, std::ostream& err);

    const std::string& GetConfigFilePath() const { return configFilePath_; }
    const std::string& GetLogFilePath() const { return logFilePath_; }
    const std::string& GetLoggingLevel() const { return loggingLevel_; }
    bool GetAllowRemoteConnections() const { return allowRemoteConnections_; }
    int GetTimeout() const { return timeout_; }
    int GetMaximumFileSize() const { return maximumFileSize_; }

    // The file's text for the current values: compact JSON, keys sorted.
    std::string ToJsonText() const;

private:
    // Reads the file, or writes it when it does not exist. A file that cannot
    // be read or holds no valid settings object is reported and left as it
    // is; the values it could not give keep their defaults.
    void Load(std::ostream& out, std::ostream& err);
    // Writes the current values into a new file, atomically.
    void Save(std::ostream& err) const;

    std::string configFilePath_;
    std::string loggingLevel_ = kDefaultLoggingLevel;
    bool allowRemoteConnections_ = false;
    std::string logFilePath_;
    int timeout_ = kDefaultTimeout;
    int maximumFileSize_ = kDefaultMaximumFileSize;
};

} // namespace ArdoVizedo
