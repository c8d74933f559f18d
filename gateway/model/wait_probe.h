#pragma once
// Lets the worker run a request without sleeping in a data wait: inside a
// probe a wait whose data has not come leaves its request (throws
// ParkedWait) instead of blocking, so the worker can park the request and
// run it again from the start once the data is there. A request is parked
// only where nothing it did before the wait matters when it runs again.
//
// Threads: a probe belongs to the thread that opens it (the worker) and is
// seen only there; the wake it carries is called on whichever thread makes
// the data ready or cancels (UDP I/O, websocket server, worker).

#include <functional>
#include <memory>

#include "gateway/model/waitable_configuration_entity.h"

namespace ArdoVizedo::Model {

/// A wait that would have blocked: its root's wait state, when it would have
/// timed out and which flag it waited for (compared, never followed).
struct ParkedWait {
    std::shared_ptr<WaitControl> control;
    Deadline deadline;
    const void* entity = nullptr;
};

class WaitProbe {
public:
    /// Park: a wait that would block parks its request. Expired: the request's
    /// time has run out, so such a wait answers at once as timed out.
    enum class Mode { Park, Expired };
    /// Where a wait may park: anywhere (a request that only reads), or only
    /// within a ParkingPoint (a request that changes something later).
    enum class Scope { Anywhere, AtParkingPoints };

    /// `wake` is called once the data of a parked wait may have come;
    /// `stepsDone` steps (see takeStep) were taken by the request's earlier runs.
    WaitProbe(Mode mode, Scope scope, int stepsDone, std::function<void()> wake);
    ~WaitProbe();
    WaitProbe(const WaitProbe&) = delete;
    WaitProbe& operator=(const WaitProbe&) = delete;

    /// The probe this thread runs in, or none.
    static WaitProbe* current();
    /// Whether a step with an effect beyond the request (subscribing, asking
    /// the frame) is to be taken now: not when an earlier run of the same
    /// request took it before it was parked. Outside a probe always.
    static bool takeStep();
    /// The steps this run has passed, taken or not.
    int stepsPassed() const { return stepsPassed_; }

    /// Whether a wait here may leave its request, and in which way.
    bool parksHere() const { return scope_ == Scope::Anywhere || parkingPoints_ > 0; }
    Mode mode() const { return mode_; }
    const std::function<void()>& wake() const { return wake_; }

private:
    friend class ParkingPoint;
    const Mode mode_;
    const Scope scope_;
    const int stepsDone_;
    int stepsPassed_ = 0;
    const std::function<void()> wake_;
    int parkingPoints_ = 0;
    WaitProbe* outer_;
};

/// Marks a stretch in which a request has changed nothing yet, so a wait in
/// it may park even a request that changes something afterwards.
class ParkingPoint {
public:
    ParkingPoint();
    ~ParkingPoint();
    ParkingPoint(const ParkingPoint&) = delete;
    ParkingPoint& operator=(const ParkingPoint&) = delete;

private:
    WaitProbe* probe_;
};

} // namespace ArdoVizedo::Model
