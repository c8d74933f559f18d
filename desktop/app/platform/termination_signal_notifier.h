#pragma once
// SIGINT, SIGTERM and SIGHUP end the desktop in order, as they end the
// gateway: the signals are blocked in every thread and read from a signal
// descriptor on the main thread's event loop, which then quits the
// application directly, so the about-to-quit path runs and no dialog is
// waited on.
//
// Threads: blockTerminationSignals on the main thread before any other
// thread starts; the notifier lives and reports on the main thread.

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace tavro_desktopclient::platform {

// Blocks the three signals in the calling thread and so in every thread it
// starts afterwards.
void blockTerminationSignals();

class TerminationSignalNotifier : public QObject {
    Q_OBJECT
public:
    // Calls onSignal with the signal number each time one arrives.
    explicit TerminationSignalNotifier(std::function<void(int)> onSignal, QObject* parent = nullptr);
    ~TerminationSignalNotifier() override;

    bool isListening() const { return descriptor_ >= 0; }

private:
    void readSignal();

    std::function<void(int)> onSignal_;
    int descriptor_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace tavro_desktopclient::platform
