#pragma once
// Thread rules that debug builds check at run time: a function that only one
// thread may run (the gateway's worker, the desktop's GUI thread) asserts at
// its entry that it runs there. Compiled out with NDEBUG, as assert is: the
// release build pays nothing, the sanitizer builds (Debug) run every check.

#include <cassert>
#include <thread>

// `onThread` is evaluated in debug builds only; `thread` names the thread
// in the failure's text.
#define ARDO_ASSERT_THREAD(onThread, thread) assert((onThread) && "called off the " thread " thread")

namespace ArdoThreads {

// The thread that made an object, which alone may use it. Release builds
// keep nothing and accept every thread.
class ThreadAffinity {
public:
    bool IsOwnThread() const {
#ifdef NDEBUG
        return true;
#else
        return owner_ == std::this_thread::get_id();
#endif
    }

private:
#ifndef NDEBUG
    std::thread::id owner_ = std::this_thread::get_id();
#endif
};

} // namespace ArdoThreads
