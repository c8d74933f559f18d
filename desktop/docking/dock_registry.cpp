/*
 * Keeps guarded pointers to the docks, areas and floating windows, so an entry whose object was
 * destroyed reads as null and is passed over. Docks are held to one per name. For floating windows
 * the order counts as well: the last living entry is the front one, and raising a window moves it
 * there.
 */
#include "desktop/docking/dock_registry.h"

#include "desktop/docking/dock_widget.h"
#include "desktop/docking/docking_area.h"
#include "desktop/docking/floating_window.h"

#include <QDebug>

namespace ardo::docking {

DockRegistry& DockRegistry::instance() {
    static DockRegistry registry;
    return registry;
}

// The result is a separate list of plain pointers, so a caller may cause entries to be registered
// or unregistered while walking it.
template <typename T>
QList<T*> DockRegistry::alive(const QList<QPointer<T>>& entries) {
    QList<T*> result;
    for (const QPointer<T>& entry : entries) {
        if (entry) result.append(entry.data());
    }
    return result;
}

DockWidget* DockRegistry::dockByName(const QString& uniqueName) const {
    for (const QPointer<DockWidget>& dock : docks_) {
        if (dock && dock->uniqueName() == uniqueName) return dock;
    }
    return nullptr;
}

DockingArea* DockRegistry::areaByName(const QString& uniqueName) const {
    for (const QPointer<DockingArea>& area : areas_) {
        if (area && area->uniqueName() == uniqueName) return area;
    }
    return nullptr;
}

QList<DockWidget*> DockRegistry::dockWidgets() const { return alive(docks_); }
QList<DockingArea*> DockRegistry::areas() const { return alive(areas_); }
QList<FloatingWindow*> DockRegistry::floatingWindows() const { return alive(floatingWindows_); }

bool DockRegistry::registerDock(DockWidget* dock) {
    // The same dock may register again: the name check lets it through and the list keeps one
    // entry, but dockWidgetAdded is emitted once more.
    if (DockWidget* existing = dockByName(dock->uniqueName()); existing && existing != dock) {
        qWarning() << "A dock widget named" << dock->uniqueName() << "exists already";
        return false;
    }
    if (!docks_.contains(dock)) docks_.append(dock);
    emit dockWidgetAdded(dock);
    return true;
}

void DockRegistry::unregisterDock(DockWidget* dock) { docks_.removeAll(dock); }

void DockRegistry::registerArea(DockingArea* area) {
    if (!areas_.contains(area)) areas_.append(area);
}

void DockRegistry::unregisterArea(DockingArea* area) { areas_.removeAll(area); }

void DockRegistry::registerFloatingWindow(FloatingWindow* window) { floatingWindows_.append(window); }

void DockRegistry::unregisterFloatingWindow(FloatingWindow* window) { floatingWindows_.removeAll(window); }

void DockRegistry::bringFloatingWindowToFront(FloatingWindow* window) {
    // A window that is not registered is ignored, or raising it would add it to the list. With A,
    // B, C registered, raising A gives B, C, A.
    if (!floatingWindows_.contains(window)) return;
    floatingWindows_.removeAll(window);
    floatingWindows_.append(window);
}

FloatingWindow* DockRegistry::frontFloatingWindow() const {
    const QList<FloatingWindow*> windows = floatingWindows();
    return windows.isEmpty() ? nullptr : windows.constLast();
}

} // namespace ardo::docking
