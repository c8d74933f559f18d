/*
 * Formats a Qt message as one line and writes it through a logger fetched for that message alone.
 * The getter and the flush function sit in two atomics, which install and uninstall set and the
 * logging threads read. uninstall can run while another thread is inside handle, so each loaded
 * pointer is tested before it is called.
 */
#include "desktop/app/log_message_handler.h"

#include <QThread>

#include <spdlog/logger.h>

#include <atomic>

namespace tavro_desktopclient {

namespace {

std::atomic<std::shared_ptr<spdlog::logger> (*)()> loggerSource{nullptr};
std::atomic<void (*)()> flushSink{nullptr};

} // namespace

void LogMessageHandler::install(Backend backend) {
    // The pointers are stored before the handler goes in, so the first message routed here already
    // finds its logger; uninstall goes the other way round.
    loggerSource.store(backend.logger);
    flushSink.store(backend.flush);
    qInstallMessageHandler(&LogMessageHandler::handle);
}

void LogMessageHandler::uninstall() {
    qInstallMessageHandler(nullptr);
    loggerSource.store(nullptr);
    flushSink.store(nullptr);
}

std::optional<int> LogMessageHandler::levelOf(QtMsgType type) {
    switch (type) {
    case QtDebugMsg: return spdlog::level::debug;
    case QtInfoMsg: return spdlog::level::info;
    case QtWarningMsg: return spdlog::level::warn;
    case QtCriticalMsg: return spdlog::level::err;
    case QtFatalMsg: return spdlog::level::critical;
    }
    return std::nullopt;
}

QString LogMessageHandler::lineOf(const QString& text) {
    const auto id = static_cast<qint64>(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    // Both values go into one arg call, so a "%1" inside the text stays as written instead of
    // being replaced.
    return QStringLiteral("[%1] %2").arg(QString::number(id), text);
}

void LogMessageHandler::handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
    const auto source = loggerSource.load();
    if (source == nullptr) return;
    const std::shared_ptr<spdlog::logger> logger = source();
    if (!logger) return;
    // Kept in a named variable because the view passed to log points into its bytes.
    const QByteArray line = lineOf(text).toUtf8();
    if (const auto level = levelOf(type))
        logger->log(spdlog::source_loc{}, static_cast<spdlog::level::level_enum>(*level),
                    spdlog::string_view_t(line.constData(), static_cast<size_t>(line.size())));
    // Qt aborts once the handler returns from a fatal message, so that line must be flushed here.
    if (const auto flush = flushSink.load()) flush();
}

} // namespace tavro_desktopclient
