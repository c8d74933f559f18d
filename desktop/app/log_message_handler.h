#pragma once
// Qt's message handler of the desktop program: every qDebug, qInfo,
// qWarning, qCritical and qFatal of every thread becomes one line
// "[<thread id>] <text>" of the logging library's logger, flushed at once.
//
// Threads: `handle` runs on whichever thread logs. The backend is two plain
// function pointers held in atomics, set on the main thread before other
// threads log; the logger is fetched anew for each line and held only while
// that line is written, so a line logged while the library shuts down is
// dropped (no logger) rather than written to a freed one.

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace spdlog {
class logger;
}

namespace tavro_desktopclient {

class LogMessageHandler {
public:
    struct Backend {
        std::shared_ptr<spdlog::logger> (*logger)(); // empty: the line is dropped
        void (*flush)();
    };

    // Installs `handle` as Qt's message handler, writing through the backend.
    static void install(Backend backend);
    // Gives Qt its default output back; later lines never reach the backend.
    static void uninstall();

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    // The logger level of a Qt message type: 1 debug, 2 info, 3 warning,
    // 4 error, 5 critical; nothing for a type outside these.
    static std::optional<int> levelOf(QtMsgType type);
    // "[<id>] <text>" with the calling thread's native id as a signed number.
    static QString lineOf(const QString& text);
};

} // namespace tavro_desktopclient
