#pragma once
// The one Qt application the handler benchmarks need for their entities' signals.

#include <QCoreApplication>

namespace tavro_desktopclient::bench {

inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "handlers_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) static QCoreApplication application(argc, argv);
}

} // namespace tavro_desktopclient::bench
