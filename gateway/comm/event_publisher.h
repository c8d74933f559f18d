#pragma once
// The gateway's in-process event: one publisher per event a component
// offers, subscribers hand in a callback and keep the returned token. The
// subscription lasts exactly as long as some holder keeps the token; there
// is no unsubscribe call.
//
// Thread safety: Subscribe and Emit may be called from any threads at once.
// The subscriber list and the emission depth are guarded by the publisher's
// mutex, which is held only to read one entry, to append one, or to compact
// the list; it is never held while a callback runs, so a callback may
// subscribe to (or emit on) the publisher that calls it. Callbacks run on the
// emitting thread, in subscription order; a callback appended during an
// emission is called later in that same emission.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

/// The tokens of one holder, of any event type: clearing the list ends every
/// subscription the holder made.
using EventTokenList = std::vector<std::shared_ptr<void>>;

template <typename... Args>
class EventPublisher {
public:
    using Callback = std::function<void(Args...)>;
    /// Shared ownership of the callback; the publisher keeps a weak reference.
    using Token = std::shared_ptr<Callback>;

    EventPublisher() = default;
    EventPublisher(const EventPublisher&) = delete;
    EventPublisher& operator=(const EventPublisher&) = delete;

    /// Appends a copy of the callback; nothing is called. Between emissions
    /// the released entries go first, so a publisher that is seldom emitted
    /// does not collect them.
    [[nodiscard]] Token Subscribe(Callback callback) {
        auto token = std::make_shared<Callback>(std::move(callback));
        const std::lock_guard lock(mutex_);
        if (depth_ == 0) compactLocked();
        subscribers_.push_back(token);
        return token;
    }

    /// Calls every live subscriber with the arguments. A callback that throws
    /// ends the emission and the exception reaches the caller, who must catch
    /// it at its thread's boundary; the list is then compacted by a later
    /// emission.
    void Emit(Args... args) {
        enter();
        try {
            for (std::size_t i = 0;; ++i) {
                Token live;
                {
                    const std::lock_guard lock(mutex_);
                    if (i >= subscribers_.size()) break;
                    live = subscribers_[i].lock();
                }
                if (live) (*live)(args...);
            }
        } catch (...) {
            leave(false);
            throw;
        }
        leave(true);
    }

private:
    void enter() {
        const std::lock_guard lock(mutex_);
        ++depth_;
    }

    /// The outermost emission of all threads removes the expired entries:
    /// while any emission runs, the entries keep their positions.
    void leave(bool compact) {
        const std::lock_guard lock(mutex_);
        if (--depth_ == 0 && compact) compactLocked();
    }

    void compactLocked() {
        std::erase_if(subscribers_, [](const std::weak_ptr<Callback>& entry) { return entry.expired(); });
    }

    std::mutex mutex_;
    int depth_ = 0; ///< emissions running, over all threads; guarded by mutex_
    std::vector<std::weak_ptr<Callback>> subscribers_;
};
