#pragma once
// A factor for the gateway's protocol time-outs and periods, read once from
// the environment variable ARDO_TEST_TIME_SCALE, so that end-to-end tests of
// the built program see a frame lost in well under a second. Unset, or
// anything but a number above 0 and at most 1: 1, and nothing changes.
// Thread-safe.

#include <chrono>
#include <optional>

namespace ArdoVizedo {

double TestTimeScale();
// The same for the waits of a live intercom's model for the frame's data (a
// port's 15 s, a keypanel's 30 s), from ARDO_TEST_DATA_WAIT_SCALE: apart from
// the protocol's, so a test can see a read run out of time without losing
// its frame.
double TestDataWaitScale();

// The factor of a variable's text (none: not set); exposed for tests.
double TimeScaleFrom(const char* text);

template <class Duration>
Duration ScaledForTests(Duration duration) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double, typename Duration::period>(
        static_cast<double>(duration.count()) * TestTimeScale()));
}

} // namespace ArdoVizedo
