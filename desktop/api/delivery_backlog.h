#pragma once
// Counts received messages that have not yet been delivered to the main
// thread, so that reading can pause above a cap and resume once half of
// them have been delivered. The main thread tells the count it has
// delivered at the end of each slice it signals, so the count of what is
// pending may run a slice high, never low.
//
// Threads: Received and WaitForRoom run on the connection thread,
// Delivered and Release on the main thread; the shared counts are atomic,
// and `lock_` orders the wait with its wake-ups.

#include "desktop/api/cache_line.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace tavro_desktopclient {

class DeliveryBacklog {
public:
    explicit DeliveryBacklog(std::size_t cap);

    // One more message received; true when reading should pause.
    bool Received();
    // Blocks until half the cap has been delivered, or Release.
    void WaitForRoom();
    // Ends every wait, now and later (the client is stopping).
    void Release();
    // On the main thread: `delivered` messages have been delivered in all.
    void Delivered(std::uint64_t delivered);

    std::size_t Pending() const;
    std::size_t Peak() const { return peak_; }
    std::size_t Cap() const { return cap_; }

private:
    // Each thread's counts on a line of their own: the connection and main
    // threads both count every message.
    const std::size_t cap_;
    alignas(kCacheLine) std::atomic<std::uint64_t> received_{0};
    std::atomic<std::size_t> peak_{0};
    alignas(kCacheLine) std::atomic<std::uint64_t> delivered_{0};
    std::mutex lock_;
    std::condition_variable room_;
    bool released_ = false; // guarded by lock_
};

} // namespace tavro_desktopclient
