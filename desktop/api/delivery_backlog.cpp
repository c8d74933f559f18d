/*
 * Two running totals, received and delivered, give the backlog by subtraction; Received reports
 * when it reaches the cap, and WaitForRoom then sleeps until Delivered or Release wakes it.
 */
#include "desktop/api/delivery_backlog.h"

#include <algorithm>

namespace tavro_desktopclient {

DeliveryBacklog::DeliveryBacklog(std::size_t cap) : cap_(std::max<std::size_t>(cap, 1)) {}

bool DeliveryBacklog::Received() {
    const std::uint64_t received = received_.fetch_add(1) + 1;
    const auto pending = static_cast<std::size_t>(received - delivered_.load());
    // A failed exchange reloads peak, so the loop ends once the stored peak is no lower.
    for (std::size_t peak = peak_.load(); pending > peak && !peak_.compare_exchange_weak(peak, pending);) {
    }
    return pending >= cap_;
}

void DeliveryBacklog::WaitForRoom() {
    std::unique_lock<std::mutex> guard(lock_);
    // With a cap of 100, reading pauses at 100 pending and resumes at 50, not at 99.
    room_.wait(guard, [this] { return released_ || Pending() <= cap_ / 2; });
}

void DeliveryBacklog::Release() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        released_ = true;
    }
    room_.notify_all();
}

void DeliveryBacklog::Delivered(std::uint64_t delivered) {
    delivered_ = delivered;
    if (Pending() <= cap_ / 2) {
        // Taking the lock orders this with a wait that has just looked.
        { const std::lock_guard<std::mutex> guard(lock_); }
        room_.notify_all();
    }
}

std::size_t DeliveryBacklog::Pending() const {
    // Delivered is read first: a message arriving between the loads can only raise the result.
    const std::uint64_t delivered = delivered_.load();
    const std::uint64_t received = received_.load();
    return received > delivered ? static_cast<std::size_t>(received - delivered) : 0;
}

} // namespace tavro_desktopclient
