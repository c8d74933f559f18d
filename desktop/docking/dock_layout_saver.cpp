/*
 * Turns the state of docks, areas and floating windows into a layout document and back. Saving
 * captures the state, leaves out what the limits rule out, and writes it. Restoring checks the
 * document and finds or makes the docks it names before anything moves, so a refused layout leaves
 * the arrangement alone. After that the order matters: old docks close, area trees are applied,
 * docks open in their places, and floating windows come last. The count of pending restores is
 * shared by all savers and falls only after restoreLayout() has returned.
 */
#include "desktop/docking/dock_layout_saver.h"

#include "desktop/docking/dock_group.h"
#include "desktop/docking/dock_registry.h"
#include "desktop/docking/dock_views.h"
#include "desktop/docking/dock_widget.h"
#include "desktop/docking/docking_area.h"
#include "desktop/docking/docking_config.h"
#include "desktop/docking/floating_window.h"

#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QQuickWindow>
#include <QSaveFile>
#include <QScreen>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace ardo::docking {

namespace {

constexpr int smallestWindowExtent = 50;

// A count rather than a flag: when a second restore starts before the first one's timers have run,
// restoreInProgress() stays true until both are done.
int& restoresPending() {
    static int pending = 0;
    return pending;
}

// A width of 10 becomes 50, for instance. std::clamp needs ordered bounds, so maxExtent must be at
// least smallestWindowExtent and maxCoordinate must not be negative.
QRect clampGeometry(const QRect& rect, const LayoutLimits& limits) {
    const auto clampCoordinate = [&](int value) {
        return std::clamp(value, -limits.maxCoordinate, limits.maxCoordinate);
    };
    const auto clampExtent = [&](int value) { return std::clamp(value, smallestWindowExtent, limits.maxExtent); };
    return {clampCoordinate(rect.x()), clampCoordinate(rect.y()), clampExtent(rect.width()),
            clampExtent(rect.height())};
}

// A restored window lies on the screens: no larger than their available
// area, and moved onto it when the file put it elsewhere.
QRect onScreens(const QRect& rect, const LayoutLimits& limits) {
    QRect fitted = clampGeometry(rect, limits);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return fitted;
    const QRect available = screen->availableVirtualGeometry();
    if (available.isEmpty()) return fitted;
    // The size is cut first, then the position is tested. With 1920x1080 available at 0,0, a
    // 3000x500 window at 2500,100 shrinks to 1920x500 and, as it misses the area, moves to 0,0. A
    // window that overlaps the area only partly stays where it is.
    fitted.setSize(fitted.size().boundedTo(available.size()));
    if (!available.intersects(fitted)) fitted.moveTopLeft(available.topLeft());
    return fitted;
}

// Leaves out of a saved tree the docks the file cannot name.
void keepListed(LayoutNode& node, const QSet<QString>& listed) {
    QStringList kept;
    for (const QString& name : node.dockWidgets) {
        if (listed.contains(name)) kept.append(name);
    }
    // Dropping a name shifts the tabs after it. With a, b, c and index 2, losing b leaves two tabs
    // and the index would point past the end.
    if (kept.size() != node.dockWidgets.size()) node.currentIndex = 0;
    node.dockWidgets = kept;
    for (LayoutNode& child : node.children) keepListed(child, listed);
}

void collectNames(const LayoutNode& node, QSet<QString>& names) {
    for (const QString& name : node.dockWidgets) names.insert(name);
    for (const LayoutNode& child : node.children) collectNames(child, names);
}

} // namespace

bool DockLayoutSaver::restoreInProgress() { return restoresPending() > 0; }

