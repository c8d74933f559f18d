/*
 * Moves a dock between docked, floating and closed, and keeps its groups, visibility and keyboard
 * focus in step. A dock can belong to two groups at once: the placeholder, its place in an area,
 * which it keeps while floating or closed, and the group of its floating window. The placing
 * methods adjust these links and change the state through setState, which emits the signals. Focus
 * is followed through the window's active focus item, so that a dock shown again can hand it to
 * the control last used.
 */
#include "desktop/docking/dock_widget.h"

#include "desktop/docking/dock_group.h"
#include "desktop/docking/dock_registry.h"
#include "desktop/docking/docking_area.h"
#include "desktop/docking/floating_window.h"

#include <QQuickWindow>

#include <algorithm>

namespace ardo::docking {

namespace {

constexpr QSize defaultFloatingSize{400, 300};

} // namespace

DockWidget::DockWidget(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemIsFocusScope);
    // What a guest draws past its dock is cut there, never drawn under the
    // neighbouring docks.
    setClip(true);
    setVisible(false);
}

DockWidget::~DockWidget() {
    DockRegistry::instance().unregisterDock(this);
    // Cut before the dock leaves its groups, so that a focus change this causes does not reach a
    // dock being destroyed.
    QObject::disconnect(focusConnection_);
    if (floatingWindow_) floatingWindow_->group()->removeMember(this);
    if (placeholder_) placeholder_->removeMember(this);
}

DockGroup* DockWidget::placeholder() const { return placeholder_; }

DockGroup* DockWidget::showingGroup() const { return placeholder_ ? placeholder_->showingGroup() : nullptr; }

FloatingWindow* DockWidget::floatingWindow() const { return floatingWindow_; }

void DockWidget::setUniqueName(const QString& name) {
    if (uniqueName_ == name) return;
    uniqueName_ = name;
    emit uniqueNameChanged();
    // A dock made at run time registers itself as soon as it has a name.
    if (isComponentComplete()) registered_ = DockRegistry::instance().registerDock(this);
}

void DockWidget::setTitle(const QString& title) {
    if (title_ == title) return;
    title_ = title;
    emit titleChanged();
    if (placeholder_) placeholder_->memberChanged();
    if (floatingWindow_) floatingWindow_->group()->memberChanged();
}

void DockWidget::setGuest(QQuickItem* guest) {
    if (guest_ == guest) return;
    guest_ = guest;
    if (guest_ && guest_->parentItem() != this) guest_->setParentItem(this);
    fitGuest();
    emit guestChanged();
}

// A size of (-1, -1) stands for no minimum, given when there is no guest or its property is
// missing or not convertible to a size.
QSize DockWidget::guestMinimumSize() const {
    const QVariant value = guest_ ? guest_->property(minimumSizeProperty) : QVariant();
    return value.canConvert<QSize>() ? value.toSize() : QSize(-1, -1);
}

QSize DockWidget::guestFloatingSize() const {
    const QSize least = guestMinimumSize();
    const QVariant value = guest_ ? guest_->property(floatingSizeProperty) : QVariant();
    const QSize wanted = value.canConvert<QSize>() ? value.toSize() : QSize(-1, -1);
    // Width and height are chosen separately: the larger of wanted and minimum, or the default if
    // neither is positive. A wanted size of (500, -1) with a minimum of (200, 150) gives 500 x
    // 150; with neither set the result is 400 x 300.
    const auto pick = [](int preferred, int minimum, int fallback) {
        return std::max(preferred, minimum) > 0 ? std::max(preferred, minimum) : fallback;
    };
    return {pick(wanted.width(), least.width(), defaultFloatingSize.width()),
            pick(wanted.height(), least.height(), defaultFloatingSize.height())};
}

bool DockWidget::isCurrentTab() const {
    if (floatingWindow_) return floatingWindow_->group()->currentDock() == this;
    DockGroup* shown = showingGroup();
    // The isDocked() test matters because a closed dock stays a member of its placeholder, which
    // may still name it as current.
    return isDocked() && shown && shown->currentDock() == this;
}

void DockWidget::setCloseAllowed(bool allowed) {
    if (closeAllowed_ == allowed) return;
    closeAllowed_ = allowed;
    emit closeAllowedChanged();
}

void DockWidget::componentComplete() {
    QQuickItem::componentComplete();
    // With no guest set explicitly, the first child item becomes the guest.
    if (!guest_) {
        const QList<QQuickItem*> children = childItems();
        if (!children.isEmpty()) setGuest(children.constFirst());
    }
    // A name set during creation was not registered by setUniqueName, which waits for completion.
    // A dock still unnamed here registers when it gets a name.
    if (!uniqueName_.isEmpty()) registered_ = DockRegistry::instance().registerDock(this);
    setVisible(isDocked() && isCurrentTab());
}

