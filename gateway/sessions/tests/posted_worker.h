#pragma once
// The gateway's worker as the live-intercom tests need it: the session's
// posted work waits here until the test's thread runs it, as it waits while
// the worker runs a request.

#include <functional>
#include <mutex>
#include <vector>

#include "gateway/model/intercom_configuration.h"

namespace ArdoVizedo {

class PostedWorker {
public:
    Model::TaskPoster Poster() {
        return [this](std::function<void()> task) {
            const std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        };
    }
    void RunPending() {
        std::vector<std::function<void()>> tasks;
        {
            const std::lock_guard lock(mutex_);
            tasks.swap(tasks_);
        }
        for (auto& task : tasks) task();
    }
    std::size_t Waiting() {
        const std::lock_guard lock(mutex_);
        return tasks_.size();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

} // namespace ArdoVizedo
