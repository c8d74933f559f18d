/*
 * Answers what title bars and tab bars display and turns their clicks into calls on docks, groups
 * and floating windows. A title bar serves either a group or a window; a window goes first, and
 * its docks are read through its own group. A tab bar serves one group and reads the shown docks
 * afresh, so an index holds only until that list changes. The objects served are held as
 * QPointers, and once they are destroyed the bars report no docks.
 */
#include "desktop/docking/dock_bars.h"

#include "desktop/docking/dock_group.h"
#include "desktop/docking/dock_widget.h"
#include "desktop/docking/docking_config.h"
#include "desktop/docking/floating_window.h"

namespace ardo::docking {

TitleBarController::TitleBarController(DockGroup* group, FloatingWindow* window, QObject* parent)
    : QObject(parent), group_(group), window_(window) {}

QList<DockWidget*> TitleBarController::docks() const {
    if (window_) return window_->group()->shownDocks();
    return group_ ? group_->shownDocks() : QList<DockWidget*>{};
}

DockWidget* TitleBarController::currentDock() const {
    if (window_) return window_->group()->currentDock();
    return group_ ? group_->currentDock() : nullptr;
}

// An area's group still has no floating window after makeFloating() has sent its docks off, so the
// window noted there comes last. It lets this bar maximise what it has just floated.
FloatingWindow* TitleBarController::targetWindow() const {
    if (window_) return window_;
    if (group_ && group_->floatingWindow()) return group_->floatingWindow();
    return lastFloated_;
}

QString TitleBarController::title() const {
    DockWidget* dock = currentDock();
    return dock ? dock->title() : QString();
}

bool TitleBarController::isFloating() const { return window_ || (group_ && group_->isFloating()); }

bool TitleBarController::isMaximized() const {
    FloatingWindow* window = window_ ? window_.data() : (group_ ? group_->floatingWindow() : nullptr);
    return window && window->isMaximized();
}

// One dock that forbids closing disables the button for the whole bar. With no docks shown the
// result is true, as all_of holds for an empty list.
bool TitleBarController::closeButtonEnabled() const {
    const QList<DockWidget*> shown = docks();
    return std::all_of(shown.begin(), shown.end(), [](DockWidget* dock) { return dock->closeAllowed(); });
}

bool TitleBarController::isFocused() const {
    const QList<DockWidget*> shown = docks();
    return std::any_of(shown.begin(), shown.end(), [](DockWidget* dock) { return dock->isFocused(); });
}

// A group's own bar is hidden inside a floating window, whose bar shows.
bool TitleBarController::shown() const { return window_ || (group_ && !group_->isFloating()); }

bool TitleBarController::systemFramed() const { return window_ && window_->systemFramed(); }

void TitleBarController::floatButtonClicked() {
    if (window_) return window_->dockAllBack();
    makeFloating();
}

void TitleBarController::maximizeButtonClicked() {
    // toggleMaximized() has no such check and would also act on the window in lastFloated_.
    if (isFloating()) toggleMaximized();
}

void TitleBarController::closeButtonClicked() {
    // docks() returns a list of its own, so docks that leave the group while closing do not
    // disturb the loop.
    for (DockWidget* dock : docks()) dock->close();
}

void TitleBarController::makeFloating() {
    if (isFloating() || !group_) return;
    const QList<DockWidget*> shown = docks();
    if (shown.isEmpty()) return;
    // The list and the front dock are noted before anything floats, because docks() no longer
    // lists a dock once it has left the group. With tabs A, B, C and B in front, A floats first, B
    // and C join it in that order, and B is brought forward again.
    DockWidget* current = currentDock();
    shown.constFirst()->setFloating(true);
    lastFloated_ = shown.constFirst()->floatingWindow();
    for (qsizetype i = 1; i < shown.size(); ++i) shown.constFirst()->addDockWidgetAsTab(shown.at(i));
    if (current) current->setAsCurrentTab();
    emit changed();
}

void TitleBarController::toggleMaximized() {
    if (FloatingWindow* window = targetWindow()) window->toggleMaximized();
    emit changed();
}

void TitleBarController::clicked() {
    if (!DockingConfig::instance().flags().testFlag(DockingConfig::Flag::TitleBarIsFocusable)) return;
    if (DockWidget* dock = currentDock()) dock->takeFocus();
}

TabBarController::TabBarController(DockGroup* group, QObject* parent) : QObject(parent), group_(group) {}

QList<QObject*> TabBarController::dockWidgetModel() const {
    QList<QObject*> model;
    if (!group_) return model;
    for (DockWidget* dock : group_->shownDocks()) model.append(dock);
    return model;
}

int TabBarController::count() const { return group_ ? int(group_->shownDocks().size()) : 0; }

// The index is -1 without a group, and also when the group shows no docks.
int TabBarController::currentIndex() const { return group_ ? group_->currentIndex() : -1; }

void TabBarController::setCurrentIndex(int index) {
    if (group_) group_->setCurrentIndex(index);
}

void TabBarController::setHoveredTabIndex(int index) {
    if (hoveredTabIndex_ == index) return;
    hoveredTabIndex_ = index;
    emit hoveredTabIndexChanged(index);
}

DockWidget* TabBarController::dockWidgetAt(int index) const {
    if (!group_) return nullptr;
    const QList<DockWidget*> shown = group_->shownDocks();
    return index >= 0 && index < shown.size() ? shown.at(index) : nullptr;
}

void TabBarController::closeAtIndex(int index) {
    if (DockWidget* dock = dockWidgetAt(index)) dock->close();
}

void TabBarController::addDockWidgetAsTab(DockWidget* dock) {
    if (!group_ || !dock) return;
    DockWidget* anchor = group_->currentDock();
    // The new tab joins through the current dock, so a group that shows none takes nothing in; a
    // dock is not added to itself.
    if (anchor && anchor != dock) anchor->addDockWidgetAsTab(dock);
}

} // namespace ardo::docking
