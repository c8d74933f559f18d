#pragma once
// A callback for a waiter that does not sleep: armed by the waiter, it is
// called once, at the next fire after arming, on the thread that fires.
// Arming again before a fire replaces the callback.
//
// Threads: arm and fire from any threads. The callback is guarded by the
// mutex and called outside it; a waiter that arms and then looks at its data
// once more misses no fire that comes after its data was stored.

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

namespace ArdoComm {

class OneShotWake {
public:
    void arm(std::function<void()> wake) {
        const std::lock_guard lock(mutex_);
        wake_ = std::move(wake);
        armed_.store(true);
    }

    /// Calls the armed callback, if any, and disarms.
    void fire() {
        // The test without the lock keeps a fire that nobody waits for cheap.
        if (!armed_.load() || !armed_.exchange(false)) return;
        std::function<void()> wake;
        {
            const std::lock_guard lock(mutex_);
            wake = wake_;
        }
        if (wake) wake();
    }

private:
    std::atomic<bool> armed_{false}; // set under mutex_, taken by exchange
    std::mutex mutex_;
    std::function<void()> wake_; // guarded by mutex_
};

} // namespace ArdoComm