LayoutDocument DockLayoutSaver::capture() const {
    LayoutDocument document;
    const DockRegistry& registry = DockRegistry::instance();
    QSet<QString> listed;
    for (DockWidget* dock : registry.dockWidgets()) {
        if (!isValidUniqueName(dock->uniqueName(), limits_) || listed.contains(dock->uniqueName())) continue;
        // Docks beyond the limit do not get into listed either, so the trees and floating windows
        // below leave them out too and name no dock without an entry.
        if (int(document.dockWidgets.size()) >= limits_.maxDockWidgets) break;
        listed.insert(dock->uniqueName());
        DockWidgetState state{dock->uniqueName(), dock->isOpen(), dock->lastFloatingGeometry()};
        // For a dock that floats now, its window's geometry replaces the remembered one.
        if (dock->floatingWindow()) state.lastFloatingGeometry = dock->floatingWindow()->normalGeometry();
        if (state.lastFloatingGeometry)
            state.lastFloatingGeometry = clampGeometry(*state.lastFloatingGeometry, limits_);
        document.dockWidgets.push_back(std::move(state));
    }
    for (DockingArea* area : registry.areas()) {
        if (!isValidUniqueName(area->uniqueName(), limits_)) continue;
        MainLayoutState state;
        state.uniqueName = area->uniqueName();
        // An area outside any window is saved without window geometry.
        if (QQuickWindow* window = area->window()) {
            state.windowGeometry = clampGeometry(window->geometry(), limits_);
            state.windowMaximized = window->windowStates().testFlag(Qt::WindowMaximized);
        }
        state.root = area->saveLayout();
        keepListed(state.root, listed);
        document.mainLayouts.push_back(std::move(state));
    }
    for (FloatingWindow* window : registry.floatingWindows()) {
        FloatingWindowState state;
        state.geometry = clampGeometry(window->normalGeometry(), limits_);
        state.maximized = window->isMaximized();
        const QList<DockWidget*> docks = window->group()->shownDocks();
        for (DockWidget* dock : docks) {
            if (listed.contains(dock->uniqueName())) state.dockWidgets.append(dock->uniqueName());
        }
        // A window without listed docks is left out; restoreLayout() takes the first name of each
        // window entry without asking.
        if (state.dockWidgets.isEmpty()) continue;
        DockWidget* current = window->group()->currentDock();
        // The index counts in the filtered list. If the current dock was left out, indexOf() gives
        // -1 and the first tab is taken.
        state.currentIndex = std::max(0, int(state.dockWidgets.indexOf(current ? current->uniqueName() : QString())));
        document.floatingWindows.push_back(std::move(state));
    }
    return document;
}

QByteArray DockLayoutSaver::serializeLayout() const { return writeLayoutDocument(capture()); }

bool DockLayoutSaver::saveToFile(const QString& path) const {
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed or
    // short write leaves the previous layout file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = serializeLayout();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool DockLayoutSaver::restoreFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refuse(LayoutError::NotJson);
    if (file.size() > limits_.maxFileBytes) return refuse(LayoutError::TooLarge);
    // Reads one byte more than allowed, so that a file that grew after the size check still shows
    // up as too long instead of being cut to fit.
    return restoreLayout(file.read(limits_.maxFileBytes + 1));
}

// Returns false in any case, so that callers can record the error and leave in one statement.
bool DockLayoutSaver::refuse(LayoutError error) {
    lastError_ = error;
    qWarning() << "Docking layout refused:" << layoutErrorText(error);
    return false;
}

std::optional<LayoutDocument> DockLayoutSaver::readChecked(const QByteArray& bytes) {
    LayoutReadResult read = readLayoutDocument(bytes, limits_);
    if (!read.document) {
        refuse(read.error);
        return std::nullopt;
    }
    // Areas cannot be made on demand, so an unknown one refuses the whole document.
    // restoreLayout() relies on this when it looks them up again.
    for (const MainLayoutState& state : read.document->mainLayouts) {
        if (!DockRegistry::instance().areaByName(state.uniqueName)) {
            refuse(LayoutError::UnknownName);
            return std::nullopt;
        }
    }
    lastError_ = LayoutError::None;
    return std::move(read.document);
}

// Dock names are not tested here, so a layout that passes can still be refused by restoreLayout()
// when a dock cannot be made.
bool DockLayoutSaver::checkLayout(const QByteArray& bytes) { return readChecked(bytes).has_value(); }

