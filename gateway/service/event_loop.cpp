#include "gateway/service/event_loop.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace ArdoVizedo {

namespace {

bool SameLane(const EventLoop::Lane& a, const EventLoop::Lane& b) { return !a.owner_before(b) && !b.owner_before(a); }

} // namespace

void EventLoop::Post(const Lane& lane, Task task) {
    {
        const ArdoThreads::MutexLock lock(mutex_);
        if (stopped_) return;
        QueueLocked(lane, std::move(task));
    }
    wake_.notify_one();
}

void EventLoop::EndLane(const Lane& lane, Task last) {
    {
        const ArdoThreads::MutexLock lock(mutex_);
        if (stopped_) return;
        const auto found = lanes_.find(lane);
        if (found != lanes_.end()) ReleaseLocked(found, HoldReason::Flow);
        LaneTasks* const ending = FindLocked(lane);
        if (ending == nullptr || ending->tasks.empty()) {
            QueueLocked(lane, std::move(last));
            lanes_[lane].ending = true;
        } else {
            ending->ending = true;
            std::deque<Task>& tasks = ending->tasks;
            Task end = [dropped = std::move(tasks), last = std::move(last)]() mutable {
                dropped.clear();
                last();
            };
            tasks.clear();
            tasks.push_back(std::move(end));
        }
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

void EventLoop::QueueLocked(const Lane& lane, Task task) {
    LaneTasks& entry = lanes_[lane];
    if (entry.tasks.empty() && !entry.Held()) turns_.push_back(lane);
    entry.tasks.push_back(std::move(task));
}

EventLoop::LaneTasks* EventLoop::FindLocked(const Lane& lane) {
    const auto found = lanes_.find(lane);
    return found != lanes_.end() ? &found->second : nullptr;
}

void EventLoop::Hold(const Lane& lane, HoldReason reason) {
    const ArdoThreads::MutexLock lock(mutex_);
    const auto bit = static_cast<unsigned>(reason);
    if (LaneTasks* entry = FindLocked(lane); entry != nullptr && entry->ending && reason == HoldReason::Flow) return;
    LaneTasks& entry = lanes_[lane];
    const bool wasHeld = entry.Held();
    entry.holds |= bit;
    if (!wasHeld && !entry.tasks.empty()) {
        turns_.erase(std::find_if(turns_.begin(), turns_.end(), [&](const Lane& l) { return SameLane(l, lane); }));
    }
}

void EventLoop::Release(const Lane& lane, HoldReason reason) {
    bool woken = false;
    {
        const ArdoThreads::MutexLock lock(mutex_);
        const auto found = lanes_.find(lane);
        if (found == lanes_.end()) return;
        woken = ReleaseLocked(found, reason);
    }
    if (woken) wake_.notify_one();
}

bool EventLoop::ReleaseLocked(Lanes::iterator found, HoldReason reason) {
    LaneTasks& entry = found->second;
    const auto bit = static_cast<unsigned>(reason);
    if ((entry.holds & bit) == 0) return false;
    entry.holds &= ~bit;
    if (entry.Held()) return false;
    if (entry.tasks.empty()) {
        lanes_.erase(found);
        return false;
    }
    turns_.push_back(found->first);
    return true;
}

std::size_t EventLoop::HeldTaskCount() const {
    const ArdoThreads::MutexLock lock(mutex_);
    std::size_t count = 0;
    for (const auto& [lane, entry] : lanes_) {
        if (entry.Held()) count += entry.tasks.size();
    }
    return count;
}

EventLoop::Task EventLoop::TakeNextLocked() {
    const Lane lane = std::move(turns_.front());
    turns_.pop_front();
    const auto found = lanes_.find(lane);
    Task task = std::move(found->second.tasks.front());
    found->second.tasks.pop_front();
    if (found->second.tasks.empty()) {
        lanes_.erase(found);
    } else {
        turns_.push_back(lane);
    }
    return task;
}

void EventLoop::DiscardLocked(Lanes& lanes, Timed& timed) {
    lanes.swap(lanes_);
    timed.swap(timed_);
    turns_.clear();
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
        Lanes discarded;
        Timed discardedTimed;
        {
            ArdoThreads::MutexLock lock(mutex_);
            for (;;) {
                // Timed tasks whose time has come join the shared lane.
                const auto now = std::chrono::steady_clock::now();
                while (!timed_.empty() && timed_.begin()->first <= now) {
                    QueueLocked(Lane(), std::move(timed_.begin()->second));
                    timed_.erase(timed_.begin());
                }
                if (stopped_ || !turns_.empty()) break;
                if (timed_.empty()) {
                    wake_.wait(lock.Native());
                } else {
                    wake_.wait_until(lock.Native(), timed_.begin()->first);
                }
            }
            stopping = stopped_;
            if (stopping) {
                DiscardLocked(discarded, discardedTimed);
                task = std::exchange(last_, {});
            } else {
                task = TakeNextLocked();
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
    Lanes discarded;
    Timed discardedTimed;
    Task last;
    const ArdoThreads::MutexLock lock(mutex_);
    DiscardLocked(discarded, discardedTimed);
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
