#include "gateway/transport/request_backlog.h"

#include <utility>

#include "api/factory.h"

namespace ArdoVizedo {

std::size_t RequestBacklog::EstimateRequestBytes(std::string_view text, std::size_t stopAbove) {
    const std::size_t written = text.size() + kRequestBytes;
    // A file's text alone may pass it: then its records are not scanned for.
    if (written > stopAbove) return written;
    return written + QuenbyMessages::EstimateParsedBytes(text, stopAbove - written);
}

bool RequestBacklog::PauseNow() {
    const ArdoThreads::MutexLock lock(mutex_);
    if (paused_ || pauseAt_ == 0 || held_ <= pauseAt_ || !resume_) return false;
    paused_ = true;
    return true;
}

void RequestBacklog::Detach() {
    std::function<void()> gone;
    const ArdoThreads::MutexLock lock(mutex_);
    gone.swap(resume_); // destroyed outside the lock
    paused_ = false;
}

std::size_t RequestBacklog::Held() const {
    const ArdoThreads::MutexLock lock(mutex_);
    return held_;
}

void RequestBacklog::Add(std::size_t bytes) {
    {
        const ArdoThreads::MutexLock lock(mutex_);
        held_ += bytes;
    }
    if (load_) load_->RequestsHeld(bytes);
}

// Called from a share's destructor: nothing may leave it. The hook only
// posts, so it runs under the lock, with nothing to copy.
void RequestBacklog::Release(std::size_t bytes) noexcept {
    if (load_) load_->RequestsGone(bytes);
    const ArdoThreads::MutexLock lock(mutex_);
    held_ -= bytes;
    if (!paused_ || held_ > pauseAt_ / 2) return;
    paused_ = false;
    try {
        resume_();
    } catch (...) {
        // Out of memory to post with: the connection stays paused until it ends.
    }
}

RequestBacklog::Share::Share(std::shared_ptr<RequestBacklog> backlog, std::size_t bytes)
    : backlog_(std::move(backlog)), bytes_(bytes) {
    backlog_->Add(bytes_);
}

RequestBacklog::Share::Share(Share&& other) noexcept
    : backlog_(std::move(other.backlog_)), bytes_(std::exchange(other.bytes_, 0)) {}

RequestBacklog::Share::~Share() {
    if (backlog_) backlog_->Release(bytes_);
}

} // namespace ArdoVizedo
