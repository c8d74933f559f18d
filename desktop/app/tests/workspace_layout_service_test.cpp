// The workspace layout service over a temporary profile and a scene with
// the main window's docks.
#include "desktop/services/workspace_layout_service.h"
#include "desktop/services/workspace_names.h"

#include "desktop/docking/dock_layout_saver.h"
#include "desktop/docking/dock_registry.h"
#include "desktop/docking/dock_widget.h"
#include "desktop/docking/docking_config.h"
#include "desktop/docking/docking_frontend.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <sys/stat.h>

namespace tavro_desktopclient {
namespace {

using ardo::docking::DockRegistry;
using ardo::docking::DockWidget;
using Action = WorkspaceLayoutService::WorkspaceSettingsChangedAction;

// Gives each test a service over its own temporary profile, a QML engine and a loaded scene whose
// docks are found by name in the registry. The registry and the docking configuration are shared
// by the whole process, so TearDown destroys the scene and clears the factory function before the
// next test starts.
class WorkspaceServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        service_ = std::make_unique<WorkspaceLayoutService>(platform::ProfileFolder(profile_.path()));
        QObject::connect(service_.get(), &WorkspaceLayoutService::workspaceSettingsChanged,
                         [this](const Action& action) { emitted_.push_back(action); });
        engine_ = std::make_unique<QQmlEngine>();
        ardo::docking::DockingFrontend::setQmlEngine(engine_.get());
        // ARDO_SOURCE_DIR must name the root of the source tree; without it the scene is not found
        // and the assertion below prints the component's errors.
        QQmlComponent component(engine_.get(), QUrl::fromLocalFile(QString(std::getenv("ARDO_SOURCE_DIR")) +
                                                                   "/desktop/app/tests/workspace_scene.qml"));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(window_) << component.errorString().toStdString();
    }

    // The window goes before the engine that runs its QML, and pending deletions are flushed after
    // both. The factory function is a JavaScript value, so it must not stay in the shared
    // configuration for the next test once its engine is gone.
    void TearDown() override {
        window_.reset();
        engine_.reset();
        settle();
        ardo::docking::DockingConfig::instance().setDockWidgetFactoryFunc(QJSValue());
    }

