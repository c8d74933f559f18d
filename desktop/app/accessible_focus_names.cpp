#include "desktop/app/accessible_focus_names.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQuick/private/qquickaccessibleattached_p.h>

#include <array>

namespace tavro_desktopclient {
namespace {

QQuickAccessibleAttached* accessibleOf(QQuickItem* item) {
    return item ? qobject_cast<QQuickAccessibleAttached*>(
                      qmlAttachedPropertiesObject<QQuickAccessibleAttached>(item, false))
                : nullptr;
}

class FocusNames final : public QObject {
public:
    explicit FocusNames(QObject* parent) : QObject(parent) {
        // Several changes of one turn (a text emptied, then set; the
        // current cell gone, then another) are told once.
        tell_.setSingleShot(true);
        tell_.setInterval(0);
        connect(&tell_, &QTimer::timeout, this, &FocusNames::tell);
        connect(qApp, &QGuiApplication::focusObjectChanged, this, &FocusNames::follow);
    }

    // The focused control's item as it stands now.
    QQuickItem* announced() const {
        if (!focused_ || QGuiApplication::focusObject() != focused_ || !announcing_.isValid()) return nullptr;
        return announcing_.read(focused_).value<QQuickItem*>();
    }

private:
    void follow(QObject* object) {
        for (QMetaObject::Connection& watch : watches_) disconnect(watch);
        focused_ = qobject_cast<QQuickItem*>(object);
        announced_ = nullptr;
        announcing_ = {};
        if (QQuickAccessibleAttached* attached = accessibleOf(focused_))
            watches_[0] =
                connect(attached, &QQuickAccessibleAttached::nameChanged, &tell_, qOverload<>(&QTimer::start));
        if (!focused_) return;
        const int index = focused_->metaObject()->indexOfProperty("announcedItem");
        if (index < 0) return;
        announcing_ = focused_->metaObject()->property(index);
        static const QMetaMethod start =
            QTimer::staticMetaObject.method(QTimer::staticMetaObject.indexOfSlot("start()"));
        if (announcing_.hasNotifySignal()) watches_[1] = connect(focused_, announcing_.notifySignal(), &tell_, start);
        // After Qt's own event for the control: the reader ends on its item.
        if (announced()) tell_.start();
    }

    // The item told, its name watched while it is the one.
    void takeAnnounced() {
        QQuickItem* item = announced();
        if (item == announced_) return;
        disconnect(watches_[2]);
        announced_ = item;
        if (QQuickAccessibleAttached* attached = accessibleOf(item))
            watches_[2] =
                connect(attached, &QQuickAccessibleAttached::nameChanged, &tell_, qOverload<>(&QTimer::start));
    }

    void tell() {
        if (!focused_ || QGuiApplication::focusObject() != focused_) return;
        takeAnnounced();
        if (!QAccessible::isActive()) return;
        QQuickItem* target = announced_ ? announced_.data() : focused_.data();
        QAccessibleEvent event(target, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }

    QPointer<QQuickItem> focused_;
    QPointer<QQuickItem> announced_;
    QMetaProperty announcing_;
    // The focused control's name, its announced item, and that item's name.
    std::array<QMetaObject::Connection, 3> watches_;
    QTimer tell_;
};

QPointer<FocusNames>& installed() {
    static QPointer<FocusNames> names;
    return names;
}

} // namespace

void installAccessibleFocusNames() {
    if (!installed() && qApp) installed() = new FocusNames(qApp);
}

const QQuickItem* announcedFocusItem() { return installed() ? installed()->announced() : nullptr; }

} // namespace tavro_desktopclient
