#pragma once
// The one QCoreApplication of the app benchmarks' process.
#include <QCoreApplication>

namespace app_bench {

inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "app_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) static QCoreApplication application(argc, argv);
}

} // namespace app_bench
