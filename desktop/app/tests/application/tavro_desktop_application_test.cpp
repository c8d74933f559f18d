#include "desktop/app/program_logging.h"
#include "desktop/app/tavro_desktop_application.h"
#include "desktop/app/tests/qt_printers.h"
#include "desktop/editors/editor_action_objects.h"
#include "desktop/handlers/application_action_objects.h"

#include "framework/application/action_dispatcher.h"
#include "framework/application/action_handler.h"
#include "testing/support/temporary_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace tavro_desktopclient {
namespace {

// What the test saw of the program while it ran.
struct Observed {
    std::map<QString, QString> actionObjectClasses; // context name -> class name
    std::map<QString, int> releases;                // context name -> times destroyed
    QString windowName;
    bool hasWindowProperty = false;
    bool hasHelpPath = false;
    int shutdowns = 0;
    int shutdownsBeforePostExec = -1;
    bool dispatcherAliveAtShutdown = false;
};

constexpr const char* contextNames[] = {"userActions",
                                        "appActions",
                                        "searchOptionActions",
                                        "portEditorActions",
                                        "propertyEditorActions",
                                        "partyLineEditorActions",
                                        "ifbEditorActions",
                                        "ifbSpecialListEditorActions",
                                        "specialListEditorActions",
                                        "assignmentGroupEditorActions",
                                        "nameEditorActions",
                                        "resourceSelectionActions",
                                        "keyBlockSelectionActions",
                                        "intercomConfigurationActions",
                                        "intercomFrameSetupActions",
                                        "portAllocationActions",
                                        "specialAssignmentActions",
                                        "workspaceActions",
                                        "fileIOActions"};

const std::map<QString, QString> expectedClasses = {
    {"userActions", UserActions::staticMetaObject.className()},
    {"appActions", AppActions::staticMetaObject.className()},
    {"searchOptionActions", SearchOptionActions::staticMetaObject.className()},
    {"portEditorActions", PortEditorActions::staticMetaObject.className()},
    {"propertyEditorActions", PropertyEditorActions::staticMetaObject.className()},
    {"partyLineEditorActions", PartyLineEditorActions::staticMetaObject.className()},
    {"ifbEditorActions", IFBEditorActions::staticMetaObject.className()},
    {"ifbSpecialListEditorActions", IFBSpecialListEditorActions::staticMetaObject.className()},
    {"specialListEditorActions", SpecialListEditorActions::staticMetaObject.className()},
    {"assignmentGroupEditorActions", AssignmentGroupEditorActions::staticMetaObject.className()},
    {"nameEditorActions", NameEditorActions::staticMetaObject.className()},
    {"resourceSelectionActions", ResourceSelectionActions::staticMetaObject.className()},
    {"keyBlockSelectionActions", KeyBlockSelectionActions::staticMetaObject.className()},
    {"intercomConfigurationActions", IntercomConfigurationActions::staticMetaObject.className()},
    {"intercomFrameSetupActions", IntercomFrameSetupActions::staticMetaObject.className()},
    {"portAllocationActions", PortAllocationActions::staticMetaObject.className()},
    {"specialAssignmentActions", SpecialAssignmentActions::staticMetaObject.className()},
    {"workspaceActions", WorkspaceActions::staticMetaObject.className()},
    {"fileIOActions", FileIOActions::staticMetaObject.className()},
};

class ShutdownCounter : public dravikclient::ActionHandler<Application_Hook_ShutdownAction> {
public:
    ShutdownCounter(Observed& seen, const dravikclient::GuiApplication& program) : seen_(seen), program_(program) {}
    void process(const Application_Hook_ShutdownAction&) const override {
        ++seen_.shutdowns;
        seen_.dispatcherAliveAtShutdown = program_.actionDispatcher() != nullptr;
    }

private:
    Observed& seen_;
    const dravikclient::GuiApplication& program_;
};

// The program as it starts, quitting as soon as its event loop runs.
class ProgramUnderTest : public Tavro_desktopApplication {
public:
    ProgramUnderTest(Observed& seen, QFlags<dravikclient::GuiApplicationFlags::Option> flags)
        : Tavro_desktopApplication(argc_, argv_), seen_(seen) {
        setFlags(flags | dravikclient::GuiApplicationFlags::NoMoxClient);
    }

