/*
 * Follows one window's popups in two stages: it waits for the overlay item among the window's
 * content children, then watches the popups inside it. A change in the overlay's children rebuilds
 * the watch list, and changes of the listed items are passed on as one signal without arguments.
 * Receivers ask shownPopups() for the current areas, which are computed on each call.
 */
#include "desktop/docking/popup_watcher.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace ardo::docking {

namespace {

bool isPopup(const QQuickItem* item) { return item->inherits("QQuickPopupItem"); }

// A popup's item belongs to its popup object.
bool isToolTip(const QQuickItem* item) {
    // Follows QObject owners, not visual parents; the nearest popup decides.
    for (const QObject* owner = item->parent(); owner; owner = owner->parent())
        if (owner->inherits("QQuickPopup")) return owner->inherits("QQuickToolTip");
    return false;
}

} // namespace

PopupWatcher::PopupWatcher(QQuickWindow* window, QObject* parent)
    : QObject(parent), content_(window ? window->contentItem() : nullptr) {
    if (!content_) return;
    // The overlay joins the window's items while it is still being made, as
    // a plain item: it is known for one once control is back in the loop.
    connect(content_, &QQuickItem::childrenChanged, this, &PopupWatcher::findOverlay, Qt::QueuedConnection);
    // Covers an overlay that already exists, for which no further signal may come.
    findOverlay();
}

void PopupWatcher::findOverlay() {
    if (overlay_ || !content_) return;
    for (QQuickItem* child : content_->childItems()) {
        if (!child->inherits("QQuickOverlay")) continue;
        overlay_ = child;
        connect(child, &QQuickItem::childrenChanged, this, &PopupWatcher::watchPopups);
        watchPopups();
        return;
    }
}

void PopupWatcher::watchPopups() {
    // Without this, an item that stays in the overlay would be connected again and signal twice.
    for (const QPointer<QQuickItem>& item : watched_)
        if (item) disconnect(item, nullptr, this, nullptr);
    watched_.clear();
    if (overlay_) {
        for (QQuickItem* item : overlay_->childItems()) {
            if (!isPopup(item) || isToolTip(item)) continue;
            watched_.append(item);
            for (auto signal : {&QQuickItem::visibleChanged, &QQuickItem::xChanged, &QQuickItem::yChanged,
                                &QQuickItem::widthChanged, &QQuickItem::heightChanged})
                connect(item, signal, this, &PopupWatcher::changed);
        }
    }
    emit changed();
}

QList<QRect> PopupWatcher::shownPopups() const {
    QList<QRect> shown;
    for (const QPointer<QQuickItem>& item : watched_) {
        if (!item || !item->isVisible() || item->width() <= 0 || item->height() <= 0) continue;
        const QRectF scene = item->mapRectToScene(item->boundingRect());
        // Rounds outward: left 10.4 and width 100.2 become 10 and 101.
        shown.append(QRectF(item->mapToGlobal(QPointF(0, 0)), scene.size()).toAlignedRect());
    }
    return shown;
}

} // namespace ardo::docking
