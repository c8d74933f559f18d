#pragma once
// A sleep that another thread can cut short. Cancelling is final: every
// later sleep returns at once. Thread-safe.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace ArdoComm {

class CancellableWait {
public:
    /// Sleeps for `duration`; false when cancelled before or during it.
    bool sleepFor(std::chrono::steady_clock::duration duration) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, duration, [this] { return cancelled_; });
        return !cancelled_;
    }
    void cancel() {
        {
            std::lock_guard lock(mutex_);
            cancelled_ = true;
        }
        changed_.notify_all();
    }
    bool cancelled() const {
        std::lock_guard lock(mutex_);
        return cancelled_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool cancelled_ = false;
};

} // namespace ArdoComm
