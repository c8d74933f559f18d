/*
 * Connects the docking layer to QML in two steps: start() registers the types under one module,
 * then setQmlEngine() remembers the engine and publishes three shared objects in its root context.
 * The create() functions hand QML the same singletons that C++ reaches through instance(), so both
 * sides work on one state.
 */
#include "desktop/docking/docking_frontend.h"

#include "desktop/docking/dock_bars.h"
#include "desktop/docking/dock_group.h"
#include "desktop/docking/dock_registry.h"
#include "desktop/docking/dock_view_factory.h"
#include "desktop/docking/dock_views.h"
#include "desktop/docking/dock_widget.h"
#include "desktop/docking/docking_area.h"
#include "desktop/docking/docking_config.h"
#include "desktop/docking/floating_window.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>

namespace ardo::docking {

namespace {

constexpr auto moduleUri = "Ardo.Docking";

// A QPointer, so qmlEngine() gives null once the engine is destroyed, not a dangling pointer.
QPointer<QQmlEngine>& engineSlot() {
    static QPointer<QQmlEngine> engine;
    return engine;
}

// The singletons outlive every engine, which must never delete them.
template <typename T>
T* sharedSingleton(T& instance) {
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

} // namespace

DockingConfig* DockingConfig::create(QQmlEngine*, QJSEngine*) { return sharedSingleton(instance()); }
DockRegistry* DockRegistry::create(QQmlEngine*, QJSEngine*) { return sharedSingleton(instance()); }
DockHelpers* DockHelpers::create(QQmlEngine*, QJSEngine*) { return sharedSingleton(instance()); }

void DockingFrontend::start() {
    static bool started = false;
    if (started) return;
    started = true;
    qmlRegisterTypesAndRevisions<DockingArea, DockWidget>(moduleUri, 1);
    // The controllers its views are given, known to QML by type.
    qmlRegisterTypesAndRevisions<DockGroup, FloatingWindow, TitleBarController, TabBarController, SeparatorController>(
        moduleUri, 1);
    qmlRegisterType(QUrl("qrc:/ardo/docking/TitleBarBase.qml"), moduleUri, 1, 0, "TitleBarBase");
    qmlRegisterType(QUrl("qrc:/ardo/docking/TabBarBase.qml"), moduleUri, 1, 0, "TabBarBase");
    // Registering makes no object: an engine calls create() when its QML first uses the singleton.
    qmlRegisterTypesAndRevisions<DockingConfig, DockRegistry, DockHelpers>(moduleUri, 1);
}

void DockingFrontend::setQmlEngine(QQmlEngine* engine) {
    engineSlot() = engine;
    // Null only clears the remembered engine; there is no context to publish in.
    if (engine) publishHelpers(*engine->rootContext());
}

QQmlEngine* DockingFrontend::qmlEngine() { return engineSlot(); }

void DockingFrontend::publishHelpers(QQmlContext& context) {
    // The context gets the factory of this moment. After setViewFactory() replaces it, a context
    // needs publishing again to see the new one.
    context.setContextProperty("dockViewFactory", &DockingConfig::instance().viewFactory());
    context.setContextProperty("dockHelpers", &DockHelpers::instance());
    context.setContextProperty("dockRegistry", &DockRegistry::instance());
}

} // namespace ardo::docking
