/*
 * Raises three termination signals in turn and checks that each reaches the notifier's callback
 * through the event loop.
 */
#include "desktop/app/platform/termination_signal_notifier.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace tavro_desktopclient::platform {
namespace {

// Keeps the test thread's signal mask as it was.
class SavedSignalMask {
public:
    // With a null new set the call changes nothing and only reads the current mask.
    SavedSignalMask() { pthread_sigmask(SIG_SETMASK, nullptr, &saved_); }
    ~SavedSignalMask() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

private:
    sigset_t saved_{};
};

TEST(TerminationSignalNotifier, EachSignalReachesTheMainLoopInTurn) {
    const SavedSignalMask mask;
    // Must come before raise(): an unblocked SIGTERM would end the test process by default.
    blockTerminationSignals();
    std::vector<int> received;
    const TerminationSignalNotifier notifier([&](int signal) { received.push_back(signal); });
    ASSERT_TRUE(notifier.isListening());
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        raise(signal);
        QElapsedTimer waited;
        waited.start();
        // A signal that does not arrive ends the wait after five seconds, and the final comparison
        // fails instead of the test hanging.
        const std::size_t before = received.size();
        while (received.size() == before && waited.elapsed() < 5000) QCoreApplication::processEvents();
    }
    EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT, SIGHUP}));
}

} // namespace
} // namespace tavro_desktopclient::platform
