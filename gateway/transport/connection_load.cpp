#include "gateway/transport/connection_load.h"

#include <algorithm>
#include <utility>

namespace ArdoVizedo {

ConnectionLoad::ConnectionLoad(AnswerMarks marks, std::shared_ptr<MemoryBudget> budget,
                               std::function<void()> flowChanged)
    : marks_(marks), budget_(std::move(budget)), flowChanged_(std::move(flowChanged)) {}

// Whatever it still counts goes back to the budget with it.
ConnectionLoad::~ConnectionLoad() {
    const ArdoThreads::MutexLock lock(mutex_);
    if (budget_) budget_->Release(HeldLocked());
}

void ConnectionLoad::AnswerPosted(std::size_t bytes) { Move(Count::Posted, bytes, 0); }
void ConnectionLoad::AnswerHandedOn(std::size_t bytes) { Move(Count::Posted, 0, bytes); }
void ConnectionLoad::FrameQueued(std::size_t bytes) { Move(Count::Queued, bytes, 0); }
void ConnectionLoad::FrameTaken(std::size_t bytes) { Move(Count::Queued, 0, bytes); }
void ConnectionLoad::RequestsHeld(std::size_t bytes) { Move(Count::Requests, bytes, 0); }
void ConnectionLoad::RequestsGone(std::size_t bytes) { Move(Count::Requests, 0, bytes); }
void ConnectionLoad::Receiving(std::size_t bytes) { Move(Count::Receiving, bytes, 0); }

void ConnectionLoad::Move(Count count, std::size_t added, std::size_t removed) {
    std::function<void()> hook;
    {
        const ArdoThreads::MutexLock lock(mutex_);
        const bool waited = WaitsLocked();
        std::size_t* counts[] = {&posted_, &queued_, &requests_, &receiving_};
        std::size_t& moved = *counts[static_cast<int>(count)];
        if (count == Count::Receiving) {
            removed = moved;
            moved = added;
        } else {
            removed = std::min(removed, moved + added);
            moved = moved + added - removed;
        }
        if (budget_) {
            if (added > removed) budget_->Add(added - removed);
            if (removed > added) budget_->Release(removed - added);
        }
        const std::size_t answers = posted_ + queued_;
        if (answers > marks_.high) answersWait_ = true;
        if (answers <= marks_.low) answersWait_ = false;
        most_ = std::max(most_, HeldLocked());
        hook = HookIfChanged(waited);
    }
    if (hook) hook();
}

void ConnectionLoad::Shed(bool held) {
    std::function<void()> hook;
    {
        const ArdoThreads::MutexLock lock(mutex_);
        const bool waited = WaitsLocked();
        shed_ = held;
        hook = HookIfChanged(waited);
    }
    if (hook) hook();
}

std::function<void()> ConnectionLoad::HookIfChanged(bool waited) const {
    return waited != WaitsLocked() ? flowChanged_ : std::function<void()>();
}

void ConnectionLoad::Detach() {
    std::function<void()> gone;
    const ArdoThreads::MutexLock lock(mutex_);
    gone.swap(flowChanged_); // destroyed outside the lock
}

bool ConnectionLoad::Waits() const {
    const ArdoThreads::MutexLock lock(mutex_);
    return WaitsLocked();
}

bool ConnectionLoad::IsShed() const {
    const ArdoThreads::MutexLock lock(mutex_);
    return shed_;
}

std::size_t ConnectionLoad::AnswersWaiting() const {
    const ArdoThreads::MutexLock lock(mutex_);
    return posted_ + queued_;
}

std::size_t ConnectionLoad::Held() const {
    const ArdoThreads::MutexLock lock(mutex_);
    return HeldLocked();
}

std::size_t ConnectionLoad::Most() const {
    const ArdoThreads::MutexLock lock(mutex_);
    return most_;
}

} // namespace ArdoVizedo
