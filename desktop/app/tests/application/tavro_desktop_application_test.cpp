/*
 * Runs the program's real application object once, from its ready hook to its quit, against a
 * profile folder written by the test. The subclass lets the base hook make the services, then
 * registers its own handlers and dispatches an action whose handler loads the settings; the load
 * in turn dispatches the settings change to the two recorders. They write to one list, whose order
 * shows how the calls nest. The profile has to be in place and USERPROFILE set before the
 * application is built, and the log file is read after logging has stopped.
 */
#include "desktop/app/application_settings_service.h"
#include "desktop/app/program_logging.h"
#include "desktop/app/tavro_desktop_application.h"
#include "desktop/app/tests/qt_printers.h"

#include "framework/application/action_dispatcher.h"
#include "framework/application/action_handler.h"
#include "testing/support/temporary_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tavro_desktopclient {
namespace {

using SettingsChanged = ApplicationSettingsService::ApplicationSettingsChangedAction;

struct InitialiseAction {};

class LoadingHandler : public dravikclient::ActionHandler<InitialiseAction> {
public:
    LoadingHandler(ApplicationSettingsService& settings, QStringList& log) : settings_(settings), log_(log) {}
    void process(const InitialiseAction&) const override {
        log_.append("initialise begins");
        settings_.load();
        // Both messages come after load(), which brings the level "error" from the file, so the
        // first is expected to be left out of the log and the second to be kept.
        qWarning("a warning below the level");
        qCritical("an error at the level");
        log_.append("initialise ends");
    }

private:
    ApplicationSettingsService& settings_;
    QStringList& log_;
};

class RecordingHandler : public dravikclient::ActionHandler<SettingsChanged> {
public:
    RecordingHandler(QString name, QStringList& log) : name_(std::move(name)), log_(log) {}
    void process(const SettingsChanged& action) const override {
        log_.append(name_ + " " + action.vizedoConnectionString);
    }

private:
    QString name_;
    QStringList& log_;
};

// The program's application with a ready hook that goes on where the
// program's stops: it registers recording handlers, dispatches an initialise
// action whose handler loads the settings, and quits.
class ProgramUnderTest : public Tavro_desktopApplication {
public:
    // QCoreApplication keeps a reference to argc and uses argv later on, and a base class is built
    // before the members of its derived class. Hence both are static members.
    ProgramUnderTest() : Tavro_desktopApplication(argc_, argv_) {
        setFlags(dravikclient::GuiApplicationFlags::NoMoxClient);
    }

    QStringList log;
    bool servicesExisted = false;

protected:
    void doReady() override {
        Tavro_desktopApplication::doReady();
        servicesExisted = applicationSettingsService() && userDataService() && translationService();
        // Without the services the event loop is not asked to quit here; the flag tells the test
        // which of the two happened.
        if (!servicesExisted) return;
        registerActionHandler(QSharedPointer<LoadingHandler>::create(*applicationSettingsService(), log));
        registerActionHandler(QSharedPointer<RecordingHandler>::create("application", log));
        registerActionHandler(QSharedPointer<RecordingHandler>::create("finder", log));
        actionDispatcher()->dispatch(InitialiseAction{});
        // A zero timer fires once the event loop is reached again, after the dispatch has run to
        // its end.
        QTimer::singleShot(0, this, &QCoreApplication::quit);
    }

private:
    static inline int argc_ = 1;
    static inline char program_[] = "desktop_app_program_tests";
    static inline char* argv_[] = {program_, nullptr};
};

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(TavroDesktopApplication, ReadyHookWiresTheServicesAndLogsToTheProfile) {
    ArdoTesting::TemporaryFolder profile;
    setenv("USERPROFILE", profile.Path().c_str(), 1);
    const platform::ProfileFolder places = platform::ProfileFolder::fromEnvironment();
    QDir().mkpath(places.ardoFolder());
    {
        QFile settings(places.settingsFile());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        // The file says port 8080, while the handlers are expected to get 7882: the endpoint's
        // port is replaced on loading.
        settings.write(R"({"vizedoConnectionString": "10.0.0.9:8080", "logLevel": "error"})");
    }

    int result = -1;
    QStringList log;
    bool servicesExisted = false;
    {
        // The inner block destroys the application before the results are checked, so what the
        // test needs is copied out first.
        ProgramUnderTest program;
        EXPECT_EQ(Tavro_desktopApplication::logFilePath(), places.logFile());
        EXPECT_STREQ(program.Tavro_desktopApplication::metaObject()->className(),
                     "tavro_desktopclient::Tavro_desktopApplication");
        EXPECT_TRUE(program.inherits("dravikclient::GuiApplication"));
        result = program.exec();
        ProgramLogging::stop();
        log = program.log;
        servicesExisted = program.servicesExisted;
    }
    unsetenv("USERPROFILE");

    EXPECT_EQ(result, 0);
    ASSERT_TRUE(servicesExisted);
    // The recorders' lines stand between "begins" and "ends": the change is dispatched from inside
    // load(), not queued until the handler has returned.
    EXPECT_EQ(log, (QStringList{"initialise begins", "application 10.0.0.9:7882", "finder 10.0.0.9:7882",
                                "initialise ends"}));
    EXPECT_TRUE(QFileInfo(places.intercomFilesFolder()).isDir());
    const QByteArray logText = fileBytes(places.logFile());
    EXPECT_TRUE(logText.contains("] Initializing client...")) << logText.toStdString();
    EXPECT_TRUE(logText.contains("] an error at the level"));
    EXPECT_FALSE(logText.contains("a warning below the level"));
}

} // namespace
} // namespace tavro_desktopclient
