/*
 * Each request is attempted on the caller's thread, and a thrown ParkedWait is what turns it into
 * a queue entry. An entry in the map therefore means its connection is blocked, and only the head
 * of that queue is ever attempted. RetryAll resumes the heads, while Drop and Clear discard queues
 * without running them.
 */
#include "gateway/service/parked_requests.h"

#include <chrono>
#include <exception>
#include <utility>
#include <vector>

namespace ArdoVizedo {

void ParkedRequests::Run(const ConnectionHandle& connection, Model::WaitProbe::Scope scope, Attempt attempt) {
    const auto found = queues_.find(connection);
    if (found != queues_.end()) {
        found->second.push_back(Request{scope, std::move(attempt), {}, std::nullopt});
        return;
    }
    // The first attempt runs before any entry exists, so a request that finishes at once touches
    // neither the map nor the hooks.
    Request request{scope, std::move(attempt), {}, std::nullopt};
    if (TryRun(request)) return;
    queues_[connection].push_back(std::move(request));
    Hold(connection);
}

void ParkedRequests::RetryAll() {
    // The handles are copied because erasing an entry would invalidate an iterator walking the
    // map; each is then looked up afresh.
    std::vector<ConnectionHandle> connections;
    connections.reserve(queues_.size());
    for (const auto& [connection, queue] : queues_) connections.push_back(connection);
    for (const ConnectionHandle& connection : connections) {
        const auto found = queues_.find(connection);
        if (found == queues_.end()) continue;
        Advance(found->second);
        if (found->second.empty()) {
            // Erased before the release hook runs, so a request reaching Run from then on is
            // attempted instead of queued.
            queues_.erase(found);
            Release(connection);
        }
    }
}

void ParkedRequests::Drop(const ConnectionHandle& connection) {
    if (queues_.erase(connection) > 0) Release(connection);
}

void ParkedRequests::Clear() {
    auto queues = std::move(queues_);
    queues_.clear();
    for (const auto& [connection, queue] : queues) Release(connection);
}

void ParkedRequests::Hold(const ConnectionHandle& connection) const {
    if (hooks_.hold) hooks_.hold(connection);
}

void ParkedRequests::Release(const ConnectionHandle& connection) const {
    if (hooks_.release) hooks_.release(connection);
}

std::size_t ParkedRequests::Size() const {
    std::size_t size = 0;
    for (const auto& [connection, queue] : queues_) size += queue.size();
    return size;
}

void ParkedRequests::Advance(std::deque<Request>& queue) {
    while (!queue.empty()) {
        if (!TryRun(queue.front())) return;
        queue.pop_front();
    }
}

bool ParkedRequests::TryRun(Request& request) {
    // A first run has no wait and so cannot be expired; a retry exactly at the deadline is.
    const bool expired = request.wait && std::chrono::steady_clock::now() >= request.wait->deadline;
    Model::WaitProbe probe(expired ? Model::WaitProbe::Mode::Expired : Model::WaitProbe::Mode::Park, request.scope,
                           request.memory, hooks_.wake);
    try {
        request.attempt();
        return true;
    } catch (Model::ParkedWait& wait) {
        request.memory.passSteps(probe.stepsPassed());
        // Parked on the same wait again, the request keeps its first deadline.
        if (!request.wait || request.wait->entity != wait.entity) {
            request.wait = std::move(wait);
        }
        // A request due at second 10 that is woken at 4 and parks on the same entity is still
        // scheduled for 10.
        hooks_.retryAt(request.wait->deadline);
        return false;
    } catch (const std::exception& error) {
        hooks_.report(error.what());
    } catch (...) {
        hooks_.report("unknown failure");
    }
    // A failed request counts as finished, so Advance pops it and goes on to the next.
    return true;
}

} // namespace ArdoVizedo
