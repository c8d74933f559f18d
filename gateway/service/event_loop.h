#pragma once
// The gateway's event loop: tasks posted from any thread run one at a time,
// in posting order, on the one thread that calls Run.
//
// Threads: Post, PostAt and Stop from any thread; Run and Restart on the
// loop's thread (Restart only while Run is not running). The queue, the
// timed tasks and the stop flag are guarded by mutex_, which is never held
// while a task runs.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>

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

private:
    static void RunGuarded(const Task& task, const FailureReport& report);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> queue_;                                           // guarded by mutex_
    std::multimap<std::chrono::steady_clock::time_point, Task> timed_; // guarded by mutex_
    Task last_;                                                        // guarded by mutex_
    bool stopped_ = false;                                             // guarded by mutex_
};

} // namespace ArdoVizedo
