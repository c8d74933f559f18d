// The workspace actions over the real layout service, a temporary profile
// and a scene with the main window's docks.

#include "desktop/docking/docking_config.h"
#include "desktop/docking/docking_frontend.h"
#include "desktop/handlers/application_action_objects.h"
#include "desktop/handlers/singletons.h"
#include "desktop/handlers/workspace_action_handler.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/visual_state_model.h"
#include "desktop/models/workspace_file.h"
#include "desktop/models/workspace_settings.h"
#include "desktop/services/workspace_layout_service.h"
#include "desktop/services/workspace_names.h"
#include "framework/application/action_dispatcher.h"
#include "framework/model/entity_context.h"
#include "testing/qt-test-main/log_capture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace tavro_desktopclient {
namespace {

using testing::LogCapture;

// Drives the workspace actions end to end: an action goes through the dispatcher to the handler,
// which works on the real layout service, and the tests then look at the three places a result
// shows, namely the entity context, the files under the temporary profile and the log. SetUp
// builds a fresh context, engine and scene for each test, and TearDown takes the scene apart
// before the engine, because the docking code keeps process-wide state that would otherwise carry
// over from one test to the next.
class WorkspaceActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        context_.createAndAttachWithAlias<WorkspaceSettings>(SingletonAlias<WorkspaceSettings>::name());
        context_.createAndAttachWithAlias<ApplicationSettings>(SingletonAlias<ApplicationSettings>::name());
        context_.createAndAttachWithAlias<VisualStateModel>(SingletonAlias<VisualStateModel>::name());
        service_ = std::make_unique<WorkspaceLayoutService>(platform::ProfileFolder(profile_.path()));
        engine_ = std::make_unique<QQmlEngine>();
        // Has to come before the scene is created, so that the docks in it find the engine.
        ardo::docking::DockingFrontend::setQmlEngine(engine_.get());
        // With ARDO_SOURCE_DIR unset the path starts at "/desktop", the component does not load
        // and create() returns null, which the assert below reports with the component's own error
        // text.
        QQmlComponent component(engine_.get(), QUrl::fromLocalFile(QString(std::getenv("ARDO_SOURCE_DIR")) +
                                                                   "/desktop/app/tests/workspace_scene.qml"));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        // A fatal failure here skips the test body but not TearDown, which therefore relies on
        // nothing that is set up after this line.
        ASSERT_TRUE(window_) << component.errorString().toStdString();
        HandlerDependencies dependencies;
        dependencies.entityContext = &context_;
        dependencies.workspaceLayoutService = service_.get();
        handler_ = std::make_unique<WorkspaceActionHandler>(dependencies);
        dispatcher_.registerActionHandler(handler_.get());
    }
    void TearDown() override {
        window_.reset();
        engine_.reset();
        for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
        // processEvents alone does not deliver deferred deletes posted outside a running event
        // loop, so they are sent explicitly; objects given to deleteLater would otherwise live on
        // into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The config instance outlives the test, while a factory function set during it belongs to
        // the engine just deleted. An empty value drops that reference.
        ardo::docking::DockingConfig::instance().setDockWidgetFactoryFunc(QJSValue());
    }

    WorkspaceSettings* settings() const { return singleton<WorkspaceSettings>(&context_); }
    // Null when no entry has the name, which the tests use to check that an entry is gone.
    WorkspaceFile* entry(const QString& name) const {
        return context_.find<WorkspaceFile>([&name](WorkspaceFile* f) { return f->fileName() == name; });
    }
    int entries() const { return settings()->workspaceFiles()->getSourceList().size(); }
    // Spells out the path on its own instead of asking the service, so a change of folder or
    // extension there makes the tests fail.
    QString file(const QString& name) const { return profile_.path() + "/ardo/workspaces/" + name + ".json"; }

    // Members are destroyed in reverse order, so the directory is removed only after the handler
    // and the service working in it are gone.
    QTemporaryDir profile_;
    dravikclient::EntityContext context_;
    dravikclient::ActionDispatcher dispatcher_;
    std::unique_ptr<WorkspaceLayoutService> service_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<WorkspaceActionHandler> handler_;
    WorkspaceActions actions_{&dispatcher_};
};

TEST_F(WorkspaceActionsTest, SavingANewNameAddsOneEntryAndSavingItAgainAddsNone) {
    LogCapture log;
    // Taken before the save, so the comparison below holds even when both fall into the same
    // millisecond.
    const quint64 before = static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
    actions_.saveLayout("Studio A");
    ASSERT_NE(entry("Studio A"), nullptr);
    EXPECT_TRUE(QFile::exists(file("Studio A")));
    EXPECT_GE(entry("Studio A")->timeSinceLastOpened(), before); // 64-bit milliseconds
    EXPECT_EQ(settings()->loadedLayout(), "Studio A");
    EXPECT_TRUE(log.contains("Saved  \"Studio A\"   to directory."));

    // Neither 5 nor "other" could come from a save, so finding both unchanged afterwards shows
    // that saving an existing name touches neither the entry's time nor the loaded name.
    entry("Studio A")->setTimeSinceLastOpened(5);
    settings()->setLoadedLayout("other");
    actions_.saveLayout("Studio A");
    EXPECT_EQ(entries(), 1);
    EXPECT_EQ(entry("Studio A")->timeSinceLastOpened(), 5u);
    EXPECT_EQ(settings()->loadedLayout(), "other");
}

