/*
 * Keeps a group's docks in tab order, works out which of them show and which is in front, and lays
 * them out in its view's stack item. The lists are derived on demand from the members, their state
 * and the folding links, so there is no stored tab list to keep in step. A change of membership
 * ends in changed(), which tells the views along the fold chain, then the area or window, and lays
 * out last. Folding first sets the links as data; foldingChanged() tells the views afterwards.
 */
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
    // Docks outlive their group: take them out of the view first, those
    // of the groups folded into it too.
    for (DockWidget* dock : members() + shownDocks()) {
        // Members may float in another window or lie in a keeper's view; the ancestor test leaves
        // those where they are.
        if (dock->parentItem() && view_ && view_->isAncestorOf(dock)) {
            dock->setVisible(false);
            dock->setParentItem(nullptr);
        }
    }
    // Both ends of the folding links are cut: the keeper drops this group, and groups folded into
    // it show their own docks again.
    unfold();
    for (const QPointer<DockGroup>& group : foldedIn_) {
        if (group) group->foldedInto_.clear();
    }
}

void DockGroup::setStackItem(QQuickItem* item) {
    if (stackItem_ == item) return;
    // The old item must stop triggering layouts here when it is resized.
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

QList<DockWidget*> DockGroup::dockedMembers() const {
    QList<DockWidget*> docks;
    for (DockWidget* dock : members()) {
        // In a floating window only docks in that very window count; in an area, only docked ones.
        // Closed docks and those floating elsewhere stay members without being shown.
        const bool docked = window_ ? dock->floatingWindow() == window_ : dock->isDocked();
        if (docked) docks.append(dock);
    }
    return docks;
}

// Collects through all levels of folding. If C is folded into B and B into A, then A carries its
// own docks, then B's, then C's, while shownDocks() of B and C is empty.
QList<DockWidget*> DockGroup::carriedDocks() const {
    QList<DockWidget*> docks = dockedMembers();
    for (const QPointer<DockGroup>& group : foldedIn_) {
        if (group) docks.append(group->carriedDocks());
    }
    return docks;
}

QList<DockWidget*> DockGroup::shownDocks() const { return foldedInto_ ? QList<DockWidget*>{} : carriedDocks(); }

DockGroup* DockGroup::showingGroup() { return foldChain().constLast(); }

// Starts with this group, so the list is not empty and its last entry is the showing group. The
// links must not form a ring, or this loop would not end.
QList<DockGroup*> DockGroup::foldChain() {
    QList<DockGroup*> chain{this};
    for (DockGroup* group = foldedInto_; group; group = group->foldedInto_) chain.append(group);
    return chain;
}

void DockGroup::foldInto(DockGroup* keeper) {
    if (foldedInto_ == keeper || keeper == this) return;
    // The former keeper has to drop this group before a new one lists it, or both would show its
    // docks. A null keeper just unfolds.
    unfold();
    foldedInto_ = keeper;
    if (keeper) keeper->foldedIn_.append(this);
}

void DockGroup::unfold() {
    if (!foldedInto_) return;
    foldedInto_->foldedIn_.removeAll(this);
    foldedInto_.clear();
}

void DockGroup::foldingChanged() {
    notifyTabs();
    notifyFront();
    for (DockWidget* dock : members()) dock->notifyCurrentTabChanged();
    layoutDocks();
}

// Unlike currentDock(), this ignores shownFront_, which may be a dock of another group, and it
// still answers while the group is folded.
DockWidget* DockGroup::memberInFront() const {
    const QList<DockWidget*> docked = dockedMembers();
    if (current_ && docked.contains(current_.data())) return current_;
    return docked.isEmpty() ? nullptr : docked.constFirst();
}

void DockGroup::addMember(DockWidget* dock) {
    // Adding a member again keeps its tab position, yet the views are still told.
    if (!members_.contains(dock)) members_.append(dock);
    changed();
}

void DockGroup::removeMember(DockWidget* dock) {
    members_.removeAll(dock);
    if (current_ == dock) current_.clear();
    // Shown by the group this one is folded into, it lies in that one's view.
    for (DockGroup* group : foldChain()) {
        if (group->shownFront_ == dock) group->shownFront_.clear();
        if (dock->parentItem() && group->stackItem_ && dock->parentItem() == group->stackItem_) {
            dock->setVisible(false);
            dock->setParentItem(nullptr);
        }
    }
    changed();
}

void DockGroup::memberChanged() { changed(); }

// The remembered docks are tested against the shown ones because they may have closed or floated
// since. The first shown dock is the last resort, and a folded group has no current dock.
DockWidget* DockGroup::currentDock() const {
    const QList<DockWidget*> shown = shownDocks();
    if (shownFront_ && shown.contains(shownFront_.data())) return shownFront_;
    if (current_ && shown.contains(current_.data())) return current_;
    return shown.isEmpty() ? nullptr : shown.constFirst();
}

int DockGroup::currentIndex() const {
    DockWidget* current = currentDock();
    return current ? int(shownDocks().indexOf(current)) : -1;
}

void DockGroup::setCurrentDock(DockWidget* dock) {
    // A dock of a group folded into this one comes forward in its own too.
    DockGroup* own = dock ? dock->placeholder() : nullptr;
    if (own && own != this && !members_.contains(dock) && shownDocks().contains(dock)) return own->setCurrentDock(dock);
    const QList<DockGroup*> chain = foldChain();
    // Fronts are compared before and after, so only groups whose front moved tell their views. If
    // B is folded into A and A shows a1, choosing B's dock b2 sets it as B's own front for later,
    // but only A notifies: B's current dock is null both times.
    QList<DockWidget*> before;
    for (DockGroup* group : chain) before.append(group->currentDock());
    current_ = dock;
    for (DockGroup* group : chain) group->shownFront_ = dock;
    for (qsizetype i = 0; i < chain.size(); ++i) {
        DockWidget* now = chain.at(i)->currentDock();
        if (now == before.at(i)) continue;
        if (before.at(i)) before.at(i)->notifyCurrentTabChanged();
        if (now) now->notifyCurrentTabChanged();
        chain.at(i)->notifyFront();
        chain.at(i)->layoutDocks();
    }
}

void DockGroup::setCurrentIndex(int index) {
    const QList<DockWidget*> shown = shownDocks();
    if (index >= 0 && index < shown.size()) setCurrentDock(shown.at(index));
}

void DockGroup::ensureView(QQuickItem* parent) {
    if (!view_ && !fallbackStack_) {
        // The engine is looked up through the area or, without one, through the first member. The
        // view may set stackItem while it is being made, hence the test after this call.
        view_ = createView(engineFor(area_ ? static_cast<QObject*>(area_.data()) : members().value(0)),
                           DockingConfig::instance().viewFactory().groupFilename(), "groupController", this, parent);
        if (!stackItem_) {
            // A view that gives no stack item still shows its docks.
            fallbackStack_.reset(new QQuickItem(view_ ? view_.get() : parent));
            setStackItem(fallbackStack_.get());
        }
    }
    // If no view could be made, the fallback item takes its place as the root.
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
    // Resizing the fallback item re-enters this method through its width and height signals; the
    // nested call finds the size already right, so it ends there.
    if (fallbackStack_ && view_ && stackItem_ == fallbackStack_.get()) fallbackStack_->setSize(view_->size());
    DockWidget* current = currentDock();
    for (DockWidget* dock : shownDocks()) {
        if (dock->parentItem() != stackItem_) dock->setParentItem(stackItem_);
        dock->setPosition({0, 0});
        dock->setSize(stackItem_->size());
        // All shown docks fill the stack item, and only the front one is visible.
        dock->setVisible(dock == current);
    }
}

void DockGroup::notifyTabs() { tabBar_->notifyDocksChanged(); }

void DockGroup::notifyFront() {
    tabBar_->notifyCurrentChanged();
    titleBar_->notifyChanged();
    emit currentChanged();
    // The window has a title bar of its own, apart from this group's.
    if (window_) window_->titleBar()->notifyChanged();
}

void DockGroup::changed() {
    // The tabs that show this group's docks may be another group's.
    QList<QPointer<DockGroup>> chain;
    for (DockGroup* group : foldChain()) {
        group->notifyTabs();
        group->notifyFront();
        chain.append(group);
    }
    if (area_) area_->groupChanged(this);
    if (window_) window_->groupChanged();
    // A group destroyed during the groupChanged() calls has a null QPointer here and is skipped.
    for (const QPointer<DockGroup>& group : chain) {
        if (group) group->layoutDocks();
    }
}

} // namespace ardo::docking
