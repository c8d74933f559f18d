#pragma once
// Shared pieces of the Mox tests: a fixed entity id in both forms and a wait
// that runs the Qt event loop until a condition holds.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QUuid>

#include <string>

namespace dravikclient::moxtest {

inline const std::string idBytes("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);
inline const QUuid id = QUuid::fromString(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));

// Runs queued signals until done() holds; false after five seconds.
template <typename Condition>
bool processEventsUntil(Condition done) {
    const QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace dravikclient::moxtest
