#pragma once
// Resolves intercom host names off the worker: each on a thread of its own,
// since the system's resolver can take long and cannot be cancelled. A
// result reaches its callback only while the resolver is open; after Close
// returns none does, so the callback may name the resolver's owner.
//
// Threads: Resolve and Close from any thread. The callback runs on the
// resolving thread, under `Shared::mutex` (which Close takes): it must
// only hand the result on (post it).

#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/thread_annotations.h"

namespace ArdoVizedo {

class HostResolver {
public:
    using Endpoints = std::vector<boost::asio::ip::tcp::endpoint>;
    using Resolve = std::function<Endpoints(const std::string& host, std::uint16_t port)>;

    explicit HostResolver(Resolve resolve);
    ~HostResolver() { Close(); }
    HostResolver(const HostResolver&) = delete;
    HostResolver& operator=(const HostResolver&) = delete;

    void Start(const std::string& host, std::uint16_t port, std::function<void(Endpoints)> resolved);
    void Close();

private:
    struct Shared {
        ArdoThreads::Mutex mutex;
        bool open ARDO_GUARDED_BY(mutex) = true;
    };
    Resolve resolve_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

} // namespace ArdoVizedo
