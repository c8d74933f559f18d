// The desktop program's entry.
#include "desktop/app/program_logging.h"
#include "desktop/app/tavro_desktop_application.h"

#include <QDebug>

#include <iostream>

int main(int argc, char** argv) {
    tavro_desktopclient::Tavro_desktopApplication application(argc, argv);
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
