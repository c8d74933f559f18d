/*
 * Gives each test a fresh QML engine whose context holds call recorders in place of the program's
 * action objects and main window. SetUp() starts docking, registers the types and clears shared
 * state; a test then calls load() for its scene and settle() whenever queued work has to finish
 * before it looks at the result. The recorders write into three separate lists, so order can be
 * compared within one list but not between them.
 */
#pragma once
// A main window with the program's dock views, the entity and action
// stand-ins in place.
#include "desktop/app/qml_type_registration.h"
#include "desktop/docking/dock_registry.h"
#include "desktop/docking/dock_widget.h"
#include "desktop/docking/docking_config.h"
#include "desktop/docking/docking_frontend.h"
#include "desktop/qml/tests/stand_ins.h"
#include "desktop/services/workspace_layout_service.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace tavro_desktopclient::testing {

class QmlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ardo::docking::DockingFrontend::start();
        registerStandIns();
        // The views' themed controls read the style singletons.
        static const bool styled = (registerStyleSingletons(), true);
        (void)styled;
        // The entity state and the sort log are shared by the whole process; without these resets
        // a test would see what an earlier one left.
        EntityState::instance().reset();
        WorkspaceSortStandIn::calls().clear();
        ardo::docking::DockingConfig::instance().setViewFactory(
            std::make_unique<WorkspaceLayoutService::CustomViewFactory>());
        engine_ = std::make_unique<QQmlEngine>();
        ardo::docking::DockingFrontend::setQmlEngine(engine_.get());
        engine_->rootContext()->setContextProperty("workspaceActions", &workspaceActions_);
        engine_->rootContext()->setContextProperty("appActions", &appActions_);
        engine_->rootContext()->setContextProperty("window", &mainWindow_);
    }

    void TearDown() override {
        // The window goes before the engine that made its items. Settling afterwards carries out
        // the deletions this has queued, while the view factory is still set.
        window_.reset();
        engine_.reset();
        settle();
        ardo::docking::DockingConfig::instance().setViewFactory(nullptr);
    }

    void load(const char* file) {
        QQmlComponent component(
            engine_.get(), QUrl::fromLocalFile(QString(std::getenv("ARDO_SOURCE_DIR")) + "/desktop/qml/tests/" + file));
        // A scene whose root is not a window also ends as null here, and then fails the assertion
        // below.
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(window_) << component.errorString().toStdString();
    }

    // Runs the loop until the last restore has ended and deletions are done.
    static void settle() {
        for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
        // processEvents() does not by itself carry out deleteLater() requests made outside an
        // event loop, so they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static ardo::docking::DockWidget* dock(const QString& name) {
        return ardo::docking::DockRegistry::instance().dockByName(name);
    }

    // The items below root made from the QML file of that name.
    static QList<QQuickItem*> itemsOf(QQuickItem* root, const char* qmlType) {
        QList<QQuickItem*> found;
        if (!root) return found;
        // The engine names such classes like "Name_QMLTYPE_3", so only the start is compared. A
        // type whose name merely begins the same matches too.
        if (QString(root->metaObject()->className()).startsWith(qmlType)) found.append(root);
        for (QQuickItem* child : root->childItems()) found.append(itemsOf(child, qmlType));
        return found;
    }
    // The item of that object name in root's visual tree.
    static QQuickItem* child(QQuickItem* root, const char* objectName) {
        // Searches depth first and returns the first match; root itself is not compared.
        if (!root) return nullptr;
        for (QQuickItem* item : root->childItems()) {
            if (item->objectName() == QLatin1String(objectName)) return item;
            if (QQuickItem* found = child(item, objectName)) return found;
        }
        return nullptr;
    }

    // The lists come before the recorders because each recorder keeps a reference to its list.
    QStringList workspaceCalls_;
    QStringList appCalls_;
    QStringList windowCalls_;
    CallRecorder workspaceActions_{workspaceCalls_};
    CallRecorder appActions_{appCalls_};
    CallRecorder mainWindow_{windowCalls_};
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
};

} // namespace tavro_desktopclient::testing
