/*
 * Turns blocked signals into reads on a descriptor that the event loop watches, so onSignal_ runs
 * as ordinary code and not inside a signal handler. The mask and the descriptor share one signal
 * set. Blocking has to come first: an unblocked signal would take its default action and end the
 * process instead of waiting to be read.
 */
#include "desktop/app/platform/termination_signal_notifier.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace tavro_desktopclient::platform {
namespace {

sigset_t terminationSignals() {
    sigset_t waited;
    sigemptyset(&waited);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&waited, signal);
    return waited;
}

} // namespace

void blockTerminationSignals() {
    const sigset_t waited = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &waited, nullptr);
}

TerminationSignalNotifier::TerminationSignalNotifier(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    const sigset_t waited = terminationSignals();
    descriptor_ = signalfd(-1, &waited, SFD_NONBLOCK | SFD_CLOEXEC);
    if (descriptor_ < 0) {
        qWarning() << "Termination waited not watched: no signal descriptor";
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignalNotifier::readSignal);
}

TerminationSignalNotifier::~TerminationSignalNotifier() {
    // The notifier goes before the descriptor is closed, so the event loop never watches a closed
    // or reused number.
    notifier_.reset();
    if (descriptor_ >= 0) ::close(descriptor_);
}

void TerminationSignalNotifier::readSignal() {
    signalfd_siginfo info{};
    // One activation drains all that is pending: with SIGINT and SIGTERM waiting, two reads report
    // 2 and 15 and the third fails, ending the loop. Without SFD_NONBLOCK that third read would
    // stall the event loop.
    while (::read(descriptor_, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
        onSignal_(static_cast<int>(info.ssi_signo));
}

} // namespace tavro_desktopclient::platform
