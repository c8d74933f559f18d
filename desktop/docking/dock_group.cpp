#include "desktop/docking/dock_group.h"

#include "desktop/docking/dock_bars.h"
#include "desktop/docking/dock_view_factory.h"
#include "desktop/docking/dock_widget.h"
#include "desktop/docking/docking_area.h"
#include "desktop/docking/docking_config.h"
#include "desktop/docking/floating_window.h"

namespace ardo::docking {

DockGroup::DockGroup(DockingArea* area, FloatingWindow* window)
    : area_(area), window_(window), titleBar_(new TitleBarController(this, nullptr, this)),
      tabBar_(new TabBarController(this, this)) {}

DockGroup::~DockGroup() {
    // The views go before this object's base: nothing they do on their way
    // out may reach it.
    if (stackItem_) disconnect(stackItem_, nullptr, this, nullptr);
    // Docks outlive their group: take them out of the view first.
    for (const QPointer<DockWidget>& dock : members_) {
        if (dock && dock->parentItem() && view_ && view_->isAncestorOf(dock)) {
            dock->setVisible(false);
            dock->setParentItem(nullptr);
        }
    }
}

void DockGroup::setStackItem(QQuickItem* item) {
    if (stackItem_ == item) return;
    if (stackItem_) disconnect(stackItem_, nullptr, this, nullptr);
    stackItem_ = item;
    if (item) {
        connect(item, &QQuickItem::widthChanged, this, &DockGroup::layoutDocks);
        connect(item, &QQuickItem::heightChanged, this, &DockGroup::layoutDocks);
    }
    emit stackItemChanged();
    layoutDocks();
}

QList<DockWidget*> DockGroup::members() const {
    QList<DockWidget*> docks;
    for (const QPointer<DockWidget>& dock : members_) {
        if (dock) docks.append(dock);
    }
    return docks;
}

QList<DockWidget*> DockGroup::shownDocks() const {
    QList<DockWidget*> docks;
    for (DockWidget* dock : members()) {
        const bool shown = window_ ? dock->floatingWindow() == window_ : dock->isDocked();
        if (shown) docks.append(dock);
    }
    return docks;
}

void DockGroup::addMember(DockWidget* dock) {
    if (!members_.contains(dock)) members_.append(dock);
    changed();
}

void DockGroup::removeMember(DockWidget* dock) {
    members_.removeAll(dock);
    if (current_ == dock) current_.clear();
    if (dock->parentItem() && stackItem_ && dock->parentItem() == stackItem_) {
        dock->setVisible(false);
        dock->setParentItem(nullptr);
    }
    changed();
}

void DockGroup::memberChanged() { changed(); }

DockWidget* DockGroup::currentDock() const {
    const QList<DockWidget*> shown = shownDocks();
    if (current_ && shown.contains(current_.data())) return current_;
    return shown.isEmpty() ? nullptr : shown.constFirst();
}

int DockGroup::currentIndex() const {
    DockWidget* current = currentDock();
    return current ? int(shownDocks().indexOf(current)) : -1;
}

void DockGroup::setCurrentDock(DockWidget* dock) {
    DockWidget* before = currentDock();
    current_ = dock;
    if (currentDock() == before) return;
    if (before) before->notifyCurrentTabChanged();
    if (DockWidget* now = currentDock()) now->notifyCurrentTabChanged();
    emit currentChanged();
    tabBar_->notifyCurrentChanged();
    titleBar_->notifyChanged();
    if (window_) window_->titleBar()->notifyChanged();
    layoutDocks();
}

void DockGroup::setCurrentIndex(int index) {
    const QList<DockWidget*> shown = shownDocks();
    if (index >= 0 && index < shown.size()) setCurrentDock(shown.at(index));
}

void DockGroup::ensureView(QQuickItem* parent) {
    if (!view_ && !fallbackStack_) {
        view_ = createView(engineFor(area_ ? static_cast<QObject*>(area_.data()) : members().value(0)),
                           DockingConfig::instance().viewFactory().groupFilename(), "groupController", this, parent);
        if (!stackItem_) {
            // A view that gives no stack item still shows its docks.
            fallbackStack_.reset(new QQuickItem(view_ ? view_.get() : parent));
            setStackItem(fallbackStack_.get());
        }
    }
    QQuickItem* root = view_ ? view_.get() : fallbackStack_.get();
    if (root->parentItem() != parent) root->setParentItem(parent);
}

void DockGroup::showView(QQuickItem* parent, const QRectF& geometry) {
    ensureView(parent);
    QQuickItem* root = view_ ? view_.get() : fallbackStack_.get();
    root->setPosition(geometry.topLeft());
    root->setSize(geometry.size());
    root->setVisible(true);
    if (fallbackStack_ && !view_) fallbackStack_->setSize(geometry.size());
    layoutDocks();
}

void DockGroup::hideView() {
    if (view_) view_->setVisible(false);
    if (fallbackStack_ && !view_) fallbackStack_->setVisible(false);
}

void DockGroup::layoutDocks() {
    if (!stackItem_) return;
    if (fallbackStack_ && view_ && stackItem_ == fallbackStack_.get()) fallbackStack_->setSize(view_->size());
    DockWidget* current = currentDock();
    for (DockWidget* dock : shownDocks()) {
        if (dock->parentItem() != stackItem_) dock->setParentItem(stackItem_);
        dock->setPosition({0, 0});
        dock->setSize(stackItem_->size());
        dock->setVisible(dock == current);
    }
}

void DockGroup::changed() {
    tabBar_->notifyDocksChanged();
    tabBar_->notifyCurrentChanged();
    titleBar_->notifyChanged();
    emit currentChanged();
    if (area_) area_->groupChanged(this);
    if (window_) window_->groupChanged();
    layoutDocks();
}

} // namespace ardo::docking
