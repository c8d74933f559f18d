#include "gateway/sessions/cancel_token.h"

#include "gateway/clients/intercom_client.h"
#include "gateway/model/waitable_configuration_entity.h"

namespace ArdoVizedo {

void CancelToken::Arm(std::shared_ptr<Model::WaitControl> waits, std::weak_ptr<IntercomClient> liveClient) {
    const ArdoThreads::MutexLock lock(mutex_);
    waits_ = std::move(waits);
    liveClient_ = std::move(liveClient);
    configured_ = false;
}

void CancelToken::SetConfigured(bool configured) {
    const ArdoThreads::MutexLock lock(mutex_);
    configured_ = configured;
}

void CancelToken::Disarm() {
    const ArdoThreads::MutexLock lock(mutex_);
    waits_.reset();
    liveClient_.reset();
    configured_ = false;
}

void CancelToken::CancelRequests() const {
    const ArdoThreads::MutexLock lock(mutex_);
    if (waits_ && configured_) waits_->cancel();
}

void CancelToken::CancelAll() const {
    const ArdoThreads::MutexLock lock(mutex_);
    if (waits_) waits_->cancel();
}

void CancelToken::CancelQueuedRequests() const {
    std::shared_ptr<IntercomClient> client;
    {
        const ArdoThreads::MutexLock lock(mutex_);
        client = liveClient_.lock();
    }
    // Outside the lock: the session's queue has a lock of its own. The worker
    // stops a client before it lets it go, so even when this share is the
    // last one, nothing is left to join here.
    if (client) client->CancelActiveRequests();
}

void CancelToken::ResetCancellation() const {
    const ArdoThreads::MutexLock lock(mutex_);
    if (waits_) waits_->resetCancellation();
}

void CancelTable::Add(const ConnectionHandle& connection, std::shared_ptr<CancelToken> token) {
    const ArdoThreads::MutexLock lock(mutex_);
    tokens_.insert_or_assign(connection, std::move(token));
}

void CancelTable::Remove(const ConnectionHandle& connection) {
    const ArdoThreads::MutexLock lock(mutex_);
    tokens_.erase(connection);
}

std::shared_ptr<CancelToken> CancelTable::Find(const ConnectionHandle& connection) const {
    const ArdoThreads::MutexLock lock(mutex_);
    const auto found = tokens_.find(connection);
    return found != tokens_.end() ? found->second : nullptr;
}

std::vector<std::shared_ptr<CancelToken>> CancelTable::All() const {
    const ArdoThreads::MutexLock lock(mutex_);
    std::vector<std::shared_ptr<CancelToken>> all;
    all.reserve(tokens_.size());
    for (const auto& entry : tokens_) all.push_back(entry.second);
    return all;
}

} // namespace ArdoVizedo
