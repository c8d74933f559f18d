#include "gateway/comm/tests/network_namespace.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace CommTest {
namespace {

bool runQuietly(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string uniqueName(const std::string& role) {
    static std::atomic<int> next{0};
    return "ardo-" + std::to_string(::getpid()) + "-" + std::to_string(next++) + "-" + role;
}

} // namespace

NetworkNamespace::NetworkNamespace(const std::string& role) : name_(uniqueName(role)) {
    ok_ = ::geteuid() == 0 && runQuietly("ip netns add " + name_) && ip("link set lo up");
}

NetworkNamespace::~NetworkNamespace() {
    if (ok_) {
        runQuietly("ip netns del " + name_);
    }
}

bool NetworkNamespace::ip(const std::string& arguments) const { return runQuietly("ip -n " + name_ + " " + arguments); }

struct NamespaceThread::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> work;
    bool started = false;
    bool quit = false;
    std::thread thread;
};

NamespaceThread::NamespaceThread(const NetworkNamespace& ns) : state_(std::make_unique<State>()) {
    const std::string path = "/var/run/netns/" + ns.name();
    state_->thread = std::thread([this, path, ok = ns.ok()] {
        bool entered = false;
        if (ok) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            entered = fd >= 0 && ::setns(fd, CLONE_NEWNET) == 0;
            if (fd >= 0) {
                ::close(fd);
            }
        }
        std::unique_lock lock(state_->mutex);
        entered_ = entered;
        state_->started = true;
        state_->changed.notify_all();
        while (true) {
            state_->changed.wait(lock, [this] { return state_->quit || !state_->work.empty(); });
            if (state_->work.empty()) {
                return;
            }
            auto job = std::move(state_->work.front());
            state_->work.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    });
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [this] { return state_->started; });
}

NamespaceThread::~NamespaceThread() {
    {
        std::lock_guard lock(state_->mutex);
        state_->quit = true;
    }
    state_->changed.notify_all();
    state_->thread.join();
}

void NamespaceThread::run(std::function<void()> work) {
    std::packaged_task<void()> task(std::move(work));
    auto done = task.get_future();
    {
        std::lock_guard lock(state_->mutex);
        state_->work.emplace_back([&task] { task(); });
    }
    state_->changed.notify_all();
    done.get(); // rethrows what the work threw
}

} // namespace CommTest
