#pragma once
// Waits for input on a few ZeroMQ sockets with fewer system calls than
// zmq_poll. zmq_poll asks every socket for its events before and after each
// wait, and each question put to a socket whose command mailbox is empty
// costs two system calls; a request and its response took fifteen polls on
// the worker. A socket's notification descriptor (ZMQ_FD) fires whenever its
// state may change behind its user's back, and any use of the socket may take
// that signal, so a socket is asked again only after its descriptor fired or
// its user used it; until then its last answer stands.
//
// Threads: all of it runs on the one thread that uses the sockets.
#include <zmq.hpp>

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

namespace dravikclient {

class ZmqSocketWaiter {
public:
    // At most 32 sockets; ready masks name them by bit, in this order.
    explicit ZmqSocketWaiter(std::vector<zmq::socket_ref> sockets);

    // The sockets with input: at once when one is known to have it (with
    // any other whose descriptor fired meanwhile), else those found with it
    // within timeout (none when it passed, or when a descriptor fired for a
    // change other than input). Raises zmq::error_t when asking a socket or
    // the wait fails (EINTR ends the wait).
    std::uint32_t wait(std::chrono::milliseconds timeout);
    // The same, with the lock that guards the sockets given back while it
    // waits: another thread may use them then, and says so (used) after.
    std::uint32_t wait(std::chrono::milliseconds timeout, std::unique_lock<std::mutex>& socketsLock);
    // The caller sent or received on socket index: it is asked again.
    void used(std::size_t index) { states[index] = State::Unknown; }
    // The caller's own question (ZMQ_EVENTS) found no input on socket index.
    void foundWithoutInput(std::size_t index) { states[index] = State::WithoutInput; }

    static constexpr std::uint32_t bit(std::size_t index) { return std::uint32_t{1} << index; }

private:
    enum class State : std::uint8_t { Unknown, WithoutInput, WithInput };

    std::uint32_t askUnknown();
    // wait, with poll(milliseconds) doing the ::poll of the descriptors.
    template <typename Poll>
    std::uint32_t waitWith(std::chrono::milliseconds timeout, Poll&& poll);

    std::vector<zmq::socket_ref> sockets;
    std::vector<State> states;
    std::vector<pollfd> descriptors; // each socket's ZMQ_FD, polled as a plain descriptor
};

} // namespace dravikclient
