#include "gateway/model/waitable_configuration_entity.h"

#include "gateway/model/configuration_lock.h"
#include "gateway/model/wait_probe.h"

#include <Poco/Logger.h>

#include <cassert>

namespace ArdoVizedo::Model {

void WaitControl::cancel() {
    cancelled_.store(true);
    wakeAll();
}

Deadline WaitControl::deadlineIn(std::int64_t seconds) const {
    const Deadline fresh = std::chrono::steady_clock::now() + std::chrono::nanoseconds(secondLength_.load() * seconds);
    // A request run again after a park keeps the deadlines its first run set.
    WaitProbe* probe = WaitProbe::current();
    return probe != nullptr ? probe->deadline(*this, seconds, fresh) : fresh;
}

void WaitControl::wakeAll() {
    {
        const std::lock_guard lock(mutex_);
        condition_.notify_all();
    }
    fireWake();
}

// Readiness is stored before the wake fires and arming comes before the
// waiter's second look at the flag: one of the two sees the other.
void WaitControl::armWake(std::function<void()> wake) { wake_.arm(std::move(wake)); }

IWaitableConfigurationEntity::IWaitableConfigurationEntity(IWaitableConfigurationEntity* baseEntity,
                                                           const ICancellationSource& cancellationSource)
    : baseEntity_(baseEntity), control_(cancellationSource.waitControl()) {}

IWaitableConfigurationEntity::IWaitableConfigurationEntity(const IWaitableConfigurationEntity& other)
    : IWaitForDataReady(other), baseEntity_(other.baseEntity_), control_(other.control_),
      dataReady_(other.dataReady_.load()) {}

bool IWaitableConfigurationEntity::waitForDataReady(std::int64_t seconds) {
    return waitUntil(control_->deadlineIn(seconds));
}

bool IWaitableConfigurationEntity::waitUntil(Deadline deadline) {
    if (baseEntity_ != nullptr) return baseEntity_->waitUntil(deadline);
    if (dataReady_.load()) return true;
    if (control_->isSourceComplete()) return false;
    if (ConfigurationLock::anyHeldByThisThread()) {
        // The data arrives on a thread that needs the lock held here: waiting
        // could only end at the deadline.
        assert(!"wait under the model lock");
        Poco::Logger::get("Ardo.Vizedo").error("  Error: data wait under the model lock skipped");
        return dataReady_.load();
    }
    if (const WaitProbe* probe = WaitProbe::current(); probe != nullptr && probe->parksHere()) {
        if (probe->mode() == WaitProbe::Mode::Expired || control_->isCancelled() ||
            std::chrono::steady_clock::now() >= deadline) {
            return dataReady_.load();
        }
        control_->armWake(probe->wake());
        if (dataReady_.load() || control_->isCancelled()) return dataReady_.load();
        throw ParkedWait{control_, deadline, this};
    }
    // The flags are tested under the root's mutex: readiness and a cancel
    // that come later notify under it.
    std::unique_lock lock(control_->mutex_);
    while (!dataReady_.load() && !control_->isCancelled()) {
        if (control_->condition_.wait_until(lock, deadline) == std::cv_status::timeout) break;
    }
    return dataReady_.load();
}

void IWaitableConfigurationEntity::resetDataReady() {
    if (baseEntity_ != nullptr) {
        baseEntity_->resetDataReady();
        return;
    }
    dataReady_.store(false);
}

void IWaitableConfigurationEntity::notifyWaiters() { control_->wakeAll(); }

void IWaitableConfigurationEntity::setDataReady(bool ready) {
    {
        const std::lock_guard lock(control_->mutex_);
        dataReady_.store(ready);
    }
    if (ready) {
        control_->condition_.notify_all();
        control_->fireWake();
    }
}

bool IWaitableConfigurationEntity::isDataReady() const {
    return baseEntity_ != nullptr ? baseEntity_->isDataReady() : dataReady_.load();
}

} // namespace ArdoVizedo::Model