void DockWidget::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged && data.boolValue) passFocusOn();
    if (change != ItemSceneChange) return;
    // The old connection goes first, or the dock would keep following focus in a window it has
    // left. With no new window, updateFocused finds no focus item and clears the focused state.
    QObject::disconnect(focusConnection_);
    if (data.window) {
        focusConnection_ =
            connect(data.window, &QQuickWindow::activeFocusItemChanged, this, &DockWidget::updateFocused);
    }
    updateFocused();
}

void DockWidget::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    fitGuest();
}

void DockWidget::fitGuest() {
    if (!guest_) return;
    guest_->setPosition({0, 0});
    guest_->setSize(size());
}

void DockWidget::updateFocused() {
    QQuickWindow* scene = window();
    QQuickItem* focus = scene ? scene->activeFocusItem() : nullptr;
    const bool focused = focus && (focus == this || isAncestorOf(focus));
    // Climbs from the focus item to the nearest item that takes Tab focus and remembers it for
    // focusContent. If focus is on the dock itself the loop does not run, and the earlier control
    // stays remembered.
    for (QQuickItem* item = focus; focused && item && item != this; item = item->parentItem())
        if (item->activeFocusOnTab()) {
            lastControl_ = item;
            break;
        }
    // Comes before the early return because focus can move from a control to the bare guest while
    // the dock stays focused throughout.
    passFocusOn();
    if (focused == focused_) return;
    focused_ = focused;
    emit isFocusedChanged();
    if (placeholder_) placeholder_->titleBar()->notifyChanged();
    if (floatingWindow_) floatingWindow_->titleBar()->notifyChanged();
}

void DockWidget::setState(State state) {
    // Both answers are taken before state_ changes, so that each signal is emitted only when its
    // own answer differs.
    const bool wasOpen = isOpen();
    const bool wasFloating = isFloating();
    state_ = state;
    if (state_ == State::Closed) {
        setVisible(false);
        setParentItem(nullptr);
    }
    if (placeholder_) placeholder_->memberChanged();
    if (wasOpen != isOpen()) emit isOpenChanged();
    if (wasFloating != isFloating()) emit isFloatingChanged();
    emit isCurrentTabChanged();
}

// Leaves state_ to the caller. The geometry is read first because the window deletes itself once
// empty, and floatingWindow_ is cleared before removeMember so that anything the group asks of the
// dock meanwhile finds it already out.
void DockWidget::leaveFloatingWindow() {
    if (!floatingWindow_) return;
    FloatingWindow* window = floatingWindow_;
    lastFloatingGeometry_ = window->normalGeometry();
    floatingWindow_.clear();
    window->group()->removeMember(this);
}

void DockWidget::open() {
    if (isOpen()) return raise();
    // A dock closed while floating comes back floating, even if it has a placeholder; so does one
    // with no place to return to.
    if (lastClosedWhileFloating_ || !placeholder_) {
        setFloating(true);
    } else {
        setState(State::Docked);
        placeholder_->setCurrentDock(this);
    }
}

void DockWidget::close() {
    if (closeAllowed_) forceClose();
}

void DockWidget::forceClose() {
    if (!isOpen()) return;
    // Must be read before setState, which overwrites the state it depends on.
    lastClosedWhileFloating_ = isFloating();
    leaveFloatingWindow();
    setState(State::Closed);
}

void DockWidget::raise() {
    if (floatingWindow_) {
        floatingWindow_->group()->setCurrentDock(this);
        floatingWindow_->raise();
    } else if (isDocked() && placeholder_) {
        placeholder_->setCurrentDock(this);
    }
}

bool DockWidget::isInFront() const {
    if (!floatingWindow_) return isCurrentTab();
    // A floating dock must be the current tab of its window, and that window the front one in the
    // registry; for a docked one the tab alone decides.
    return DockRegistry::instance().frontFloatingWindow() == floatingWindow_.data() && isCurrentTab();
}

void DockWidget::setAsCurrentTab() {
    if (floatingWindow_) {
        floatingWindow_->group()->setCurrentDock(this);
    } else if (placeholder_) {
        placeholder_->setCurrentDock(this);
    }
}

void DockWidget::addDockWidgetAsTab(DockWidget* other) {
    if (!other || other == this) return;
    if (floatingWindow_) {
        other->placeInFloatingWindow(floatingWindow_);
        floatingWindow_->group()->setCurrentDock(other);
        return;
    }
    if (!placeholder_) return;
    // The other dock takes over this one's open state: added to a closed dock, it gets a place in
    // the group but stays closed.
    other->placeInGroup(placeholder_, isOpen());
    placeholder_->setCurrentDock(other);
}

