/*
 * Takes termination signals synchronously with sigwait instead of in a handler, with a flag and a
 * private signal to end the wait from within.
 */
#include "gateway/service/platform/termination_signals.h"

#include <csignal>

namespace ArdoVizedo {

namespace {

// Interrupt's own wake-up, sent to the waiting thread only.
constexpr int kWakeSignal = SIGUSR1;

sigset_t WaitedSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, kWakeSignal}) sigaddset(&signals, signal);
    return signals;
}

} // namespace

TerminationSignals::TerminationSignals() : waiter_(pthread_self()) {
    const sigset_t signals = WaitedSignals();
    // Blocked signals stay pending until sigwait takes them, so one sent before Wait isn't lost.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

int TerminationSignals::Wait() {
    const sigset_t signals = WaitedSignals();
    for (;;) {
        if (interrupted_) return 0;
        int signal = 0;
        if (sigwait(&signals, &signal) != 0) continue;
        if (signal != kWakeSignal) return signal;
    }
}

void TerminationSignals::Interrupt() {
    // Set before the signal is sent, so that the woken Wait finds it true.
    interrupted_ = true;
    pthread_kill(waiter_, kWakeSignal);
}

} // namespace ArdoVizedo
