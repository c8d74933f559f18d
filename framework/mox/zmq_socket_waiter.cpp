#include "framework/mox/zmq_socket_waiter.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <stdexcept>

namespace dravikclient {

ZmqSocketWaiter::ZmqSocketWaiter(std::vector<zmq::socket_ref> waitedSockets)
    : sockets(std::move(waitedSockets)), states(sockets.size(), State::Unknown) {
    if (sockets.size() > 32) throw std::invalid_argument("ZmqSocketWaiter: more than 32 sockets");
    for (const zmq::socket_ref& socket : sockets) descriptors.push_back({socket.get(zmq::sockopt::fd), POLLIN, 0});
}

std::uint32_t ZmqSocketWaiter::askUnknown() {
    std::uint32_t ready = 0;
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        if (states[i] == State::Unknown)
            states[i] = (sockets[i].get(zmq::sockopt::events) & ZMQ_POLLIN) ? State::WithInput : State::WithoutInput;
        if (states[i] == State::WithInput) ready |= bit(i);
    }
    return ready;
}

template <typename Poll>
std::uint32_t ZmqSocketWaiter::waitWith(std::chrono::milliseconds timeout, Poll&& poll) {
    const std::uint32_t ready = askUnknown();
    // Sockets found without input are watched by their descriptors, even
    // when another has input: a socket with input every time must not hide
    // the others' arrivals.
    if (std::none_of(states.begin(), states.end(), [](State state) { return state == State::WithoutInput; }))
        return ready;
    const int waitMs =
        ready != 0 ? 0 : static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, INT_MAX));
    // A plain poll: zmq_poll would first poll once more without waiting.
    if (poll(waitMs) < 0) {
        if (errno == EINTR) return ready;
        throw zmq::error_t();
    }
    // A socket known to have input keeps its answer whatever its descriptor says.
    for (std::size_t i = 0; i < descriptors.size(); ++i)
        if (descriptors[i].revents != 0 && states[i] == State::WithoutInput) states[i] = State::Unknown;
    return askUnknown();
}

std::uint32_t ZmqSocketWaiter::wait(std::chrono::milliseconds timeout) {
    return waitWith(timeout, [this](int waitMs) { return ::poll(descriptors.data(), descriptors.size(), waitMs); });
}

std::uint32_t ZmqSocketWaiter::wait(std::chrono::milliseconds timeout, std::unique_lock<std::mutex>& socketsLock) {
    return waitWith(timeout, [&](int waitMs) {
        if (waitMs == 0) return ::poll(descriptors.data(), descriptors.size(), 0);
        socketsLock.unlock();
        const int result = ::poll(descriptors.data(), descriptors.size(), waitMs);
        const int error = errno;
        socketsLock.lock();
        errno = error;
        return result;
    });
}

} // namespace dravikclient
