#include "gateway/service/host_resolver.h"

#include <thread>

namespace ArdoVizedo {

HostResolver::HostResolver(Resolve resolve) : resolve_(std::move(resolve)) {}

void HostResolver::Start(const std::string& host, std::uint16_t port, std::function<void(Endpoints)> resolved) {
    // Detached: a resolution still running at the end must not hold the stop.
    std::thread([resolve = resolve_, shared = shared_, host, port, resolved = std::move(resolved)] {
        Endpoints endpoints;
        try {
            endpoints = resolve(host, port);
        } catch (...) {
            // No answer is an empty answer: the caller reports it.
        }
        const ArdoThreads::MutexLock lock(shared->mutex);
        if (shared->open) resolved(std::move(endpoints));
    }).detach();
}

void HostResolver::Close() {
    const ArdoThreads::MutexLock lock(shared_->mutex);
    shared_->open = false;
}

} // namespace ArdoVizedo
