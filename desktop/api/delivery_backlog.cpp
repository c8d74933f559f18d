#include "desktop/api/delivery_backlog.h"

namespace tavro_desktopclient {

bool DeliveryBacklog::Received() {
    const std::uint64_t received = received_.fetch_add(1) + 1;
    const auto pending = static_cast<std::size_t>(received - delivered_.load());
    for (std::size_t peak = peak_.load(); pending > peak && !peak_.compare_exchange_weak(peak, pending);) {
    }
    return pending >= cap_;
}

void DeliveryBacklog::WaitForRoom() {
    std::unique_lock<std::mutex> guard(lock_);
    room_.wait(guard, [this] { return released_ || Pending() <= cap_ / 2; });
}

void DeliveryBacklog::Release() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        released_ = true;
    }
    room_.notify_all();
}

std::optional<std::uint64_t> DeliveryBacklog::Emitted() {
    const std::uint64_t emitted = emitted_.fetch_add(1) + 1;
    // Mostly one is on its way: looking first spares the exchange, which
    // would take the flag's cache line from the main thread per message.
    // Delivered clears the flag before it reads emitted_, so one of the
    // two sees the other (both sequentially consistent).
    if (acknowledgementPending_.load() || acknowledgementPending_.exchange(true)) return std::nullopt;
    return emitted;
}

DeliveryBacklog::Acknowledged DeliveryBacklog::Delivered(std::uint64_t emitted) {
    Acknowledged result;
    delivered_ = emitted;
    acknowledgementPending_ = false;
    // Emissions after the one acknowledged found an acknowledgement on its
    // way and posted none: this one follows them.
    if (const std::uint64_t latest = emitted_.load(); latest > emitted && !acknowledgementPending_.exchange(true)) {
        result.next = latest;
    }
    if (Pending() <= cap_ / 2) {
        // Taking the lock orders this with a wait that has just looked.
        { const std::lock_guard<std::mutex> guard(lock_); }
        room_.notify_all();
    }
    return result;
}

std::size_t DeliveryBacklog::Pending() const {
    const std::uint64_t delivered = delivered_.load();
    const std::uint64_t received = received_.load();
    return received > delivered ? static_cast<std::size_t>(received - delivered) : 0;
}

} // namespace tavro_desktopclient
