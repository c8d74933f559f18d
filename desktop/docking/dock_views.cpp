/*
 * Builds docking views from QML in whichever engine is available. Each view gets its own context,
 * filled with the helpers and its controller before creation begins, so its first bindings can
 * already read them. The caller receives the view as an owning pointer, or null after a failure.
 */
#include "desktop/docking/dock_views.h"

#include "desktop/docking/dock_layout_saver.h"
#include "desktop/docking/dock_registry.h"
#include "desktop/docking/dock_view_factory.h"
#include "desktop/docking/docking_config.h"
#include "desktop/docking/docking_frontend.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace ardo::docking {

DockHelpers& DockHelpers::instance() {
    static DockHelpers helpers;
    return helpers;
}

bool DockHelpers::restoreInProgress() const { return DockLayoutSaver::restoreInProgress(); }

// May return null when neither source has an engine; createView accepts that and returns null
// without a warning.
QQmlEngine* engineFor(const QObject* asking) {
    if (QQmlEngine* engine = DockingFrontend::qmlEngine()) return engine;
    return asking ? qmlEngine(asking) : nullptr;
}

LaterPtr<QQuickItem> createView(QQmlEngine* engine, const QUrl& url, const char* controllerName, QObject* controller,
                                QQuickItem* parent) {
    if (!engine) return nullptr;
    QQmlComponent component(engine, url, QQmlComponent::PreferSynchronous);
    if (!component.isReady()) {
        qWarning() << "Docking view" << url << "failed to load:" << component.errorString();
        return nullptr;
    }
    auto context = std::make_unique<QQmlContext>(engine->rootContext());
    DockingFrontend::publishHelpers(*context);
    context->setContextProperty(controllerName, controller);
    QObject* made = component.beginCreate(context.get());
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        delete made;
        qWarning() << "Docking view" << url << "is not an item";
        return nullptr;
    }
    // Without this the QML engine could garbage collect an item that has no QObject parent.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    // Set between beginCreate and completeCreate, so bindings to the parent find it when they are
    // first evaluated. This is the visual parent only; deleting the item stays with the returned
    // pointer.
    item->setParentItem(parent);
    component.completeCreate();
    context.release()->setParent(item); // the context lives as long as its view
    return LaterPtr<QQuickItem>(item);
}

} // namespace ardo::docking
