// The main of every Qt test executable: one QGuiApplication per process, on
// the offscreen platform unless the caller chose another, with a private
// runtime folder so tests never depend on the user's session.
#include "testing/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const ArdoTesting::RuntimeFolder runtimeFolder;
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