void DockWidget::setFloating(bool floating) {
    if (floating == isFloating()) return;
    if (!floating) {
        leaveFloatingWindow();
        if (placeholder_) {
            setState(State::Docked);
            placeholder_->setCurrentDock(this);
            return;
        }
        // Never docked anywhere: join the first area, at its right.
        const QList<DockingArea*> areas = DockRegistry::instance().areas();
        if (areas.isEmpty()) return setState(State::Closed);
        areas.constFirst()->addDockWidget(this, DockingArea::Right);
        return;
    }
    QRect geometry;
    // Floated from its place, the window lies where the dock lay, title bar
    // and all: placed by its content, the title bar went over the toolbar.
    FloatingWindow::Placement placement = FloatingWindow::Placement::Frame;
    // Geometry remembered by leaveFloatingWindow is put back as content; only a rectangle worked
    // out from the dock's place counts as the frame.
    if (lastFloatingGeometry_) {
        geometry = *lastFloatingGeometry_;
        placement = FloatingWindow::Placement::Content;
    } else {
        // Window position plus scene position gives screen coordinates: a window at (200, 150)
        // with the dock at (40, 60) in it gives (240, 210).
        const QPointF topLeft = window() ? window()->position() + mapToScene({0, 0}) : QPointF(100, 100);
        // Never laid out in a group, its guest's own size: the item's size
        // then depends on what happened to it before.
        const QSize preferred = guestFloatingSize();
        const QSize extent = isDocked() && width() > 0 && height() > 0 ? size().toSize() : preferred;
        geometry = QRect(topLeft.toPoint(), extent);
    }
    QObject* owner = placeholder_ && placeholder_->area() ? static_cast<QObject*>(placeholder_->area()) : parent();
    // Owned by the area (or the dock), and deletes itself once empty.
    auto* window = new FloatingWindow(this, geometry, owner ? owner : this, placement);
    placeInFloatingWindow(window);
}

void DockWidget::toggleMaximized() {
    if (!isFloating()) setFloating(true);
    if (floatingWindow_) floatingWindow_->toggleMaximized();
}

void DockWidget::takeFocus() {
    raise();
    focusContent();
}

void DockWidget::focusContent() {
    // Tries the last used control, if it is still inside the dock, visible and enabled, then the
    // first control, then the guest, and finally the dock itself.
    QQuickItem* control = lastControl_;
    if (!control || !isAncestorOf(control) || !control->isVisible() || !control->isEnabled()) control = firstControl();
    QQuickItem* target = control ? control : guest_ ? guest_.data() : this;
    target->forceActiveFocus(Qt::OtherFocusReason);
}

QQuickItem* DockWidget::firstControl() {
    if (!isVisible()) return nullptr;
    // The focus chain runs on past the dock when it holds no control, so an item outside it counts
    // as none.
    QQuickItem* next = nextItemInFocusChain(true);
    return next && isAncestorOf(next) ? next : nullptr;
}

// Focus that rests on the dock or its guest, which a person cannot see,
// goes on to a control once the dock shows; after the change that brought
// it there, which may have a control in mind itself.
void DockWidget::passFocusOn() {
    auto restsHere = [this] {
        QQuickWindow* scene = window();
        QQuickItem* focus = scene ? scene->activeFocusItem() : nullptr;
        return isVisible() && focus && (focus == this || focus == guest_ || focus == guestView());
    };
    if (!restsHere()) return;
    // Checked again when the queued call runs, since focus may have moved to a control by then.
    // Passing this as the context drops the call if the dock is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, restsHere] {
            if (restsHere()) focusContent();
        },
        Qt::QueuedConnection);
}

QQuickItem* DockWidget::guestView() const {
    // A Loader only frames the item it has loaded, so focus on that item also counts as resting on
    // the guest. Null while nothing is loaded.
    if (guest_ && guest_->inherits("QQuickLoader")) return qvariant_cast<QQuickItem*>(guest_->property("item"));
    return guest_;
}

void DockWidget::placeInGroup(DockGroup* group, bool open) {
    if (floatingWindow_) leaveFloatingWindow();
    if (placeholder_ != group) {
        if (placeholder_) placeholder_->removeMember(this);
        placeholder_ = group;
        group->addMember(this);
    }
    // Makes the next open() use the new place instead of floating the dock again.
    lastClosedWhileFloating_ = false;
    setState(open ? State::Docked : State::Closed);
}

// The placeholder is left alone, which is how setFloating(false) later finds the way back.
void DockWidget::placeInFloatingWindow(FloatingWindow* window) {
    if (floatingWindow_ == window) return;
    if (floatingWindow_) leaveFloatingWindow();
    floatingWindow_ = window;
    setState(State::Floating);
    window->group()->addMember(this);
    window->group()->setCurrentDock(this);
}

// Unlike open(), this ignores whether the dock was closed while floating and does not make it the
// current tab.
void DockWidget::openInPlace() {
    if (!isOpen() && placeholder_) setState(State::Docked);
}

// Gives up the placeholder too, so the next open() floats the dock. The link is cleared before
// removeMember, hence the local pointer.
void DockWidget::detach() {
    leaveFloatingWindow();
    if (placeholder_) {
        DockGroup* group = placeholder_;
        placeholder_.clear();
        group->removeMember(this);
    }
    lastClosedWhileFloating_ = false;
    setState(State::Closed);
}

} // namespace ardo::docking
