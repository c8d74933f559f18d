#pragma once
// Lock annotations that clang's -Wthread-safety checks at compile time (the
// fuzz build, which is clang's): a member marked ARDO_GUARDED_BY(mutex_) may
// only be touched while mutex_ is held, and a function marked
// ARDO_REQUIRES(mutex_) only be called so. Other compilers see nothing.
//
// std::mutex carries no annotation in libstdc++, so annotated tables use
// Mutex and MutexLock below: the same mutex, which the analysis knows.

#include <mutex>

#if defined(__clang__)
#define ARDO_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define ARDO_THREAD_ANNOTATION(x)
#endif

#define ARDO_CAPABILITY(name) ARDO_THREAD_ANNOTATION(capability(name))
#define ARDO_SCOPED_CAPABILITY ARDO_THREAD_ANNOTATION(scoped_lockable)
#define ARDO_GUARDED_BY(mutex) ARDO_THREAD_ANNOTATION(guarded_by(mutex))
#define ARDO_PT_GUARDED_BY(mutex) ARDO_THREAD_ANNOTATION(pt_guarded_by(mutex))
#define ARDO_REQUIRES(...) ARDO_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define ARDO_ACQUIRE(...) ARDO_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define ARDO_RELEASE(...) ARDO_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define ARDO_TRY_ACQUIRE(...) ARDO_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
#define ARDO_EXCLUDES(...) ARDO_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define ARDO_RETURN_CAPABILITY(x) ARDO_THREAD_ANNOTATION(lock_returned(x))
#define ARDO_NO_THREAD_SAFETY_ANALYSIS ARDO_THREAD_ANNOTATION(no_thread_safety_analysis)

namespace ArdoThreads {

// A std::mutex the analysis knows as a capability.
class ARDO_CAPABILITY("mutex") Mutex {
public:
    void lock() ARDO_ACQUIRE() { mutex_.lock(); }
    void unlock() ARDO_RELEASE() { mutex_.unlock(); }
    bool try_lock() ARDO_TRY_ACQUIRE(true) { return mutex_.try_lock(); }

private:
    friend class MutexLock;
    std::mutex mutex_;
};

// Holds a Mutex for its scope, as std::unique_lock does; a condition
// variable waits on Native(). The analysis counts the mutex as held
// throughout, which is what the waiting code sees: the wait gives it back
// before it returns.
class ARDO_SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(Mutex& mutex) ARDO_ACQUIRE(mutex) : lock_(mutex.mutex_) {}
    ~MutexLock() ARDO_RELEASE() {}
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

    std::unique_lock<std::mutex>& Native() { return lock_; }

private:
    std::unique_lock<std::mutex> lock_;
};

} // namespace ArdoThreads
