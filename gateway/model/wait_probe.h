#pragma once
// Lets the worker run a request without sleeping in a data wait: inside a
// probe a wait whose data has not come leaves its request (throws
// ParkedWait) instead of blocking, so the worker can park the request and
// run it again from the start once the data is there. A request is parked
// only where nothing it did before the wait matters when it runs again, or
// where what it did is kept for the run after (WaitProbe::keep).
//
// Threads: a probe belongs to the thread that opens it (the worker) and is
// seen only there, and so is the memory it is given; the wake it carries is
// called on whichever thread makes the data ready or cancels (UDP I/O,
// websocket server, worker).

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "gateway/model/waitable_configuration_entity.h"

namespace ArdoVizedo::Model {

/// A wait that would have blocked: its root's wait state, when it would have
/// timed out and which flag it waited for (compared, never followed).
struct ParkedWait {
    std::shared_ptr<WaitControl> control;
    Deadline deadline;
    const void* entity = nullptr;
};

/// What the runs of one request hand on to each other: the steps its earlier
/// runs took, what those steps made (see WaitProbe::keep), and the deadlines
/// they set (see WaitProbe::deadline). Held with the parked request, so it
/// lasts until the request is answered or dropped.
class RequestMemory {
public:
    /// Steps (see WaitProbe::takeStep) the request's earlier runs took.
    int stepsDone() const { return stepsDone_; }
    void passSteps(int steps) {
        if (steps > stepsDone_) stepsDone_ = steps;
    }

private:
    friend class WaitProbe;
    struct Made {
        std::any value;     // a std::shared_ptr of the step's own type
        int innerSteps = 0; // steps taken while it was made
    };
    struct SetDeadline {
        Deadline deadline;
        std::int64_t seconds;       // what it was set for: a run that asks
        const WaitControl* control; // for another has gone another way
    };
    int stepsDone_ = 0;
    std::map<int, Made> made_;           // by the number of the step that made it
    std::vector<SetDeadline> deadlines_; // in the order the runs set them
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
    /// `memory` is what the request's earlier runs left.
    WaitProbe(Mode mode, Scope scope, RequestMemory& memory, std::function<void()> wake);
    ~WaitProbe();
    WaitProbe(const WaitProbe&) = delete;
    WaitProbe& operator=(const WaitProbe&) = delete;

    /// The probe this thread runs in, or none.
    static WaitProbe* current();
    /// Whether a step with an effect beyond the request (subscribing, asking
    /// the frame) is to be taken now: not when an earlier run of the same
    /// request took it before it was parked. Outside a probe always.
    static bool takeStep();
    /// A step that makes what the rest of the request needs (the copy taken
    /// before a commit, the answer the commit began, the action it executed):
    /// `make` runs when the step is taken now; a run after a park skips it and
    /// finds the value as the earlier run left it, so the step's effect
    /// happens once and the answer is the one a single run would give. Waits
    /// in `make` never park. Outside a probe `make` simply runs.
    template <class Make>
    static std::shared_ptr<std::invoke_result_t<Make&>> keep(Make make);
    /// The steps this run has passed, taken or not.
    int stepsPassed() const { return stepsPassed_; }
    /// The deadline of a wait of `seconds` on `control`'s clock, `fresh` when
    /// set now: the run that first comes here sets it, and later runs of the
    /// request find it as set then, so each of its waits ends when it would
    /// have ended had the request slept in it, not a time-out after the run
    /// that last saw data come. A run that asks for other deadlines than the
    /// earlier runs did has gone another way and sets its own from there.
    /// Deadlines set in a keep's `make`, which later runs skip, are not kept.
    Deadline deadline(const WaitControl& control, std::int64_t seconds, Deadline fresh);

    /// Whether a wait here may leave its request, and in which way.
    bool parksHere() const { return blocking_ == 0 && (scope_ == Scope::Anywhere || parkingPoints_ > 0); }
    Mode mode() const { return mode_; }
    const std::function<void()>& wake() const { return wake_; }

private:
    friend class ParkingPoint;
    const Mode mode_;
    const Scope scope_;
    RequestMemory& memory_;
    int stepsPassed_ = 0;
    std::size_t deadlinesPassed_ = 0;
    const std::function<void()> wake_;
    int parkingPoints_ = 0;
    int blocking_ = 0; // within a keep's make: its waits block
    WaitProbe* outer_;
};

/// Marks a stretch in which a request has changed nothing yet, or only what
/// it keeps for its next run (WaitProbe::keep), so a wait in it may park even
/// a request that changes something.
class ParkingPoint {
public:
    ParkingPoint();
    ~ParkingPoint();
    ParkingPoint(const ParkingPoint&) = delete;
    ParkingPoint& operator=(const ParkingPoint&) = delete;

private:
    WaitProbe* probe_;
};

template <class Make>
std::shared_ptr<std::invoke_result_t<Make&>> WaitProbe::keep(Make make) {
    using Value = std::invoke_result_t<Make&>;
    WaitProbe* probe = current();
    if (probe == nullptr) return std::make_shared<Value>(make());
    const int step = probe->stepsPassed_;
    if (!takeStep()) {
        const auto found = probe->memory_.made_.find(step);
        if (found == probe->memory_.made_.end()) throw std::logic_error("a kept step was not made");
        // The steps its making took count as passed again.
        probe->stepsPassed_ += found->second.innerSteps;
        return std::any_cast<std::shared_ptr<Value>>(found->second.value);
    }
    const int before = probe->stepsPassed_;
    struct Blocking {
        int& count;
        explicit Blocking(int& blocking) : count(++blocking) {}
        ~Blocking() { --count; }
    };
    std::shared_ptr<Value> value;
    {
        const Blocking blocking(probe->blocking_);
        value = std::make_shared<Value>(make());
    }
    probe->memory_.made_[step] = RequestMemory::Made{value, probe->stepsPassed_ - before};
    return value;
}

} // namespace ArdoVizedo::Model
