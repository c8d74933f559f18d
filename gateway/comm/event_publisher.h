#pragma once
// An in-process event: subscribers register a callback and stay registered
// while they hold the returned token. Emit calls the live callbacks in
// subscription order on the emitting thread, never with the lock held.

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ArdoComm {

template <typename... Args>
class EventPublisher {
public:
    using Callback = std::function<void(Args...)>;
    using Token = std::shared_ptr<Callback>;

    Token Subscribe(Callback callback) {
        auto token = std::make_shared<Callback>(std::move(callback));
        std::lock_guard lock(mutex_);
        subscribers_.push_back(token);
        return token;
    }

    void Emit(Args... args) {
        std::vector<std::weak_ptr<Callback>> snapshot;
        {
            std::lock_guard lock(mutex_);
            std::erase_if(subscribers_, [](const auto& s) { return s.expired(); });
            snapshot = subscribers_;
        }
        for (const auto& weak : snapshot) {
            if (const auto callback = weak.lock()) {
                (*callback)(args...);
            }
        }
    }

private:
    std::mutex mutex_;
    std::vector<std::weak_ptr<Callback>> subscribers_;
};

} // namespace ArdoComm
