#pragma once
// The console's and the system's request to stop: SIGINT (Ctrl+C), SIGTERM
// and SIGHUP (the terminal closing). The signals are blocked in the
// constructing thread and so in every thread started after it; one thread
// then waits for them, so a request at any moment gives an orderly stop.
//
// Threads: construct on the main thread before any other thread starts;
// Wait on that thread; Interrupt from any thread.

#include <atomic>

#include <pthread.h>

namespace ArdoVizedo {

class TerminationSignals {
public:
    TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Waits for a termination signal and returns it, or returns 0 once
    // Interrupt has been called (also when it came before the wait).
    int Wait();
    // Ends Wait without a signal from outside: the program stops for a
    // reason of its own.
    void Interrupt();

private:
    const pthread_t waiter_;
    std::atomic<bool> interrupted_{false};
};

} // namespace ArdoVizedo
