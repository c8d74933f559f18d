#pragma once
// --help, --version and a faulty command line are answered before the
// program makes anything (its application object, log, settings folder or
// window), so asking works without a display and leaves no trace. Qt's own
// options (-platform, -style, ...) pass on to the application object.
//
// Threads: the main thread, first thing in main.

#include <optional>

namespace tavro_desktopclient {

// The exit status when the line was answered (0 for help and version, 64 for
// a usage error); none when the program is to start.
std::optional<int> answerCommandLine(int argc, char** argv);

} // namespace tavro_desktopclient
