#pragma once
// The gateway's event loop: tasks posted from any thread run one at a time,
// in posting order, on the one thread that calls Run.
//
// Threads: Post, PostAt, Stop and the thread queries from any thread; Run
// and Restart on the loop's thread (Restart only while Run is not running).
// The queue, the timed tasks and the stop flag are guarded by mutex_, which
// is never held while a task runs; runner_ is an atomic, written by Run.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "common/thread_annotations.h"

namespace ArdoVizedo {

class EventLoop {
public:
    using Task = std::function<void()>;
    // Told what a failed task threw; the loop then goes on.
    using FailureReport = std::function<void(const std::string& what)>;

    // Queues the task; it never runs inside Post, even on the loop's thread.
    // Dropped once Stop has been called.
    void Post(Task task);
    // Queues the task once `when` has come, behind what is queued by then.
    void PostAt(std::chrono::steady_clock::time_point when, Task task);

    // Runs tasks until Stop. A task that throws is reported and dropped.
    void Run(const FailureReport& report);

    // Ends Run once the running task (if any) has returned: the tasks still
    // queued are discarded unrun, then `last` runs on the loop's thread
    // before Run returns. Without a running loop, `last` waits for the next
    // Run (or is discarded by Restart).
    void Stop(Task last = {});

    // Makes a stopped loop accept and run tasks again.
    void Restart();

    // True on the thread inside Run, and there only.
    bool IsOnLoopThread() const { return runner_.load(std::memory_order_relaxed) == std::this_thread::get_id(); }
    // True on the loop's thread, and on any thread while no thread runs the
    // loop (before Run, after it returned): what only the loop's tasks may
    // touch, its owner may touch then, as a core does when it ends its
    // sessions after its worker has ended. For debug checks.
    bool IsOnLoopThreadOrIdle() const {
        const std::thread::id runner = runner_.load(std::memory_order_relaxed);
        return runner == std::thread::id() || runner == std::this_thread::get_id();
    }

private:
    static void RunGuarded(const Task& task, const FailureReport& report);

    ArdoThreads::Mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> queue_ ARDO_GUARDED_BY(mutex_);
    std::multimap<std::chrono::steady_clock::time_point, Task> timed_ ARDO_GUARDED_BY(mutex_);
    Task last_ ARDO_GUARDED_BY(mutex_);
    bool stopped_ ARDO_GUARDED_BY(mutex_) = false;
    // The thread inside Run; none while no thread runs it.
    std::atomic<std::thread::id> runner_{};
};

} // namespace ArdoVizedo
