/*
 * Implements the recursive model lock and its event queue. Emissions raised while the calling
 * thread holds the lock are queued, and the outermost release runs them after unlocking,
 * containing each one's exceptions so that the rest still go out.
 */
#include "gateway/model/configuration_lock.h"

#include <Poco/Logger.h>

#include <exception>

namespace ArdoVizedo::Model {

namespace {

// Counts this thread's holds over all locks, nested ones included; a single lock's owner_ cannot
// tell that.
thread_local int modelLocksHeld = 0;

void emitContained(const std::function<void()>& emission) {
    try {
        emission();
    } catch (const std::exception& e) {
        Poco::Logger::get("Ardo.Vizedo").error(std::string("  Error: event subscriber failed: ") + e.what());
    } catch (...) {
        Poco::Logger::get("Ardo.Vizedo").error("  Error: event subscriber failed");
    }
}

} // namespace

ConfigurationLock::Guard::Guard(ConfigurationLock& lock) : lock_(lock) { lock_.acquire(); }

ConfigurationLock::Guard::~Guard() { lock_.release(); }

bool ConfigurationLock::anyHeldByThisThread() { return modelLocksHeld > 0; }

void ConfigurationLock::acquire() {
    mutex_.lock();
    if (depth_++ == 0) owner_.store(std::this_thread::get_id());
    ++modelLocksHeld;
}

void ConfigurationLock::release() {
    --modelLocksHeld;
    if (--depth_ > 0) {
        mutex_.unlock();
        return;
    }
    // Owner and queue are settled before the mutex opens; afterwards another thread may already be
    // using both.
    owner_.store(std::thread::id{});
    std::vector<std::function<void()>> due;
    due.swap(deferred_);
    mutex_.unlock();
    for (const auto& emission : due) emitContained(emission);
}

void ConfigurationLock::raise(std::function<void()> emission) {
    if (heldByThisThread()) {
        deferred_.push_back(std::move(emission));
        return;
    }
    emitContained(emission);
}

} // namespace ArdoVizedo::Model
