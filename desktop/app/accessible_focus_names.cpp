#include "desktop/app/accessible_focus_names.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQuick/private/qquickaccessibleattached_p.h>

namespace tavro_desktopclient {
namespace {

class FocusNames final : public QObject {
public:
    explicit FocusNames(QObject* parent) : QObject(parent) {
        connect(qApp, &QGuiApplication::focusObjectChanged, this, &FocusNames::follow);
    }

private:
    void follow(QObject* object) {
        disconnect(watch_);
        focused_ = qobject_cast<QQuickItem*>(object);
        auto* attached = focused_ ? qobject_cast<QQuickAccessibleAttached*>(
                                        qmlAttachedPropertiesObject<QQuickAccessibleAttached>(focused_, false))
                                  : nullptr;
        if (attached) watch_ = connect(attached, &QQuickAccessibleAttached::nameChanged, this, &FocusNames::renamed);
    }

    // Several changes of one turn (a text emptied, then set) are told once.
    void renamed() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            if (!focused_ || QGuiApplication::focusObject() != focused_ || !QAccessible::isActive()) return;
            QAccessibleEvent event(focused_.data(), QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        });
    }

    QPointer<QQuickItem> focused_;
    QMetaObject::Connection watch_;
    bool pending_ = false;
};

} // namespace

void installAccessibleFocusNames() {
    static QPointer<QObject> names;
    if (!names && qApp) names = new FocusNames(qApp);
}

} // namespace tavro_desktopclient