    // Runs the loop until the last restore has ended and deletions are done.
    static void settle() {
        for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
        // processEvents() does not deliver deferred deletions when no event loop is running, so
        // they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static DockWidget* dock(const QString& name) { return DockRegistry::instance().dockByName(name); }

    QString workspaces() const { return profile_.path() + "/ardo/workspaces/"; }
    // The file is closed, and so flushed, by its destructor, so its content is complete when the
    // helper returns. A failed assertion leaves only the helper, not the test.
    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(workspaces() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir profile_;
    std::unique_ptr<WorkspaceLayoutService> service_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::vector<Action> emitted_;
};

// No call is needed here: SetUp alone must have put these values in place.
TEST_F(WorkspaceServiceTest, SetsUpTheDockingLayerWithTheProgramsViews) {
    using ardo::docking::DockingConfig;
    const DockingConfig& config = DockingConfig::instance();
    EXPECT_TRUE(config.flags().testFlag(DockingConfig::Flag::TitleBarIsFocusable));
    EXPECT_EQ(config.internalFlags(), DockingConfig::InternalFlag::FloatingWindowsAreTopLevel);
    const ardo::docking::DockViewFactory& views = config.viewFactory();
    EXPECT_EQ(views.titleBarFilename(), QUrl("qrc:/qml/CustomTitleBar.qml"));
    EXPECT_EQ(views.tabbarFilename(), QUrl("qrc:/qml/CustomTabBar.qml"));
    EXPECT_EQ(views.groupFilename(), QUrl("qrc:/qml/CustomGroup.qml"));
    EXPECT_EQ(views.floatingWindowFilename(), QUrl("qrc:/qml/CustomFloatingWindow.qml"));
    EXPECT_EQ(views.separatorFilename(), QUrl("qrc:/qml/CustomSeparator.qml"));
    for (const QUrl& view : {views.titleBarFilename(), views.tabbarFilename(), views.groupFilename(),
                             views.floatingWindowFilename(), views.separatorFilename()}) {
        EXPECT_TRUE(QFile::exists(":" + view.path())) << view.toString().toStdString();
    }
}

TEST_F(WorkspaceServiceTest, NamesThatWouldLeaveTheFolderAreRefusedEverywhere) {
    EXPECT_EQ(service_->workspacesPath(), workspaces());
    EXPECT_TRUE(QFileInfo(workspaces()).isDir()); // made with its parents
    EXPECT_EQ(service_->layoutFile("Studio A"), workspaces() + "Studio A.json");

    // Covers blank names, including a no-break space, dot names, both kinds of slash, control
    // characters and a name one character too long. The last has the preset prefix, but that alone
    // does not make it a preset.
    const QString refused[] = {"",
                               " ",
                               QString("  ") + QChar(0x00a0),
                               ".",
                               "..",
                               "../x",
                               "/etc/x",
                               "a\\b",
                               "a/b",
                               QString("a") + QChar(0x07) + "b",
                               "tab\tname",
                               QString(workspace_names::maxLength + 1, 'x'),
                               "factory presets\\factoryPreset5"};
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(workspace_names::isValid(name));
        EXPECT_TRUE(service_->layoutFile(name).isEmpty());
        EXPECT_FALSE(service_->saveLayout(name));
        EXPECT_FALSE(service_->loadLayout(name));
        EXPECT_FALSE(service_->deleteLayout(name));
        EXPECT_FALSE(service_->restoreStartupLayout(name));
    }
    // "../x" joined to the folder would have become ardo/x.json, one level above the workspaces.
    EXPECT_FALSE(QFileInfo::exists(profile_.path() + "/ardo/x.json"));
    EXPECT_TRUE(QDir(workspaces()).isEmpty());
    // The longest permitted name; one more character is refused above. Outer spaces are allowed as
    // long as something else is there.
    EXPECT_TRUE(WorkspaceNameCheck().isValid(QString(workspace_names::maxLength, 'x')));
    EXPECT_TRUE(WorkspaceNameCheck().isValid(" Studio A "));
}

TEST_F(WorkspaceServiceTest, PresetsComeFromTheProgramUnderBothSpellings) {
    for (const QString& prefix : {QString("factory presets\\"), QString("factory presets/")}) {
        EXPECT_EQ(service_->layoutFile(prefix + "factoryPreset2"), ":/qml/workspaces/factoryPreset2.json");
        EXPECT_FALSE(service_->saveLayout(prefix + "factoryPreset2")); // read-only
        EXPECT_FALSE(service_->deleteLayout(prefix + "factoryPreset2"));
    }
    for (int k = 1; k <= 4; ++k) {
        QFile preset(QString(":/qml/workspaces/factoryPreset%1.json").arg(k));
        ASSERT_TRUE(preset.open(QIODevice::ReadOnly)) << k;
        EXPECT_TRUE(ardo::docking::readLayoutDocument(preset.readAll()).document) << k;
    }
    // A preset is loaded like a saved layout. Intercom Manager ends up closed but stays in the
    // registry, so it can still be asked for its state.
    ASSERT_TRUE(service_->loadLayout("factory presets\\factoryPreset2"));
    ASSERT_NE(dock("Keypanel Editor 101"), nullptr);
    EXPECT_TRUE(dock("Keypanel Editor 101")->isDocked());
    EXPECT_FALSE(dock("Intercom Manager")->isOpen());
    EXPECT_TRUE(dock("Properties")->isDocked());
}

TEST_F(WorkspaceServiceTest, ListsOnlyLayoutFilesByTheirNames) {
    service_->updateWorkspaceFiles();
    ASSERT_EQ(emitted_.size(), 1u);
    EXPECT_TRUE(emitted_[0].workspaceFiles.isEmpty());

    // Only "Studio A" and "a.b" are to be listed. The autoSavedLayout file is left out by its
    // name, a name with a control character could not be loaded, and files in subfolders do not
    // count; "a.b.json" loses only its last extension.
    writeFile("autoSavedLayout.json", "{}");
    writeFile("Studio A.json", "{}");
    writeFile("notes.txt", "{}");
    writeFile("a.b.json", "{}");
    writeFile("Upper.JSON", "{}"); // its name would look for Upper.json
    writeFile(QString("bell") + QChar(0x07) + ".json", "{}");
    ASSERT_TRUE(QDir(workspaces()).mkdir("factory presets"));
    writeFile("factory presets/factoryPreset1.json", "{}");

    const qint64 before = QDateTime::currentMSecsSinceEpoch() - 60'000;
    // A new service starts without the connection made in SetUp, so this test connects its own
    // list.
    service_ = std::make_unique<WorkspaceLayoutService>(platform::ProfileFolder(profile_.path()));
    std::vector<Action> listed;
    QObject::connect(service_.get(), &WorkspaceLayoutService::workspaceSettingsChanged,
                     [&](const Action& action) { listed.push_back(action); });
    service_->updateWorkspaceFiles();
    ASSERT_EQ(listed.size(), 1u);
    QStringList names;
    for (const auto& entry : listed[0].workspaceFiles) {
        names.append(entry.fileName);
        // The field is compared with milliseconds since the epoch, so it holds a moment, not a
        // duration. The minute taken off above allows for coarse file times.
        EXPECT_GT(qint64(entry.timeSinceLastOpened), before);
    }
    names.sort();
    EXPECT_EQ(names, QStringList({"Studio A", "a.b"}));
    // A second listing replaces the first.
    service_->updateWorkspaceFiles();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].workspaceFiles.size(), 2);
    WorkspaceLayoutService::registerActionTypes();
    EXPECT_TRUE(QMetaType::fromName("WorkspaceLayoutService::WorkspaceSettingsChangedAction").isValid());
}

