#pragma once
// Counts received messages that have not yet been delivered to the main
// thread, so that reading can pause above a cap and resume once half of
// them have been delivered.
//
// The main thread learns of deliveries from acknowledgements that the
// event-loop thread posts behind its signals: one per eighth of the cap,
// and one whenever it has emitted all it was given. An acknowledgement per
// signal would double the events the main thread handles; so the count of
// what is pending may run up to an eighth of the cap high, never low.
//
// Threads: Received and WaitForRoom run on the connection thread, Emitted
// and CaughtUp on the client's event-loop thread (their counts are its
// own), Delivered and Release on the main thread; the shared counts are
// atomic, and `lock_` orders the wait with its wake-ups.

#include "desktop/api/cache_line.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>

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
    // One more message emitted. A number when the caller must post an
    // acknowledgement of every emission up to it to the main thread.
    std::optional<std::uint64_t> Emitted();
    // Everything handed over has been emitted: a number when emissions
    // since the last acknowledgement still need one.
    std::optional<std::uint64_t> CaughtUp();
    // On the main thread, after every emission up to `emitted` has been delivered.
    void Delivered(std::uint64_t emitted);

    std::size_t Pending() const;
    std::size_t Peak() const { return peak_; }
    std::size_t Cap() const { return cap_; }

private:
    std::optional<std::uint64_t> Acknowledge();

    // Each thread's counts on a line of their own: the connection and
    // event-loop threads both count every message.
    const std::size_t cap_;
    const std::uint64_t acknowledgeEvery_;
    alignas(kCacheLine) std::atomic<std::uint64_t> received_{0};
    std::atomic<std::size_t> peak_{0};
    alignas(kCacheLine) std::uint64_t emitted_ = 0; // event-loop thread only
    std::uint64_t acknowledged_ = 0;                // event-loop thread only: the last acknowledgement posted
    alignas(kCacheLine) std::atomic<std::uint64_t> delivered_{0};
    std::mutex lock_;
    std::condition_variable room_;
    bool released_ = false; // guarded by lock_
};

} // namespace tavro_desktopclient
