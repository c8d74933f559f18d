#pragma once
// The program's logging through the framework's logging library: set up once
// at start, Qt's messages routed into it, shut down at the end of the entry.

#include "desktop/services/profile_folder.h"

#include "framework/log/logger.h"

#include <QtGlobal>

namespace tavro_desktopclient {

class ProgramLogging {
public:
    // The library's configuration: its defaults, the profile's log file and a
    // rotation size of 1024000 bytes.
    static dravikcommon::LoggerConfig loggerConfig(const QString& logFilePath);

    // Starts the library and installs the Qt message handler.
    static void start(const QString& logFilePath);
    // Removes the handler (Qt's default output is back), then stops the
    // library; lines still logged by other threads meanwhile are dropped.
    static void stop();

    // Hands a settings level number to the library.
    static void applyLevel(qint32 level);
};

} // namespace tavro_desktopclient
