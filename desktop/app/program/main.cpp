// The desktop program's entry.
#include "desktop/app/platform/event_dispatcher.h"
#include "desktop/app/platform/termination_signal_notifier.h"
#include "desktop/app/program_command_line.h"
#include "desktop/app/program_logging.h"
#include "desktop/app/tavro_desktop_application.h"
#include "desktop/services/profile_folder.h"

#include <QDebug>

#include <iostream>
#include <optional>

#include <sys/stat.h>

int main(int argc, char** argv) {
    if (const std::optional<int> answered = tavro_desktopclient::answerCommandLine(argc, argv)) return *answered;
    // The settings, logs and layouts are the user's alone, as the gateway's
    // files are; folders made before this rule are closed too.
    ::umask(S_IRWXG | S_IRWXO);
    tavro_desktopclient::platform::ProfileFolder::fromEnvironment().makeOwnFoldersPrivate();
    // Before the application object starts any thread.
    tavro_desktopclient::platform::blockTerminationSignals();
    tavro_desktopclient::platform::useQtEventDispatcher();
    tavro_desktopclient::Tavro_desktopApplication application(argc, argv);
    // A signal ends the loop at once: the about-to-quit path saves the
    // settings and stops the client. exit() rather than quit(), which would
    // first ask the window, and its close check can refuse.
    const tavro_desktopclient::platform::TerminationSignalNotifier terminationSignals([](int signal) {
        qInfo() << "[LAUNCHER] "
                << "Termination signal" << signal << "received, stopping...";
        QCoreApplication::exit(0);
    });
    qInfo() << "[LAUNCHER] "
            << "Start Client...";
    const int result = application.exec();
    qInfo() << "[LAUNCHER] "
            << "Client stopped...";
    tavro_desktopclient::ProgramLogging::stop();
    std::cout << "[LAUNCHER] "
              << "Logger stopped..." << std::endl;
    return result;
}
