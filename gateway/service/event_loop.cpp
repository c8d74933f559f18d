#include "gateway/service/event_loop.h"

#include <exception>
#include <utility>

namespace ArdoVizedo {

void EventLoop::Post(Task task) {
    {
        const std::lock_guard lock(mutex_);
        if (stopped_) return;
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void EventLoop::Run(const FailureReport& report) {
    for (;;) {
        Task task;
        bool stopping = false;
        std::deque<Task> discarded;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopped_ || !queue_.empty(); });
            stopping = stopped_;
            if (stopping) {
                discarded.swap(queue_);
                task = std::exchange(last_, {});
            } else {
                task = std::move(queue_.front());
                queue_.pop_front();
            }
        }
        // Destroyed here, on the loop's thread and outside the lock: a task
        // may own what only this thread may release.
        discarded.clear();
        if (task) RunGuarded(task, report);
        if (stopping) return;
    }
}

void EventLoop::Stop(Task last) {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        last_ = std::move(last);
    }
    wake_.notify_all();
}

void EventLoop::Restart() {
    std::deque<Task> discarded;
    Task last;
    const std::lock_guard lock(mutex_);
    discarded.swap(queue_);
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
