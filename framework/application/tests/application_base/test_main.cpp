// The main of the application base's tests: unlike the shared test main it
// makes no application object, since every test makes its own.
#include "testing/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const ArdoTesting::RuntimeFolder runtimeFolder;
    testing::InitGoogleTest(&argc, argv);
    // Qt runs threads of its own: a death test re-runs the program instead of forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
