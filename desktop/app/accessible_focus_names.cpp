#include "desktop/app/accessible_focus_names.h"

#include "desktop/app/accessible_changes_per_frame.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtQuick/private/qquickaccessibleattached_p.h>

#include <algorithm>
#include <array>
#include <vector>

namespace tavro_desktopclient {
namespace {

QQuickAccessibleAttached* accessibleOf(QQuickItem* item) {
    return item ? qobject_cast<QQuickAccessibleAttached*>(
                      qmlAttachedPropertiesObject<QQuickAccessibleAttached>(item, false))
                : nullptr;
}

// The item a reader knows the focused item by: itself, or the nearest item
// around it that assistive technology sees (a dialog's face is read as its
// dialog, a row without a role of its own as its list).
QQuickItem* readerItemOf(QQuickItem* item) {
    while (item && !QAccessible::queryAccessibleInterface(item)) item = item->parentItem();
    return item;
}

// The focus events told since the focus last moved, Qt's own among them.
std::vector<QPointer<QObject>>& toldFocus() {
    static std::vector<QPointer<QObject>> told;
    return told;
}
QAccessible::UpdateHandler& handlerBefore() {
    static QAccessible::UpdateHandler before = nullptr;
    return before;
}

// The object the reader heard focused last, null once it must hear the
// focus anew (a name changed) or the object is gone.
QPointer<QObject>& lastHeard() {
    static QPointer<QObject> heard;
    return heard;
}

// An item a person sees: itself, its parents and its window shown.
bool isShown(const QObject* object) {
    const auto* item = qobject_cast<const QQuickItem*>(object);
    return !item || (item->isVisible() && item->window() && item->window()->isVisible());
}

void passOn(QAccessibleEvent* event) {
    if (QAccessible::UpdateHandler before = handlerBefore()) {
        before(event);
    } else if (const QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility* accessibility = platform->accessibility())
            accessibility->notifyAccessibilityUpdate(event);
    }
}

QPointer<AccessibleChangesPerFrame>& changesPerFrame() {
    static QPointer<AccessibleChangesPerFrame> changes;
    return changes;
}

// Every event on its way to the platform (or to a handler installed before).
// A focus event is noted first; one for an object not shown (a dialog's
// control focused before its dialog appears) or for the object the reader
// heard last (a dialog's focus passing through its face and back) is not
// passed on: readers say each focus event they hear, and a hidden object's
// is followed by nothing they can read. While assistive technology listens,
// changes of names go once per frame.
void noteAndPass(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) {
        QObject* object = event->object();
        if (!isShown(object) || (object && object == lastHeard())) return;
        lastHeard() = object;
        toldFocus().emplace_back(object);
    }
    if (AccessibleChangesPerFrame* changes = changesPerFrame(); changes && QAccessible::isActive())
        changes->take(event);
    else
        passOn(event);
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
    // A change the reader must hear even when told before: a new name, another item.
    void retell() {
        lastHeard() = nullptr;
        toldSinceMove_.clear();
        toldFocus().clear();
        tell_.start();
    }

    void follow(QObject* object) {
        for (QMetaObject::Connection& watch : watches_) disconnect(watch);
        focused_ = qobject_cast<QQuickItem*>(object);
        announced_ = nullptr;
        announcing_ = {};
        // Qt tells the focus as an item takes it, just before this; it tells
        // none for a window that comes back with the item that kept its
        // focus, nor for a popup's own item or an item no accessible object
        // holds. What it has not told by the end of the turn is told then.
        toldSinceMove_ = std::move(toldFocus());
        toldFocus().clear();
        // Back from elsewhere (another program), the reader hears it anew.
        if (!object) lastHeard() = nullptr;
        if (!focused_) return;
        tell_.start();
        // Focused while hidden, it is told as it shows.
        watches_[3] = connect(focused_, &QQuickItem::visibleChanged, &tell_, qOverload<>(&QTimer::start));
        if (QQuickAccessibleAttached* attached = accessibleOf(focused_))
            watches_[0] = connect(attached, &QQuickAccessibleAttached::nameChanged, this, &FocusNames::retell);
        const int index = focused_->metaObject()->indexOfProperty("announcedItem");
        if (index < 0) return;
        announcing_ = focused_->metaObject()->property(index);
        static const QMetaMethod start =
            QTimer::staticMetaObject.method(QTimer::staticMetaObject.indexOfSlot("start()"));
        if (announcing_.hasNotifySignal()) watches_[1] = connect(focused_, announcing_.notifySignal(), &tell_, start);
    }

    // The item told, its name watched while it is the one; whether it is
    // another than before.
    bool takeAnnounced() {
        QQuickItem* item = announced();
        if (item == announced_) return false;
        disconnect(watches_[2]);
        announced_ = item;
        if (QQuickAccessibleAttached* attached = accessibleOf(item))
            watches_[2] = connect(attached, &QQuickAccessibleAttached::nameChanged, this, &FocusNames::retell);
        return true;
    }

    void tell() {
        if (!focused_ || QGuiApplication::focusObject() != focused_) return;
        // The reader moves to the control's item, or back to the control.
        if (takeAnnounced()) toldSinceMove_.clear();
        if (!QAccessible::isActive()) return;
        QQuickItem* target = announced_ ? announced_.data() : readerItemOf(focused_);
        // On nothing a reader knows, the next focus is news again.
        if (!target) lastHeard() = nullptr;
        if (!target || !isShown(target)) return;
        toldSinceMove_.insert(toldSinceMove_.end(), toldFocus().begin(), toldFocus().end());
        toldFocus().clear();
        if (std::find(toldSinceMove_.cbegin(), toldSinceMove_.cend(), target) != toldSinceMove_.cend()) return;
        QAccessibleEvent event(target, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }

    QPointer<QQuickItem> focused_;
    QPointer<QQuickItem> announced_;
    QMetaProperty announcing_;
    // The focused control's name, its announced item, that item's name, and
    // the control's showing.
    std::array<QMetaObject::Connection, 4> watches_;
    // The focus events told since the focus came to the focused control.
    std::vector<QPointer<QObject>> toldSinceMove_;
    QTimer tell_;
};

QPointer<FocusNames>& installed() {
    static QPointer<FocusNames> names;
    return names;
}

} // namespace

void installAccessibleFocusNames() {
    if (installed() || !qApp) return;
    installed() = new FocusNames(qApp);
    // What the keyboard is on is heard as it changes.
    changesPerFrame() = new AccessibleChangesPerFrame(
        &passOn,
        [](const QObject* object) {
            return object == QGuiApplication::focusObject() || object == announcedFocusItem();
        },
        qApp);
    handlerBefore() = QAccessible::installUpdateHandler(&noteAndPass);
}

const QQuickItem* announcedFocusItem() { return installed() ? installed()->announced() : nullptr; }

} // namespace tavro_desktopclient
