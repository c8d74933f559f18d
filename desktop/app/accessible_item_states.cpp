#include "desktop/app/accessible_item_states.h"

#include "desktop/app/accessible_focus_names.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>

namespace tavro_desktopclient {
namespace {

// Whether nothing of the item lies inside every clipping parent and the
// window: a row or key scrolled out of its view. An item of no size (a
// positioner whose children carry the content) is left as Qt says.
bool clippedAway(const QQuickItem& item) {
    const QRectF own = item.mapRectToScene(item.boundingRect());
    if (own.isEmpty()) return false;
    QRectF seen = own;
    for (const QQuickItem* parent = item.parentItem(); parent != nullptr; parent = parent->parentItem()) {
        if (!parent->clip()) continue;
        seen = seen.intersected(parent->mapRectToScene(parent->boundingRect()));
        if (seen.isEmpty()) return true;
    }
    if (const QQuickWindow* window = item.window()) seen = seen.intersected(QRectF(QPointF(0, 0), window->size()));
    return seen.isEmpty();
}

class EnabledStateItem final : public QAccessibleQuickItem {
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleQuickItem::state();
        if (!item()->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
        }
        if (!state.invisible && clippedAway(*item())) state.offscreen = true;
        // Hidden (folded into a menu, on a page not shown), Tab passes it by.
        if (!item()->isVisible()) state.focusable = false;
        // The item a focused control names for readers holds the focus in its place.
        if (const QQuickItem* announced = announcedFocusItem()) {
            if (item() == announced) {
                state.focused = true;
                state.focusable = true;
            } else if (item() == QGuiApplication::focusObject()) {
                state.focused = false;
            }
        }
        return state;
    }
};

// Asked with each class name of the object's, most derived first, so it
// answers before Qt's own factory, which matches on "QQuickItem" only. The
// same items as Qt's get an interface: those that assistive technology sees.
QAccessibleInterface* itemInterface(const QString&, QObject* object) {
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item || !QQuickItemPrivate::get(item)->isAccessible) return nullptr;
    return new EnabledStateItem(item);
}

} // namespace

void installAccessibleItemStates() {
    static const bool installed = [] {
        QAccessible::installFactory(&itemInterface);
        return true;
    }();
    (void)installed;
}

} // namespace tavro_desktopclient