    int postExec(int exitCode) override {
        seen_.shutdownsBeforePostExec = seen_.shutdowns;
        return Tavro_desktopApplication::postExec(exitCode);
    }

protected:
    void doReady() override {
        Tavro_desktopApplication::doReady();
        registerActionHandler(QSharedPointer<ShutdownCounter>::create(seen_, *this));
        QQmlContext* context = qmlContext();
        for (const char* name : contextNames) {
            QObject* object = context->contextProperty(QString::fromLatin1(name)).value<QObject*>();
            if (object == nullptr) continue;
            seen_.actionObjectClasses[QString::fromLatin1(name)] =
                QString::fromLatin1(object->metaObject()->className());
            QObject::connect(object, &QObject::destroyed,
                             [&seen = seen_, name] { ++seen.releases[QString::fromLatin1(name)]; });
        }
        const QVariant window = context->contextProperty(QStringLiteral("window"));
        seen_.hasWindowProperty = window.isValid();
        if (QObject* windowObject = window.value<QObject*>()) seen_.windowName = windowObject->objectName();
        seen_.hasHelpPath = context->contextProperty(QStringLiteral("helpPath")).isValid();
        QTimer::singleShot(0, this, &QCoreApplication::quit);
    }

private:
    Observed& seen_;
    static inline int argc_ = 1;
    static inline char program_[] = "desktop_app_program_tests";
    static inline char* argv_[] = {program_, nullptr};
};

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A profile whose settings file holds `settings`, for the length of a test.
class ProgramRun : public testing::Test {
protected:
    void writeSettings(const QByteArray& settings) {
        setenv("USERPROFILE", profile_.Path().c_str(), 1);
        QDir().mkpath(places().ardoFolder());
        QFile file(places().settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(settings);
    }
    void TearDown() override { unsetenv("USERPROFILE"); }

    platform::ProfileFolder places() const { return platform::ProfileFolder::fromEnvironment(); }

    int run(QFlags<dravikclient::GuiApplicationFlags::Option> flags = {}) {
        int result = -1;
        {
            ProgramUnderTest program(seen, flags);
            result = program.exec();
            ProgramLogging::stop();
        }
        return result;
    }

    Observed seen;

private:
    ArdoTesting::TemporaryFolder profile_;
};

TEST_F(ProgramRun, StartsWithTheMainWindowAndActionObjectsAndShutsDownOnceBeforePostExec) {
    writeSettings(R"({"vizedoConnectionString": "127.0.0.1:1055", "logLevel": "info"})");
    EXPECT_EQ(run(), 0);

    EXPECT_TRUE(seen.hasWindowProperty);
    EXPECT_EQ(seen.windowName, "MainWindow");
    EXPECT_TRUE(seen.hasHelpPath);
    EXPECT_EQ(seen.actionObjectClasses, expectedClasses);
    for (const auto& [name, className] : expectedClasses) EXPECT_EQ(seen.releases[name], 1) << name.toStdString();

    EXPECT_EQ(seen.shutdownsBeforePostExec, 1);
    EXPECT_EQ(seen.shutdowns, 1);
    EXPECT_TRUE(seen.dispatcherAliveAtShutdown);
    // The shutdown saved the settings; the initialise action had read them.
    EXPECT_TRUE(fileBytes(places().settingsFile()).contains("127.0.0.1:1055"));
    const QByteArray log = fileBytes(places().logFile());
    EXPECT_TRUE(log.contains("] Application Version:  1.3.0")) << log.toStdString();
}

TEST_F(ProgramRun, WithoutUserInterfaceThereIsNoWindowYetShutdownStillRuns) {
    writeSettings(R"({"vizedoConnectionString": "127.0.0.1:1055"})");
    EXPECT_EQ(run(dravikclient::GuiApplicationFlags::NoUserInterface), 0);

    EXPECT_FALSE(seen.hasWindowProperty);
    EXPECT_FALSE(seen.hasHelpPath);
    EXPECT_EQ(seen.actionObjectClasses.size(), expectedClasses.size());
    EXPECT_EQ(seen.shutdownsBeforePostExec, 1);
    EXPECT_EQ(seen.shutdowns, 1);
}

struct StartupLayoutCase {
    const char* name;
    bool refused;
};

class StartupLayout : public ProgramRun, public testing::WithParamInterface<StartupLayoutCase> {};

TEST_P(StartupLayout, RestoresNothingForEmptyMissingOrRefusedNames) {
    const StartupLayoutCase& layout = GetParam();
    writeSettings(QByteArray(R"({"logLevel": "info", "startupLayout": ")") + layout.name + "\"}");
    // A layout file just outside the workspaces folder, where "../x" leads.
    QFile outside(places().ardoFolder() + "/x.json");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("{}");
    outside.close();
    const QDateTime untouched = QFileInfo(outside).lastModified();

    EXPECT_EQ(run(), 0);

    const QByteArray log = fileBytes(places().logFile());
    EXPECT_EQ(log.contains("Start-up layout name refused"), layout.refused) << log.toStdString();
    EXPECT_FALSE(log.contains("Loaded")) << log.toStdString();
    EXPECT_EQ(QFileInfo(outside).lastModified(), untouched);
    EXPECT_EQ(fileBytes(outside.fileName()), "{}");
}

INSTANTIATE_TEST_SUITE_P(Names, StartupLayout,
                         testing::Values(StartupLayoutCase{"", false}, StartupLayoutCase{"missing", false},
                                         StartupLayoutCase{"../x", true}));

TEST(HelpFolder, LinuxFollowsTheWindowsBranchMacOsLooksOneFolderUp) {
    EXPECT_EQ(Tavro_desktopApplication::helpFolder("/opt/ardo/bin", "debian"),
              QUrl::fromLocalFile("/opt/ardo/bin/help/en-US/"));
    EXPECT_EQ(Tavro_desktopApplication::helpFolder("C:/P", "windows"), QUrl::fromLocalFile("C:/P/help/en-US/"));
    EXPECT_EQ(Tavro_desktopApplication::helpFolder("/A/Contents/MacOS", "macos"),
              QUrl::fromLocalFile("/A/Contents/Resources/help/en-US/"));
}

} // namespace
} // namespace tavro_desktopclient
