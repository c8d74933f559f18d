/*
 * Installs a static function as Qt's message handler and uses a static pointer to reach the live
 * capture, which stores each text under a mutex that the readers also take. Captured lines are not
 * passed on to the earlier handler, which returns when the capture is destroyed.
 */
#pragma once
// Captures every Qt log line, from any thread, while it exists.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

namespace tavro_desktopclient::testing {

// Qt's message handler is process-wide: one capture at a time.
class LogCapture {
public:
    LogCapture() {
        // Set before the handler is installed, so the first message already finds its capture.
        instance() = this;
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(previous_);
        instance() = nullptr;
    }
    bool contains(const QString& text) const {
        const std::lock_guard<std::mutex> guard(lock_);
        for (const QString& line : lines_)
            if (line.contains(text)) return true;
        return false;
    }
    QStringList lines() const {
        const std::lock_guard<std::mutex> guard(lock_);
        // Returns a copy, so later messages do not change the caller's list.
        return lines_;
    }

private:
    static LogCapture*& instance() {
        static LogCapture* current = nullptr;
        return current;
    }
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) {
        if (LogCapture* capture = instance()) {
            const std::lock_guard<std::mutex> guard(capture->lock_);
            capture->lines_.append(text);
        }
    }
    mutable std::mutex lock_;
    QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};

} // namespace tavro_desktopclient::testing