bool DockLayoutSaver::restoreLayout(const QByteArray& bytes) {
    const std::optional<LayoutDocument> checked = readChecked(bytes);
    if (!checked) return false;
    const LayoutDocument& document = *checked;
    DockRegistry& registry = DockRegistry::instance();

    // Everything the file names must exist, or be made, before anything moves.
    QList<DockingArea*> areas;
    for (const MainLayoutState& state : document.mainLayouts) areas.append(registry.areaByName(state.uniqueName));
    QHash<QString, DockWidget*> docks;
    QList<QPointer<DockWidget>> made;
    for (const DockWidgetState& state : document.dockWidgets) {
        DockWidget* dock = registry.dockByName(state.uniqueName);
        if (!dock) {
            dock = DockingConfig::instance().createDockWidget(state.uniqueName);
            if (dock) made.append(dock);
        }
        // Refuses when no dock was made, when it bears another name, or when the registry finds a
        // different dock under that name.
        if (!dock || dock->uniqueName() != state.uniqueName || registry.dockByName(state.uniqueName) != dock) {
            // Out of the registry at once: their names are free again.
            for (const QPointer<DockWidget>& unwanted : made) {
                if (!unwanted) continue;
                registry.unregisterDock(unwanted);
                unwanted->deleteLater();
            }
            return refuse(LayoutError::UnknownName);
        }
        docks.insert(state.uniqueName, dock);
    }

    // Raised ahead of the first change, so that code running during the restore already sees it in
    // progress.
    ++restoresPending();
    emit DockHelpers::instance().restoreInProgressChanged();

    // Floating docks close even when the document lists them, since they are placed anew below.
    // Docks that did not float and are listed stay open for now.
    for (FloatingWindow* window : registry.floatingWindows()) {
        for (DockWidget* dock : window->group()->shownDocks()) dock->forceClose();
    }
    for (DockWidget* dock : registry.dockWidgets()) {
        if (!docks.contains(dock->uniqueName())) dock->forceClose();
    }

    QPoint offset;
    for (qsizetype i = 0; i < areas.size(); ++i) {
        const MainLayoutState& state = document.mainLayouts.at(i);
        areas.at(i)->applyLayout(state.root, docks);
        QQuickWindow* window = areas.at(i)->window();
        if (!window || state.windowGeometry.isEmpty()) continue;
        if (options_.testFlag(RestoreOption::RelativeToMainWindow)) {
            // In relative mode the main windows stay put and floating geometry shifts by the first
            // area's offset. Saved at 100,100 and now at 300,150, the offset is 200,50, and a
            // floating window saved at 500,400 goes to 700,450. In the other mode the offset
            // remains zero.
            if (i == 0) offset = window->position() - state.windowGeometry.topLeft();
        } else {
            window->setGeometry(onScreens(state.windowGeometry, limits_));
            if (state.windowMaximized) window->showMaximized();
        }
    }

    QSet<QString> placedInMain;
    for (const MainLayoutState& state : document.mainLayouts) collectNames(state.root, placedInMain);
    QSet<QString> floating;
    for (const FloatingWindowState& state : document.floatingWindows) {
        for (const QString& name : state.dockWidgets) floating.insert(name);
    }
    for (const DockWidgetState& state : document.dockWidgets) {
        DockWidget* dock = docks.value(state.uniqueName);
        if (state.lastFloatingGeometry) {
            dock->setLastFloatingGeometry(onScreens(state.lastFloatingGeometry->translated(offset), limits_));
        }
        // A floating dock can also have a place in an area's tree; it is left to the next loop
        // rather than opened twice.
        if (state.open && placedInMain.contains(state.uniqueName) && !floating.contains(state.uniqueName)) {
            dock->openInPlace();
        }
    }
    for (const FloatingWindowState& state : document.floatingWindows) {
        // A window entry must name at least one dock, its names must have entries in the document,
        // and currentIndex must lie within its list. The first dock makes the window and the
        // others join it in saved order, so the index fits the tabs.
        DockWidget* first = docks.value(state.dockWidgets.constFirst());
        first->setLastFloatingGeometry(onScreens(state.geometry.translated(offset), limits_));
        first->setFloating(true);
        for (qsizetype i = 1; i < state.dockWidgets.size(); ++i)
            first->addDockWidgetAsTab(docks.value(state.dockWidgets.at(i)));
        docks.value(state.dockWidgets.at(state.currentIndex))->setAsCurrentTab();
        if (state.maximized && first->floatingWindow()) first->floatingWindow()->setMaximized(true);
    }
    // Open docks the file placed nowhere float.
    for (const DockWidgetState& state : document.dockWidgets) {
        DockWidget* dock = docks.value(state.uniqueName);
        // Docks opened by the two loops above are skipped here.
        if (state.open && !dock->isOpen()) dock->open();
    }

    lastError_ = LayoutError::None;
    // Views react to the moved and resized windows in queued events, and
    // the window system reports the new geometry after the events already
    // posted: the restore stays in progress for two turns of the loop.
    QTimer::singleShot(0, &DockHelpers::instance(), [] {
        QTimer::singleShot(0, &DockHelpers::instance(), [] {
            --restoresPending();
            emit DockHelpers::instance().restoreInProgressChanged();
        });
    });
    return true;
}

} // namespace ardo::docking
