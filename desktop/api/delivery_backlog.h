#pragma once
// Counts received messages that have not yet been delivered to the main
// thread, so that reading can pause above a cap and resume once half of
// them have been delivered.
//
// Threads: Received and WaitForRoom run on the connection thread, Emitted on
// the client's event-loop thread, Delivered and Release on the main thread;
// every count is atomic, and `lock_` orders the wait with its wake-ups.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>

namespace tavro_desktopclient {

class DeliveryBacklog {
public:
    explicit DeliveryBacklog(std::size_t cap) : cap_(cap == 0 ? 1 : cap) {}

    // One more message received; true when reading should pause.
    bool Received();
    // Blocks until half the cap has been delivered, or Release.
    void WaitForRoom();
    // Ends every wait, now and later (the client is stopping).
    void Release();
    // One more message emitted. A number when the caller must post an
    // acknowledgement of it to the main thread (none is on its way yet).
    std::optional<std::uint64_t> Emitted();

    struct Acknowledged {
        std::optional<std::uint64_t> next; // post another acknowledgement of this
    };
    // On the main thread, after every emission up to `emitted` has been delivered.
    Acknowledged Delivered(std::uint64_t emitted);

    std::size_t Pending() const;
    std::size_t Peak() const { return peak_; }
    std::size_t Cap() const { return cap_; }

private:
    const std::size_t cap_;
    std::atomic<std::uint64_t> received_{0};
    std::atomic<std::uint64_t> emitted_{0};
    std::atomic<std::uint64_t> delivered_{0};
    std::atomic<bool> acknowledgementPending_{false};
    std::mutex lock_;
    std::condition_variable room_;
    bool released_ = false; // guarded by lock_
    std::atomic<std::size_t> peak_{0};
};

} // namespace tavro_desktopclient
