#pragma once
// Whose lines a thread writes, for a log that folds the lines peers cause:
// a thread that works for one peer (the threads of the intercom session a
// desktop chose) writes that peer's lines. A thread takes the owner of the
// thread that starts it: take Current() where the thread is made, and hold
// an Adopted for the thread's life. Header only: the communication layer
// starts the threads, the gateway's log chain asks the owner.
//
// Threads: each thread has its own current owner; an owner must be safe to
// call from any thread.

#include <memory>
#include <string>
#include <utility>

namespace ArdoThreads {

class LogOwner {
public:
    virtual ~LogOwner() = default;
    // Whether `line` (of Poco's `priority`) was taken, folded instead of written.
    virtual bool Take(int priority, const std::string& line) = 0;

    // This thread's owner, or none.
    static const std::shared_ptr<LogOwner>& Current() { return current_; }

    // `owner` is this thread's while it lives (none: this thread has none).
    class Adopted {
    public:
        explicit Adopted(std::shared_ptr<LogOwner> owner) : outer_(std::exchange(current_, std::move(owner))) {}
        ~Adopted() { current_ = std::move(outer_); }
        Adopted(const Adopted&) = delete;
        Adopted& operator=(const Adopted&) = delete;

    private:
        std::shared_ptr<LogOwner> outer_;
    };

private:
    static inline thread_local std::shared_ptr<LogOwner> current_;
};

} // namespace ArdoThreads
