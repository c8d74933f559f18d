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

ParkingPoint::ParkingPoint() : probe_(currentProbe) {
    if (probe_ != nullptr) ++probe_->parkingPoints_;
}

ParkingPoint::~ParkingPoint() {
    if (probe_ != nullptr) --probe_->parkingPoints_;
}

} // namespace ArdoVizedo::Model
