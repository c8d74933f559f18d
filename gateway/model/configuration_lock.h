#pragma once
// The one lock of a root configuration, shared by everything layered over it.
//
// Threads: the root is written on its writer thread (the UDP I/O thread of a
// live intercom, the worker for a setup file) with this lock held; readers on
// the worker take it around every read that reaches root values. It is
// recursive so that one model operation may call another. Events raised while
// it is held are queued and go out, in order, when the outermost holder on
// that thread releases it: no subscriber ever runs under the model lock, and
// no thread waits for data while holding it.

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ArdoVizedo::Model {

class ConfigurationLock {
public:
    class [[nodiscard]] Guard {
    public:
        explicit Guard(ConfigurationLock& lock);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        ConfigurationLock& lock_;
    };

    ConfigurationLock() = default;
    ConfigurationLock(const ConfigurationLock&) = delete;
    ConfigurationLock& operator=(const ConfigurationLock&) = delete;

    /// Runs the emission now when this thread does not hold the lock, else
    /// queues it until the lock is released. A throwing subscriber is logged
    /// and dropped: events cross into other layers here.
    void raise(std::function<void()> emission);

    bool heldByThisThread() const { return owner_.load() == std::this_thread::get_id(); }
    /// True while this thread holds any model lock; waits check it.
    static bool anyHeldByThisThread();

private:
    void acquire();
    void release();

    std::recursive_mutex mutex_;
    std::atomic<std::thread::id> owner_{};
    int depth_ = 0;                               ///< guarded by mutex_
    std::vector<std::function<void()>> deferred_; ///< guarded by mutex_
};

} // namespace ArdoVizedo::Model
