#pragma once
// The gateway's event loop: tasks posted from any thread run one at a time
// on the one thread that calls Run. Tasks go into lanes (one per desktop
// connection, and one shared by everything else); each lane runs its tasks
// in posting order, and the lanes take turns, one task each, so that a long
// queue in one lane never delays another lane's tasks. Every other turn goes
// to the lane whose connection holds least (its weight): a desktop that
// asks little is worked before the connections that hold much, which still
// get half the turns. Before a connection's task runs, its flow gate is
// asked whether it must wait (its answers past their mark, the memory
// budget): then its lane is held for its flow, until told that its flow
// changed. And while the pace gate says that what the loop's tasks handed
// on is not yet taken (the server's sends behind the worker's answers), the
// loop takes no connection's task, so that a desktop's answer never queues
// behind thousands made ahead of it.
//
// Threads: Post, PostAt, EndLane, FlowChanged, Stop and the thread queries
// from any thread; Run, Hold, Release and Restart on the loop's thread
// (Restart only while Run is not running); SetFlowGate and Weigh before Run
// or on the loop's thread. The lanes, the weights, the turns, the timed
// tasks and the stop flag are guarded by mutex_, which is never held while a
// task or the flow gate runs; runner_ is an atomic, written by Run.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "common/thread_annotations.h"

namespace ArdoVizedo {

class EventLoop {
public:
    using Task = std::function<void()>;
    // Names a lane by the identity of what it serves (a connection's
    // handle, compared by owner); the empty handle names the shared lane.
    using Lane = std::weak_ptr<void>;
    // Told what a failed task threw; the loop then goes on.
    using FailureReport = std::function<void(const std::string& what)>;
    // Whether a connection's lane must wait for its flow now; asked on the
    // loop's thread outside the loop's lock, never for the shared lane or an
    // ending one.
    using FlowGate = std::function<bool(const Lane&)>;
    // What a lane's connection holds, read at every other turn under the
    // loop's lock: so an atomic, written by whoever counts it.
    using Weight = std::shared_ptr<const std::atomic<std::size_t>>;
    // Whether the loop must wait before its next connection's task; read
    // under the loop's lock, so it only reads atomics.
    using PaceGate = std::function<bool()>;

    // Queues the task in the shared lane; it never runs inside Post, even on
    // the loop's thread. Dropped once Stop has been called.
    void Post(Task task) { Post(Lane(), std::move(task)); }
    // Queues the task in the lane, behind the lane's earlier tasks.
    void Post(const Lane& lane, Task task);
    // Drops the lane's waiting tasks unrun and queues `last` in their place,
    // behind the one running, if any; a lane held for its flow is released
    // (what it has gone has no answers to wait for), one held for a parked
    // request stays held. The dropped
    // tasks are destroyed on the loop's thread, before `last` runs there.
    void EndLane(const Lane& lane, Task last);
    // Queues the task in the shared lane once `when` has come.
    void PostAt(std::chrono::steady_clock::time_point when, Task task);

    void SetFlowGate(FlowGate gate);
    void SetPaceGate(PaceGate gate);
    // Any thread: the pace gate may say otherwise now.
    void PaceChanged();
    // The lane's weight from now until it ends (EndLane); a lane without one
    // weighs nothing.
    void Weigh(const Lane& lane, Weight weight);
    // Any thread: the lane's flow gate may say otherwise now. A lane held for
    // its flow takes turns again, the gate asked anew before its next task.
    void FlowChanged(const Lane& lane);
    // The same for every lane (the memory budget has room again).
    void FlowChangedForAll();

    // Why a lane's tasks wait. A lane is held while any reason holds it.
    enum class HoldReason : unsigned {
        Parked = 1, // a request of it waits for its frame's data
        Flow = 2,   // its flow gate held it: its peer has not taken its answers, or the memory budget
    };
    // Loop thread: the lane's tasks wait, in their order, until every reason
    // that holds it is released; the other lanes go on. Holding for a reason
    // that holds it already, or releasing one that does not, changes
    // nothing. A lane that is ending (EndLane) takes no new flow hold.
    void Hold(const Lane& lane, HoldReason reason = HoldReason::Parked);
    void Release(const Lane& lane, HoldReason reason = HoldReason::Parked);
    // The tasks waiting in held lanes; any thread.
    std::size_t HeldTaskCount() const;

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
    struct LaneTasks {
        std::deque<Task> tasks;
        unsigned holds = 0; // the HoldReason bits that hold it
        bool ending = false;
        Weight weight; // none: it weighs nothing
        bool Held() const { return holds != 0; }
    };
    // A lane has an entry while it is held or has tasks, and is in turns_
    // exactly while it has tasks and is not held (or is being chosen).
    using Lanes = std::map<Lane, LaneTasks, std::owner_less<Lane>>;
    struct Turn {
        Lane lane;
        Weight weight;
    };
    using Timed = std::multimap<std::chrono::steady_clock::time_point, Task>;

    void QueueLocked(const Lane& lane, Task task) ARDO_REQUIRES(mutex_);
    LaneTasks* FindLocked(const Lane& lane) ARDO_REQUIRES(mutex_);
    // Whether the lane takes turns again now.
    bool ReleaseLocked(Lanes::iterator found, HoldReason reason) ARDO_REQUIRES(mutex_);
    // The lane whose turn it is, taken out of the turns: the lightest or
    // the first, turn about.
    Lane ChooseLocked() ARDO_REQUIRES(mutex_);
    // The lane's first task; the lane goes to the end of the turns while it
    // has more.
    Task TakeFirstLocked(const Lane& lane) ARDO_REQUIRES(mutex_);
    // Whether the chosen lane's task waits for its flow: asks its gate with
    // the lock let go, and holds the lane when it must wait (else it goes
    // back to the head of the turns, the gate to be asked again, when its
    // flow changed meanwhile).
    bool WaitsForFlow(ArdoThreads::MutexLock& lock, const Lane& lane) ARDO_REQUIRES(mutex_);
    // Everything queued, to be destroyed outside the lock.
    void DiscardLocked(Lanes& lanes, Timed& timed) ARDO_REQUIRES(mutex_);
    static void RunGuarded(const Task& task, const FailureReport& report);

    mutable ArdoThreads::Mutex mutex_;
    std::condition_variable wake_;
    Lanes lanes_ ARDO_GUARDED_BY(mutex_);
    std::map<Lane, Weight, std::owner_less<Lane>> weights_ ARDO_GUARDED_BY(mutex_);
    std::deque<Turn> turns_ ARDO_GUARDED_BY(mutex_);
    bool lightestTurn_ ARDO_GUARDED_BY(mutex_) = false;
    // Counts the flow changes told, so that one told while a gate is asked is not lost.
    std::uint64_t flowChanges_ ARDO_GUARDED_BY(mutex_) = 0;
    FlowGate gate_; // set before Run, read on the loop's thread
    PaceGate pace_; // set before Run, read on the loop's thread
    // Counts the pace changes told, so that one told while the loop goes to wait is not lost.
    std::uint64_t paceChanges_ ARDO_GUARDED_BY(mutex_) = 0;
    Timed timed_ ARDO_GUARDED_BY(mutex_);
    Task last_ ARDO_GUARDED_BY(mutex_);
    bool stopped_ ARDO_GUARDED_BY(mutex_) = false;
    // The thread inside Run; none while no thread runs it.
    std::atomic<std::thread::id> runner_{};
};

} // namespace ArdoVizedo
