// The main of the application object's tests: each test makes its own
// application object, so this main makes none.
#include "testing/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const ArdoTesting::RuntimeFolder runtimeFolder;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
