/*
 * Gives each docking test a live scene: SetUp loads it and finds its docking area, tests then look
 * docks up by name, act on them, call settle() and compare the rectangles place() reports. The
 * registry and the configuration are process-wide singletons, so TearDown has to finish pending
 * deletions before the next test.
 */
#pragma once
// Loads the test scene into an engine of its own, with the docking layer
// started, and tears everything down again.
#include <gtest/gtest.h>

#include "desktop/docking/dock_layout_saver.h"
#include "desktop/docking/dock_registry.h"
#include "desktop/docking/dock_widget.h"
#include "desktop/docking/docking_area.h"
#include "desktop/docking/docking_config.h"
#include "desktop/docking/docking_frontend.h"
#include "desktop/docking/floating_window.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <cstdlib>
#include <memory>

namespace ardo::docking {

class DockingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        DockingFrontend::start();
        DockingConfig::instance().setFlags(DockingConfig::Flag::TitleBarIsFocusable);
        DockingConfig::instance().setInternalFlags(DockingConfig::InternalFlag::FloatingWindowsAreTopLevel);
        engine_ = std::make_unique<QQmlEngine>();
        DockingFrontend::setQmlEngine(engine_.get());
        const char* root = std::getenv("ARDO_SOURCE_DIR");
        // A failed assertion leaves SetUp and skips the test body, but TearDown still runs, so it
        // must cope with a null window_.
        ASSERT_NE(root, nullptr);
        QQmlComponent component(engine_.get(), QUrl::fromLocalFile(QString(root) + "/desktop/docking/tests/scene.qml"));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(window_) << component.errorString().toStdString();
        area_ = window_->findChild<DockingArea*>("area");
        ASSERT_NE(area_, nullptr);
    }

    void TearDown() override {
        // The window's objects were created through the engine, so they go first.
        window_.reset();
        engine_.reset();
        settle();
        DockingConfig::instance().setDockWidgetFactoryFunc(QJSValue());
    }

    // Null once the dock of that name is deleted.
    static DockWidget* dock(const QString& name) { return DockRegistry::instance().dockByName(name); }
    // Runs the loop until the last restore has ended and deletions are done.
    static void settle() {
        for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
        // processEvents() leaves deleteLater() deletions pending here, so they are delivered
        // explicitly, for all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QRectF place(const QString& name) const { return area_->groupGeometry(dock(name)); }

    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    // Not owned: it lives inside window_ and dangles once that is reset.
    DockingArea* area_ = nullptr;
};

} // namespace ardo::docking
