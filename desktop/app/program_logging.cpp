/*
 * Ties the logging library's lifetime to the Qt message handler: the library is running before the
 * handler goes in, and the handler is out before the library ends.
 */
#include "desktop/app/program_logging.h"

#include "desktop/app/log_message_handler.h"

namespace tavro_desktopclient {

namespace {

constexpr dravikcommon::LoggerID programLogger = 0;
constexpr std::int64_t logFileSize = 1024000;

// A plain function, so its address fits the backend's function pointer; it asks the library anew
// on every call and keeps no logger alive between lines.
std::shared_ptr<spdlog::logger> libraryLogger() { return dravikcommon::getLogger(programLogger); }

} // namespace

dravikcommon::LoggerConfig ProgramLogging::loggerConfig(const QString& logFilePath) {
    dravikcommon::LoggerConfig config;
    config.filePath = logFilePath.toUtf8().toStdString();
    config.maxFileSize = logFileSize;
    return config;
}

void ProgramLogging::start(const QString& logFilePath) {
    dravikcommon::initializeLogger(loggerConfig(logFilePath));
    LogMessageHandler::install({&libraryLogger, &dravikcommon::flushLogger});
}

void ProgramLogging::stop() {
    LogMessageHandler::uninstall();
    dravikcommon::terminateLogger();
}

void ProgramLogging::applyLevel(qint32 level) {
    // The number is cast as it stands, so the caller has to pass one that SeverityLevel defines.
    dravikcommon::setLogLevel(static_cast<dravikcommon::SeverityLevel>(level));
}

} // namespace tavro_desktopclient
