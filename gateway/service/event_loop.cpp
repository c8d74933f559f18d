/*
 * Works queued tasks one after another on the thread that calls Run, in order within a lane and by
 * turns between lanes. Other threads queue tasks or change holds under mutex_ and notify wake_;
 * Run then chooses a lane from turns_, asks the gates, takes one task and runs it with the lock
 * let go. A lane gets a turn when it has tasks and nothing holds it, and a held lane keeps its
 * tasks without one. Stop ends Run after a last task, and Restart readies the loop for another
 * Run.
 */
#include "gateway/service/event_loop.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <utility>

namespace ArdoVizedo {

namespace {

// Lanes are compared by ownership, not by address; empty handles are all equivalent, which makes
// the default Lane the shared one.
bool SameLane(const EventLoop::Lane& a, const EventLoop::Lane& b) { return !a.owner_before(b) && !b.owner_before(a); }

bool IsSharedLane(const EventLoop::Lane& lane) { return SameLane(lane, EventLoop::Lane()); }

// How long the loop waits for its pace at most before it asks again.
constexpr auto kPaceRecheck = std::chrono::milliseconds(20);

} // namespace

// After Stop the task is dropped unrun, without telling the caller.
void EventLoop::Post(const Lane& lane, Task task) {
    {
        const ArdoThreads::MutexLock lock(mutex_);
        if (stopped_) return;
        QueueLocked(lane, std::move(task));
    }
    wake_.notify_one();
}

// Replaces what the lane still has waiting with one task that runs `last`. The flow hold is lifted
// first, or `last` could wait for a release that never comes; a hold for another reason still
// delays it. On a stopped loop `last` does not run.
void EventLoop::EndLane(const Lane& lane, Task last) {
    {
        const ArdoThreads::MutexLock lock(mutex_);
        if (stopped_) return;
        const auto found = lanes_.find(lane);
        if (found != lanes_.end()) ReleaseLocked(found, HoldReason::Flow);
        weights_.erase(lane);
        // Looked up afresh, since the release erases a lane that has no tasks.
        LaneTasks* const ending = FindLocked(lane);
        if (ending == nullptr || ending->tasks.empty()) {
            QueueLocked(lane, std::move(last));
            // Keeps a later flow hold off the lane; the mark goes with the entry once its last
            // task is taken.
            lanes_[lane].ending = true;
        } else {
            ending->ending = true;
            std::deque<Task>& tasks = ending->tasks;
            // The dropped tasks travel inside the new one, so that they are destroyed on the
            // loop's thread, outside the lock and before `last` runs. The lane's turn, if it has
            // one, stays valid because its queue is not left empty.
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
    // The loop may be sleeping until a later time and has to work out its wait again.
    wake_.notify_one();
}

// Set without the lock, so both gates belong before Run starts.
void EventLoop::SetFlowGate(FlowGate gate) { gate_ = std::move(gate); }

void EventLoop::SetPaceGate(PaceGate gate) { pace_ = std::move(gate); }

void EventLoop::PaceChanged() {
    {
        const ArdoThreads::MutexLock lock(mutex_);
        // The count lets Run tell a change of pace from a wake for a new task.
        ++paceChanges_;
    }
    wake_.notify_one();
}

void EventLoop::Weigh(const Lane& lane, Weight weight) {
    const ArdoThreads::MutexLock lock(mutex_);
    if (LaneTasks* entry = FindLocked(lane)) entry->weight = weight;
    // Kept beside the entry's own copy, because the entry is erased whenever its lane runs empty
    // and QueueLocked takes the weight from here when it makes a new one.
    weights_[lane] = std::move(weight);
}

void EventLoop::FlowChanged(const Lane& lane) {
    bool woken = false;
    {
        const ArdoThreads::MutexLock lock(mutex_);
        // Counted even when the lane is not held: Run may be asking the gate at this moment, and
        // WaitsForFlow compares the count to notice that its answer is out of date.
        ++flowChanges_;
        const auto found = lanes_.find(lane);
        if (found != lanes_.end()) woken = ReleaseLocked(found, HoldReason::Flow);
    }
    if (woken) wake_.notify_one();
}

void EventLoop::FlowChangedForAll() {
    {
        const ArdoThreads::MutexLock lock(mutex_);
        ++flowChanges_;
        for (auto lane = lanes_.begin(); lane != lanes_.end();) {
            const auto next = std::next(lane); // the release may erase it
            ReleaseLocked(lane, HoldReason::Flow);
            lane = next;
        }
    }
    wake_.notify_one();
}

void EventLoop::QueueLocked(const Lane& lane, Task task) {
    const auto [found, created] = lanes_.try_emplace(lane);
    LaneTasks& entry = found->second;
    if (created) {
        if (const auto weight = weights_.find(lane); weight != weights_.end()) entry.weight = weight->second;
    }
    // Only the first task of an unheld lane adds a turn. Three tasks posted to an idle lane give
    // one turn, and TakeFirstLocked adds the next after each task taken.
    if (entry.tasks.empty() && !entry.Held()) turns_.push_back(Turn{lane, entry.weight});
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
    // Makes the entry if need be, so that a lane can be held before its first task arrives.
    LaneTasks& entry = lanes_[lane];
    const bool wasHeld = entry.Held();
    entry.holds |= bit;
    if (!wasHeld && !entry.tasks.empty()) {
        const auto turn =
            std::find_if(turns_.begin(), turns_.end(), [&](const Turn& t) { return SameLane(t.lane, lane); });
        if (turn != turns_.end()) turns_.erase(turn); // none while its lane is being chosen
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

// Returns true only when the lane gets a turn back and the loop is worth waking. With two reasons
// held, the first release returns false and the second restores the turn. An entry without tasks
// is erased, so `found` must not be used afterwards.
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
    turns_.push_back(Turn{found->first, entry.weight});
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

// Needs at least one turn. Calls alternate between the longest-waiting lane and the lightest, so
// light lanes get ahead while heavy ones still move. With weights 5, 2, 2 the one kind of call
// takes the first lane and the other the second. A lane without a weight counts as 0.
EventLoop::Lane EventLoop::ChooseLocked() {
    lightestTurn_ = !lightestTurn_;
    auto chosen = turns_.begin();
    if (lightestTurn_) {
        // The first of the lightest: among lanes alike, the one waiting longest.
        std::size_t least = std::numeric_limits<std::size_t>::max();
        for (auto turn = turns_.begin(); turn != turns_.end() && least != 0; ++turn) {
            const std::size_t weight = turn->weight ? turn->weight->load(std::memory_order_relaxed) : 0;
            if (weight < least) {
                least = weight;
                chosen = turn;
            }
        }
    }
    Lane lane = std::move(chosen->lane);
    turns_.erase(chosen);
    return lane;
}

// True means the chosen lane is not to be worked now. The gate is asked with the lock let go, so
// that it may take its time or call the loop; the entry is therefore looked up again afterwards.
bool EventLoop::WaitsForFlow(ArdoThreads::MutexLock& lock, const Lane& lane) {
    const LaneTasks* entry = FindLocked(lane);
    if (!gate_ || IsSharedLane(lane) || entry == nullptr || entry->ending) return false;
    const std::uint64_t changes = flowChanges_;
    lock.Native().unlock();
    bool waits = false;
    try {
        waits = gate_(lane);
    } catch (...) {
        waits = false; // a gate that cannot tell holds nothing
    }
    lock.Native().lock();
    LaneTasks* const found = FindLocked(lane);
    if (!waits || found == nullptr || found->ending) return false;
    if (flowChanges_ != changes) {
        // Told meanwhile that its flow changed: asked again at its turn.
        turns_.push_front(Turn{lane, found->weight});
        return true;
    }
    // The lane's turn was already taken out by ChooseLocked, so it rests here until a release
    // gives it a new one.
    found->holds |= static_cast<unsigned>(HoldReason::Flow);
    return true;
}

// The lane must have a task. One task is taken per turn and the lane goes to the back, so a long
// queue cannot keep the others out.
EventLoop::Task EventLoop::TakeFirstLocked(const Lane& lane) {
    const auto found = lanes_.find(lane);
    Task task = std::move(found->second.tasks.front());
    found->second.tasks.pop_front();
    if (found->second.tasks.empty()) {
        lanes_.erase(found);
    } else {
        turns_.push_back(Turn{lane, found->second.weight});
    }
    return task;
}

// Swaps into the caller's empty containers, leaving the caller to choose where the tasks are
// destroyed.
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
                if (stopped_) break;
                // Asked only when there is work to pace, and with the lock held, so the gate must
                // be quick and not call the loop's locking methods.
                if (!turns_.empty() && pace_ && pace_()) {
                    // Woken when the pace changes; looked at again now and then all the same.
                    const std::uint64_t changes = paceChanges_;
                    const auto until = now + kPaceRecheck;
                    // A wake for a new task does not end this wait; a stop, a change of pace or
                    // the time limit does.
                    while (!stopped_ && paceChanges_ == changes &&
                           wake_.wait_until(lock.Native(), until) == std::cv_status::no_timeout) {
                    }
                    continue;
                }
                if (!turns_.empty()) {
                    const Lane lane = ChooseLocked();
                    // Asked with the lock let go: stopped meanwhile, its tasks are discarded with the rest.
                    if (WaitsForFlow(lock, lane) || stopped_) continue;
                    task = TakeFirstLocked(lane);
                    break;
                }
                if (timed_.empty()) {
                    wake_.wait(lock.Native());
                } else {
                    wake_.wait_until(lock.Native(), timed_.begin()->first);
                }
            }
            stopping = stopped_;
            if (stopping) {
                DiscardLocked(discarded, discardedTimed);
                // Taken out of last_, so that it runs once, after the discarded tasks are gone.
                task = std::exchange(last_, {});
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

// Does not wait for Run to return: a task already running finishes first.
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
    // Declared after the containers, so the lock is let go before they destroy their tasks, here
    // on the caller's thread.
    const ArdoThreads::MutexLock lock(mutex_);
    DiscardLocked(discarded, discardedTimed);
    last = std::exchange(last_, {});
    stopped_ = false;
}

// A task that throws is reported and the loop goes on; an exception from `report` itself would
// leave Run.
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
