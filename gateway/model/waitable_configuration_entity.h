#pragma once
// Waiting for the frame's data: readiness flags, their waits, and the root's
// cancellation.
//
// Threads: a root entity's readiness is set by the root's writer thread (UDP
// I/O, or the worker for a file) and waited on by the worker; cancel comes
// from the websocket server thread. The flag is atomic; the root's one mutex
// and condition variable (in its WaitControl) serve every wait of its
// entities, and readiness and cancel notify under that mutex, so no wake-up
// is lost. One pair per root rather than per entity: a large intercom has a
// hundred thousand keys, and only a few requests wait at any time. Waits never run while the thread holds
// the model lock (ConfigurationLock): the writer thread needs it to deliver.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "gateway/comm/one_shot_wake.h"

namespace ArdoVizedo::Model {

class IWaitableConfigurationEntity;

using Deadline = std::chrono::steady_clock::time_point;

/// A root's shared wait state: the cancelled flag, the lock and condition
/// every wait of its entities sleeps on, and the length of one second of the Parts' time-outs (tests shorten it). Held
/// in shared ownership, so the server thread can cancel through a handle it
/// keeps without touching the configuration itself.
class WaitControl {
public:
    bool isCancelled() const { return cancelled_.load(); }
    /// Sets the flag and wakes every wait in progress. Data readiness stays as
    /// it is: data that already arrived stays ready.
    void cancel();
    void resetCancellation() { cancelled_.store(false); }
    /// The source holds all its data (a setup file): nothing arrives later
    /// that a wait could be waiting for, so every wait answers at once with
    /// what is there. Set once, before any wait.
    void setSourceComplete() { sourceComplete_.store(true); }
    bool isSourceComplete() const { return sourceComplete_.load(); }

    /// The deadline of a wait of the given number of seconds starting now, or,
    /// in a request run again after a park, when its first run came here
    /// (WaitProbe::deadline).
    Deadline deadlineIn(std::int64_t seconds) const;
    void setSecondLength(std::chrono::nanoseconds length) { secondLength_.store(length.count()); }

    /// Calls `wake` once, on the thread that does it, when data next becomes
    /// ready or the root is cancelled: for a request parked on the worker
    /// rather than sleeping here. A later call replaces the wake.
    void armWake(std::function<void()> wake);

private:
    friend class IWaitableConfigurationEntity;
    /// Wakes every wait in progress; each looks at its own flag again.
    void wakeAll();
    /// Calls the armed wake, if any.
    void fireWake() { wake_.fire(); }

    std::atomic<bool> cancelled_{false};
    std::atomic<bool> sourceComplete_{false};
    std::atomic<std::int64_t> secondLength_{std::chrono::nanoseconds(std::chrono::seconds(1)).count()};
    std::mutex mutex_;
    std::condition_variable condition_;
    ArdoComm::OneShotWake wake_;
};

/// Implemented by IntercomConfiguration: a pending configuration answers for
/// its root.
class ICancellationSource {
public:
    virtual ~ICancellationSource() = default;
    virtual bool isCancelled() const = 0;
    virtual const std::shared_ptr<WaitControl>& waitControl() const = 0;
};

class IWaitForDataReady {
public:
    virtual ~IWaitForDataReady() = default;
    /// Blocks until the data is ready, the root is cancelled or the time-out
    /// has passed; returns whether the data is ready. 0 seconds answers at once.
    virtual bool waitForDataReady(std::int64_t seconds) = 0;
    virtual void resetDataReady() = 0;
    virtual void notifyWaiters() = 0;
};

/// One readiness flag. On a derived object it is built over the base object's
/// entity and every wait and reset goes there.
class IWaitableConfigurationEntity : public IWaitForDataReady {
public:
    IWaitableConfigurationEntity(IWaitableConfigurationEntity* baseEntity,
                                 const ICancellationSource& cancellationSource);
    /// A fresh entity over the same base and source holding the same flag;
    /// copies of model objects (snapshots) take their waitable part this way.
    IWaitableConfigurationEntity(const IWaitableConfigurationEntity& other);
    IWaitableConfigurationEntity& operator=(const IWaitableConfigurationEntity&) = delete;

    bool waitForDataReady(std::int64_t seconds) override;
    /// The same wait to a deadline shared by several waits, so that a request
    /// that waits entity by entity still ends at one overall time-out.
    bool waitUntil(Deadline deadline);
    void resetDataReady() override;
    void notifyWaiters() override;
    void setDataReady(bool ready);
    /// The flag without waiting (the base's on a derived object).
    bool isDataReady() const;
    /// A deadline of the given seconds from now on this entity's clock.
    Deadline deadlineIn(std::int64_t seconds) const { return control_->deadlineIn(seconds); }

private:
    IWaitableConfigurationEntity* baseEntity_;
    std::shared_ptr<WaitControl> control_;
    // Last, so that an entity's own small fields can fill the padding after it.
    std::atomic<bool> dataReady_{false};
};

} // namespace ArdoVizedo::Model
