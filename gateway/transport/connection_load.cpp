/*
 * Counts the bytes one connection holds, as answers posted, frames queued, requests, the message
 * arriving and its session, and passes each change on to the shared memory budget. The counts
 * change in Move under the mutex, which also decides whether the connection has to wait and calls
 * the flow hook when a wait ends. Connection and session bytes stand in the budget apart from the
 * load that comes and goes. Without a budget only the answer marks make a connection wait.
 */
#include "gateway/transport/connection_load.h"

#include <algorithm>
#include <utility>

namespace ArdoVizedo {

ConnectionLoad::ConnectionLoad(AnswerMarks marks, std::shared_ptr<MemoryBudget> budget,
                               std::function<void()> flowChanged, std::size_t connectionBytes)
    : marks_(marks), budget_(std::move(budget)), connection_(connectionBytes), most_(connectionBytes),
      flowChanged_(std::move(flowChanged)), weight_(std::make_shared<std::atomic<std::size_t>>(0)) {
    if (!budget_) return;
    budget_->ConnectionOpened();
    budget_->AddStanding(connectionBytes);
}

// Whatever it still counts goes back to the budget with it.
ConnectionLoad::~ConnectionLoad() {
    // What is given back here must match what the constructor and Move added, standing bytes and
    // load each to their own sum, or the shared budget drifts with each connection that goes.
    const ArdoThreads::MutexLock lock(mutex_);
    if (!budget_) return;
    budget_->ReleaseStanding(connection_ + session_);
    budget_->Release(LoadLocked());
    budget_->Gone(most_);
    budget_->ConnectionClosed();
}

void ConnectionLoad::AnswerPosted(std::size_t bytes) { Move(Count::Posted, bytes, 0); }
void ConnectionLoad::AnswerHandedOn(std::size_t bytes) { Move(Count::Posted, 0, bytes); }
// Only remembers the size: the bytes stay counted as posted until Move sees the frame queued or
// AnswerFramed finds that none came.
void ConnectionLoad::AnswerFraming(std::size_t bytes) {
    const ArdoThreads::MutexLock lock(mutex_);
    framing_ = bytes;
}
void ConnectionLoad::AnswerFramed() {
    std::size_t unframed = 0;
    {
        // The lock ends before AnswerHandedOn, since Move takes the same mutex. A frame queued
        // meanwhile has set framing_ to zero, so the answer is not taken off twice.
        const ArdoThreads::MutexLock lock(mutex_);
        unframed = std::exchange(framing_, 0);
    }
    if (unframed != 0) AnswerHandedOn(unframed);
}
void ConnectionLoad::FrameQueued(std::size_t bytes) { Move(Count::Queued, bytes, 0); }
void ConnectionLoad::FrameTaken(std::size_t bytes) { Move(Count::Queued, 0, bytes); }
void ConnectionLoad::RequestsHeld(std::size_t bytes) { Move(Count::Requests, bytes, 0); }
void ConnectionLoad::RequestsGone(std::size_t bytes) { Move(Count::Requests, 0, bytes); }
void ConnectionLoad::Receiving(std::size_t bytes) { Move(Count::Receiving, bytes, 0); }
void ConnectionLoad::SessionHeld(std::size_t bytes) { Move(Count::Session, bytes, 0); }

bool ConnectionLoad::WaitsLocked() const {
    if (answersWait_) return true;
    if (!budget_) return false;
    // At a full budget a connection with no answers left and at most a small message arriving goes
    // on, so that some work can still finish and free memory.
    if (budget_->Full()) return posted_ + queued_ > 0 || receiving_ > kSmallMessageBytes;
    return budget_->Pressed() && LoadLocked() > kLightBytes;
}

// Reading stops sooner than work: at a full budget, requests already held are worked off before
// more are read.
bool ConnectionLoad::ReadWaitsLocked() const { return WaitsLocked() || (budget_ && budget_->Full() && requests_ > 0); }

void ConnectionLoad::Move(Count count, std::size_t added, std::size_t removed) {
    std::function<void()> hook;
    {
        const ArdoThreads::MutexLock lock(mutex_);
        // Both states are taken before the counts change, to be compared with those after it.
        const bool waited = WaitsLocked();
        const bool readWaited = ReadWaitsLocked();
        // Indexed by the value of Count, so the order here must be that of its enumerators.
        std::size_t* counts[] = {&posted_, &queued_, &requests_, &receiving_, &session_};
        std::size_t& moved = *counts[static_cast<int>(count)];
        // These two are told as a new total, not as a step: the old value becomes what is removed.
        // A session going from 300 to 200 bytes releases 100.
        if (count == Count::Receiving || count == Count::Session) {
            removed = moved;
            moved = added;
        } else {
            // Removing more than is held stops at zero, as the unsigned count would wrap
            // otherwise.
            removed = std::min(removed, moved + added);
            moved = moved + added - removed;
        }
        // Posted and queued change in one step, so the answer is never counted twice. With 500
        // bytes framing and a frame of 510, queued grows by 510, posted falls by 500 and the
        // budget gets 10.
        if (count == Count::Queued && added > 0 && framing_ != 0) {
            // The answer being framed: its text goes as its frame comes.
            const std::size_t framed = std::min(std::exchange(framing_, 0), posted_);
            posted_ -= framed;
            removed += framed;
        }
        if (budget_ && count == Count::Session) {
            if (added > removed) budget_->AddStanding(added - removed);
            if (removed > added) budget_->ReleaseStanding(removed - added);
        } else if (budget_) {
            if (added > removed) budget_->Add(added - removed);
            if (removed > added) budget_->Release(removed - added);
        }
        const std::size_t answers = posted_ + queued_;
        // Between the two marks the flag stays as it was, so a connection near one mark does not
        // stop and start with each frame.
        if (answers > marks_.high) answersWait_ = true;
        if (answers <= marks_.low) answersWait_ = false;
        if (budget_) budget_->NoteAnswers(answers);
        most_ = std::max(most_, HeldLocked());
        weight_->store(LoadLocked(), std::memory_order_relaxed);
        // Waiting begins where the next request or read asks (Waits); only
        // its end is told, so that what waited goes on.
        if ((waited && !WaitsLocked()) || (readWaited && !ReadWaitsLocked())) hook = flowChanged_;
    }
    // Called after the mutex is released, so the hook may ask this object whether it still waits
    // without locking itself out.
    if (hook) hook();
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

bool ConnectionLoad::ReadWaits() const {
    const ArdoThreads::MutexLock lock(mutex_);
    return ReadWaitsLocked();
}

std::size_t ConnectionLoad::AnswersWaiting() const {
    const ArdoThreads::MutexLock lock(mutex_);
    return posted_ + queued_;
}

std::size_t ConnectionLoad::Held() const {
    const ArdoThreads::MutexLock lock(mutex_);
    return HeldLocked();
}

std::size_t ConnectionLoad::Load() const {
    const ArdoThreads::MutexLock lock(mutex_);
    return LoadLocked();
}

std::size_t ConnectionLoad::Session() const {
    const ArdoThreads::MutexLock lock(mutex_);
    return session_;
}

// Shared, so a holder can read the last stored load without the mutex, even once this object is
// gone.
std::shared_ptr<const std::atomic<std::size_t>> ConnectionLoad::Weight() const { return weight_; }

std::size_t ConnectionLoad::Most() const {
    const ArdoThreads::MutexLock lock(mutex_);
    return most_;
}

bool ConnectionLoad::SessionFits(std::size_t bytes) const {
    if (!budget_) return true;
    const ArdoThreads::MutexLock lock(mutex_);
    const std::size_t standing = budget_->Standing();
    // The new session replaces the one held, so its own bytes are left out first: with 100
    // standing, 30 of them this session's, a session of 40 needs room for 110. Nothing is reserved
    // by asking; SessionHeld counts it.
    const std::size_t others = standing - std::min(standing, session_);
    return others + bytes <= budget_->SessionRoom();
}

} // namespace ArdoVizedo