TEST_F(WorkspaceActionsTest, NamesOutsideTheFolderAreRefusedByEveryAction) {
    // One name that climbs out of the folder, one empty and one a single character over the limit.
    for (const QString& name : {QString("../x"), QString(), QString(workspace_names::maxLength + 1, 'x')}) {
        SCOPED_TRACE(name.toStdString());
        // A new capture for each name, so a message logged for an earlier one cannot satisfy the
        // checks.
        LogCapture log;
        actions_.saveLayout(name);
        EXPECT_TRUE(log.contains("ERROR: Failed to save "));
        actions_.deleteLayout(name);
        EXPECT_TRUE(log.contains("ERROR: Failed to delete "));
        auto* vs = singleton<VisualStateModel>(&context_);
        // The load of the previous round left the flag set; it is cleared so that this round has
        // to set it again.
        vs->setIsWorkspacesErrorDialogVisible(false);
        actions_.loadLayout(name);
        EXPECT_TRUE(vs->isWorkspacesErrorDialogVisible());
        EXPECT_EQ(vs->workspaceNameError(), name);
    }
    EXPECT_EQ(entries(), 0);
    // Where "../x" would have landed: workspaces/../x.json is ardo/x.json.
    EXPECT_FALSE(QFile::exists(profile_.path() + "/ardo/x.json"));
}

TEST_F(WorkspaceActionsTest, LoadingMarksTheEntryAndAMissingFileShowsTheError) {
    actions_.saveLayout("Night");
    entry("Night")->setTimeSinceLastOpened(5);
    settings()->setLoadedLayout(QString());
    actions_.loadLayout("Night");
    EXPECT_EQ(settings()->loadedLayout(), "Night");
    EXPECT_GT(entry("Night")->timeSinceLastOpened(), 5u);

    // A failed load reports the name it was asked for and leaves "Night" as the loaded layout.
    actions_.loadLayout("Never saved");
    EXPECT_EQ(singleton<VisualStateModel>(&context_)->workspaceNameError(), "Never saved");
    EXPECT_EQ(settings()->loadedLayout(), "Night");
}

TEST_F(WorkspaceActionsTest, DeletingClearsTheLoadedAndStartupNamesAndWorksWithoutAnEntry) {
    actions_.saveLayout("Day");
    actions_.saveLayout("Night");
    // Saving "Night" as a new name made it the loaded layout, so "Day" is set back; deleting
    // "Night" must then leave both names alone.
    settings()->setLoadedLayout("Day");
    singleton<ApplicationSettings>(&context_)->setStartupLayout("Day");
    actions_.deleteLayout("Night");
    EXPECT_EQ(settings()->loadedLayout(), "Day");
    EXPECT_EQ(singleton<ApplicationSettings>(&context_)->startupLayout(), "Day");
    EXPECT_EQ(entry("Night"), nullptr);
    EXPECT_FALSE(QFile::exists(file("Night")));

    actions_.deleteLayout("Day");
    EXPECT_EQ(settings()->loadedLayout(), QString());
    EXPECT_EQ(singleton<ApplicationSettings>(&context_)->startupLayout(), QString());
    EXPECT_EQ(entries(), 0);

    // A file made since the list was read: removed, no entry to drop.
    QFile::copy(":/qml/workspaces/factoryPreset1.json", file("Outside"));
    // The result of the copy is not looked at, so this assert stands in for it; without the file
    // the deletion below would prove nothing.
    ASSERT_TRUE(QFile::exists(file("Outside")));
    LogCapture log;
    actions_.deleteLayout("Outside");
    EXPECT_FALSE(QFile::exists(file("Outside")));
    EXPECT_TRUE(log.contains("Deleted  \"Outside\"  from directory."));
}

TEST_F(WorkspaceActionsTest, ListedFilesTheAutoSavedLayoutAndTheChangedMark) {
    dispatcher_.dispatch(WorkspaceLayoutService::WorkspaceSettingsChangedAction{
        {{"Morning", 1700000000123ULL}, {"Evening", 5000000000000ULL}}});
    ASSERT_EQ(entries(), 2);
    // Cut to 32 bits, 5000000000000 would come back as 658067456.
    EXPECT_EQ(entry("Evening")->timeSinceLastOpened(), 5000000000000ULL); // beyond 32 bits

    actions_.verifyAutoSavedLayoutExists();
    const QString autoSaved = file(workspace_names::autoSavedLayout);
    ASSERT_TRUE(QFile::exists(autoSaved));
    // The auto-saved layout gets a file but no entry, so the list still holds the two from the
    // action.
    EXPECT_EQ(entries(), 2);
    QFile marker(autoSaved);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    // Stands in for an existing auto-saved layout: the second call must find the file and leave
    // its content as it is.
    marker.write("{}");
    marker.close();
    actions_.verifyAutoSavedLayoutExists();
    QFile kept(autoSaved);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{}"));

    // The changed mark goes to the entry whose name is the loaded layout, so "Evening" takes it
    // and "Morning" does not.
    settings()->setLoadedLayout("Evening");
    actions_.setWorkspaceChanged(true);
    EXPECT_TRUE(entry("Evening")->workspace_changed());
    EXPECT_FALSE(entry("Morning")->workspace_changed());
    actions_.setWorkspaceChanged(false);
    EXPECT_FALSE(entry("Evening")->workspace_changed());
}

} // namespace
} // namespace tavro_desktopclient
