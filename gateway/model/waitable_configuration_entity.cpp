#include "gateway/model/waitable_configuration_entity.h"

#include "gateway/model/configuration_lock.h"

#include <Poco/Logger.h>

#include <algorithm>
#include <cassert>

namespace ArdoVizedo::Model {

void WaitControl::cancel() {
    cancelled_.store(true);
    const std::lock_guard lock(waitersMutex_);
    for (auto* waiter : waiters_) waiter->wake();
}

Deadline WaitControl::deadlineIn(std::int64_t seconds) const {
    return std::chrono::steady_clock::now() + std::chrono::nanoseconds(secondLength_.load() * seconds);
}

void WaitControl::addWaiter(IWaitableConfigurationEntity* waiter) {
    const std::lock_guard lock(waitersMutex_);
    waiters_.push_back(waiter);
}

void WaitControl::removeWaiter(IWaitableConfigurationEntity* waiter) {
    const std::lock_guard lock(waitersMutex_);
    waiters_.erase(std::find(waiters_.begin(), waiters_.end(), waiter));
}

IWaitableConfigurationEntity::IWaitableConfigurationEntity(IWaitableConfigurationEntity* baseEntity,
                                                           const ICancellationSource& cancellationSource)
    : baseEntity_(baseEntity), control_(cancellationSource.waitControl()) {}

IWaitableConfigurationEntity::IWaitableConfigurationEntity(const IWaitableConfigurationEntity& other)
    : IWaitForDataReady(other), dataReady_(other.dataReady_.load()), baseEntity_(other.baseEntity_),
      control_(other.control_) {}

bool IWaitableConfigurationEntity::waitForDataReady(std::int64_t seconds) {
    return waitUntil(control_->deadlineIn(seconds));
}

bool IWaitableConfigurationEntity::waitUntil(Deadline deadline) {
    if (baseEntity_ != nullptr) return baseEntity_->waitUntil(deadline);
    if (dataReady_.load()) return true;
    if (ConfigurationLock::anyHeldByThisThread()) {
        // The data arrives on a thread that needs the lock held here: waiting
        // could only end at the deadline.
        assert(!"wait under the model lock");
        Poco::Logger::get("Ardo.Vizedo").error("  Error: data wait under the model lock skipped");
        return dataReady_.load();
    }
    // Registered before the flags are tested: a cancel that comes later finds
    // this wait and notifies it under the mutex.
    control_->addWaiter(this);
    {
        std::unique_lock lock(mutex_);
        while (!dataReady_.load() && !control_->isCancelled()) {
            if (condition_.wait_until(lock, deadline) == std::cv_status::timeout) break;
        }
    }
    control_->removeWaiter(this);
    return dataReady_.load();
}

void IWaitableConfigurationEntity::resetDataReady() {
    if (baseEntity_ != nullptr) {
        baseEntity_->resetDataReady();
        return;
    }
    dataReady_.store(false);
}

void IWaitableConfigurationEntity::notifyWaiters() { wake(); }

void IWaitableConfigurationEntity::setDataReady(bool ready) {
    const std::lock_guard lock(mutex_);
    dataReady_.store(ready);
    condition_.notify_all();
}

bool IWaitableConfigurationEntity::isDataReady() const {
    return baseEntity_ != nullptr ? baseEntity_->isDataReady() : dataReady_.load();
}

void IWaitableConfigurationEntity::wake() {
    const std::lock_guard lock(mutex_);
    condition_.notify_all();
}

} // namespace ArdoVizedo::Model
