#include "desktop/app/accessible_item_states.h"

#include <QAccessible>
#include <QQuickItem>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>

namespace tavro_desktopclient {
namespace {

class EnabledStateItem final : public QAccessibleQuickItem {
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleQuickItem::state();
        if (!item()->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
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
