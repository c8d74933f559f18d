/*
 * Holds the process-wide docking settings and turns a unique name into a dock widget through a
 * factory the application supplies. A C++ factory is asked first, then a JS function, and null
 * means no dock was made.
 */
#include "desktop/docking/docking_config.h"

#include "desktop/docking/dock_view_factory.h"
#include "desktop/docking/dock_widget.h"

#include <QDebug>
#include <QQmlEngine>

namespace ardo::docking {

DockingConfig::DockingConfig() : viewFactory_(std::make_unique<DockViewFactory>()) {}

// Defined here, where DockViewFactory is a complete type, as the unique_ptr needs to delete it.
DockingConfig::~DockingConfig() = default;

DockingConfig& DockingConfig::instance() {
    static DockingConfig config;
    return config;
}

void DockingConfig::setViewFactory(std::unique_ptr<DockViewFactory> factory) {
    viewFactory_ = factory ? std::move(factory) : std::make_unique<DockViewFactory>();
}

void DockingConfig::setDockWidgetFactoryFunc(const QJSValue& function) {
    dockWidgetFactoryFunc_ = function;
    emit dockWidgetFactoryFuncChanged();
}

DockWidget* DockingConfig::createDockWidget(const QString& uniqueName) {
    // Its answer is final: a null from it does not fall through to the JS function.
    if (dockWidgetFactory_) return dockWidgetFactory_(uniqueName);
    if (!dockWidgetFactoryFunc_.isCallable()) return nullptr;
    const QJSValue made = dockWidgetFactoryFunc_.call({QJSValue(uniqueName)});
    if (made.isError()) {
        qWarning() << "Dock widget factory failed for" << uniqueName << ":" << made.toString();
        return nullptr;
    }
    // A result that is no DockWidget, such as undefined, gives null without a warning.
    return qobject_cast<DockWidget*>(made.toQObject());
}

} // namespace ardo::docking
