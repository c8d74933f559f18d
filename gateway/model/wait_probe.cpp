#include "gateway/model/wait_probe.h"

#include <utility>

namespace ArdoVizedo::Model {

namespace {

thread_local WaitProbe* currentProbe = nullptr;

} // namespace

WaitProbe::WaitProbe(Mode mode, Scope scope, RequestMemory& memory, std::function<void()> wake)
    : mode_(mode), scope_(scope), memory_(memory), wake_(std::move(wake)), outer_(currentProbe) {
    currentProbe = this;
}

WaitProbe::~WaitProbe() { currentProbe = outer_; }

WaitProbe* WaitProbe::current() { return currentProbe; }

bool WaitProbe::takeStep() {
    return currentProbe == nullptr || currentProbe->stepsPassed_++ >= currentProbe->memory_.stepsDone();
}

Deadline WaitProbe::deadline(const WaitControl& control, std::int64_t seconds, Deadline fresh) {
    if (blocking_ > 0) return fresh;
    auto& set = memory_.deadlines_;
    const std::size_t at = deadlinesPassed_++;
    if (at < set.size()) {
        if (set[at].control == &control && set[at].seconds == seconds) return set[at].deadline;
        set.resize(at);
    }
    set.push_back(RequestMemory::SetDeadline{fresh, seconds, &control});
    return fresh;
}

ParkingPoint::ParkingPoint() : probe_(currentProbe) {
    if (probe_ != nullptr) ++probe_->parkingPoints_;
}

ParkingPoint::~ParkingPoint() {
    if (probe_ != nullptr) --probe_->parkingPoints_;
}

} // namespace ArdoVizedo::Model