TEST_F(WorkspaceServiceTest, SavesOverwritesAndLoadsMarkingTheFileOpened) {
    ASSERT_TRUE(service_->saveLayout("Studio A"));
    const QString path = workspaces() + "Studio A.json";
    // The lambda returns an empty array when the file does not open, so the one assertion after it
    // covers both a missing and an empty file.
    const QByteArray first = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(first.isEmpty());

    dock("Properties")->close();
    ASSERT_TRUE(service_->saveLayout("Studio A"));
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_NE(again.readAll(), first);
    again.close();

    // Back to the first arrangement: the keypanel editor is made anew.
    writeFile("Studio A.json", first);
    // The access time is set 30 days back, so the later check for more than 29 days after it
    // passes only if the load renewed it.
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addDays(-30);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileAccessTime));
    }
    // A QPointer turns null when the dock is deleted, so the comparison below holds whether the
    // old editor is already gone or still awaits deletion.
    QPointer<DockWidget> oldEditor = dock("Keypanel Editor 100");
    ASSERT_TRUE(service_->loadLayout("Studio A"));
    EXPECT_TRUE(dock("Properties")->isDocked());
    ASSERT_NE(dock("Keypanel Editor 100"), nullptr);
    EXPECT_NE(dock("Keypanel Editor 100"), oldEditor.data());
    EXPECT_TRUE(dock("Keypanel Editor 100")->isDocked());
    EXPECT_GT(QFileInfo(path).fileTime(QFileDevice::FileAccessTime), longAgo.addDays(29));
    // loadLayout() returns before the restore has ended; the rest runs from the event loop, which
    // settle() turns.
    EXPECT_TRUE(WorkspaceLayoutService::restoreInProgress());
    settle();
    EXPECT_FALSE(WorkspaceLayoutService::restoreInProgress());

    EXPECT_TRUE(service_->deleteLayout("Studio A"));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(service_->deleteLayout("Studio A"));
}

TEST_F(WorkspaceServiceTest, FailedLoadsLeaveEverythingAsItWas) {
    ASSERT_TRUE(service_->saveLayout("Good"));
    QFile good(workspaces() + "Good.json");
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = good.readAll();
    QByteArray otherArea = goodBytes;
    otherArea.replace("MainLayout-1", "MainLayout-2");
    writeFile("Other area.json", otherArea);
    writeFile("Broken.json", "{ not json");
    // Passes the check, but the factory cannot make the dock it lists.
    QJsonObject stranger = QJsonDocument::fromJson(goodBytes).object();
    QJsonArray listed = stranger.value("dockWidgets").toArray();
    listed.append(QJsonObject{{"uniqueName", "Stranger"}, {"open", true}});
    stranger.insert("dockWidgets", listed);
    writeFile("Stranger.json", QJsonDocument(stranger).toJson());
    // A FIFO would hold the read (and the start, as the startup layout) until a writer came.
    ASSERT_EQ(::mkfifo(QFile::encodeName(workspaces() + "Piped.json").constData(), 0600), 0);

    // Taken before the failing loads, so that each one can be checked to leave the layout the same
    // to the byte.
    const QByteArray before = ardo::docking::DockLayoutSaver().serializeLayout();
    QPointer<DockWidget> editor = dock("Keypanel Editor 100");
    for (const QString name : {"Broken", "Missing", "Other area", "Stranger", "Piped"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(service_->loadLayout(name));
        EXPECT_FALSE(service_->restoreStartupLayout(name));
        // Lets a wrongly started restore or deletion take effect before the checks.
        settle();
        // Still set means that the same editor object survived, not that a new one took its name.
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->isDocked());
        EXPECT_EQ(ardo::docking::DockLayoutSaver().serializeLayout(), before);
    }
    EXPECT_FALSE(service_->restoreStartupLayout(""));
}

} // namespace
} // namespace tavro_desktopclient
