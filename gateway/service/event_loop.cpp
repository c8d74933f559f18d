#include "gateway/service/event_loop.h"

#include <exception>
#include <utility>

namespace ArdoVizedo {

void EventLoop::Post(Task task) {
    {
        const ArdoThreads::MutexLock lock(mutex_);
        if (stopped_) return;
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void EventLoop::PostAt(std::chrono::steady_clock::time_point when, Task task) {
    {
        const ArdoThreads::MutexLock lock(mutex_);
        if (stopped_) return;
        timed_.emplace(when, std::move(task));
    }
    wake_.notify_one();
}

void EventLoop::Run(const FailureReport& report) {
    // Marks this thread as the loop's for as long as Run runs, also when it
    // leaves by an exception.
    struct RunnerMark {
        std::atomic<std::thread::id>& runner;
        explicit RunnerMark(std::atomic<std::thread::id>& runner) : runner(runner) {
            runner.store(std::this_thread::get_id(), std::memory_order_relaxed);
        }
        ~RunnerMark() { runner.store(std::thread::id(), std::memory_order_relaxed); }
        RunnerMark(const RunnerMark&) = delete;
        RunnerMark& operator=(const RunnerMark&) = delete;
    } const mark(runner_);
    for (;;) {
        Task task;
        bool stopping = false;
        std::deque<Task> discarded;
        std::multimap<std::chrono::steady_clock::time_point, Task> discardedTimed;
        {
            ArdoThreads::MutexLock lock(mutex_);
            for (;;) {
                // Timed tasks whose time has come join the queue's end.
                const auto now = std::chrono::steady_clock::now();
                while (!timed_.empty() && timed_.begin()->first <= now) {
                    queue_.push_back(std::move(timed_.begin()->second));
                    timed_.erase(timed_.begin());
                }
                if (stopped_ || !queue_.empty()) break;
                if (timed_.empty()) {
                    wake_.wait(lock.Native());
                } else {
                    wake_.wait_until(lock.Native(), timed_.begin()->first);
                }
            }
            stopping = stopped_;
            if (stopping) {
                discarded.swap(queue_);
                discardedTimed.swap(timed_);
                task = std::exchange(last_, {});
            } else {
                task = std::move(queue_.front());
                queue_.pop_front();
            }
        }
        // Destroyed here, on the loop's thread and outside the lock: a task
        // may own what only this thread may release.
        discarded.clear();
        discardedTimed.clear();
        if (task) RunGuarded(task, report);
        if (stopping) return;
    }
}

void EventLoop::Stop(Task last) {
    {
        const ArdoThreads::MutexLock lock(mutex_);
        stopped_ = true;
        last_ = std::move(last);
    }
    wake_.notify_all();
}

void EventLoop::Restart() {
    std::deque<Task> discarded;
    std::multimap<std::chrono::steady_clock::time_point, Task> discardedTimed;
    Task last;
    const ArdoThreads::MutexLock lock(mutex_);
    discarded.swap(queue_);
    discardedTimed.swap(timed_);
    last = std::exchange(last_, {});
    stopped_ = false;
}

void EventLoop::RunGuarded(const Task& task, const FailureReport& report) {
    try {
        task();
    } catch (const std::exception& error) {
        if (report) report(error.what());
    } catch (...) {
        if (report) report("unknown failure");
    }
}

} // namespace ArdoVizedo
