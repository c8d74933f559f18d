#include "desktop/app/focus_keeper.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace tavro_desktopclient {
namespace {

bool isKeyboardReason(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// Whether a person can reach the item where it lies: shown and enabled in `window`.
bool usable(const QQuickItem* item, const QQuickWindow& window) {
    return item && item->window() == &window && item->isVisible() && item->isEnabled();
}

// Whether the focus rests on nothing a person sees: no item, or the window's
// own root or content item (an application window's content lies one below
// its root).
bool onNothing(const QQuickItem* current, const QQuickWindow& window) {
    const QQuickItem* root = window.contentItem();
    return !current || current == root || (current->parentItem() == root && !current->activeFocusOnTab());
}

// The popup an item lies in (its ancestor the window's overlay holds), or
// null for the window's own content.
QQuickItem* popupOf(QQuickItem* item) {
    for (; item; item = item->parentItem())
        if (item->parentItem() && item->parentItem()->inherits("QQuickOverlay")) return item;
    return nullptr;
}

// The control the focus rests on: the item itself or the nearest ancestor
// that Tab reaches (a list's row rests in its list).
QQuickItem* tabStopOf(QQuickItem* item, const QQuickWindow& window) {
    for (; item && item != window.contentItem(); item = item->parentItem())
        if (item->activeFocusOnTab()) return item;
    return nullptr;
}

class FocusKeeper final : public QObject {
public:
    explicit FocusKeeper(QObject* parent) : QObject(parent) {
        connect(qApp, &QGuiApplication::focusObjectChanged, this, &FocusKeeper::focusMoved);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: onKeyboard_ = true; break;
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress: onKeyboard_ = false; break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A control that held the focus in a window, what held it, and the
    // popup it lay in (null for the window's content).
    struct Stop {
        QPointer<QQuickItem> item;
        QPointer<QQuickItem> parent;
        QPointer<QQuickItem> popup;
        bool inPopup = false;

        // Its popup has closed or gone.
        bool popupClosed() const { return inPopup && (!popup || !popup->isVisible()); }
    };
    // The controls that last held the focus in a window, the newest last: a
    // control that moved to another window (a dock floated) leaves the one
    // before it to come back to. However many controls of a dialog the
    // person walked, the control that opened it stays: the newest stop of
    // each popup and of the window's content is kept.
    struct History {
        QList<Stop> stops;
        bool checkPending = false;

        static constexpr qsizetype kept = 8;

        const Stop* newest() const { return stops.isEmpty() ? nullptr : &stops.constLast(); }
        void add(QQuickItem* control) {
            stops.removeIf([control](const Stop& stop) { return !stop.item || stop.item == control; });
            QQuickItem* popup = popupOf(control);
            stops.append(Stop{control, control->parentItem(), popup, popup != nullptr});
            if (stops.size() <= kept) return;
            for (qsizetype i = 0; i + 1 < stops.size(); ++i) {
                const auto later = std::next(stops.cbegin(), i + 1);
                const Stop& old = stops[i];
                if (std::any_of(later, stops.cend(), [&old](const Stop& stop) {
                        return stop.inPopup == old.inPopup && stop.popup == old.popup;
                    })) {
                    stops.removeAt(i);
                    return;
                }
            }
            stops.removeFirst();
        }
    };

    void focusMoved(QObject* object) {
        auto* item = qobject_cast<QQuickItem*>(object);
        QQuickWindow* window = item ? item->window() : qobject_cast<QQuickWindow*>(object);
        if (!window) return;
        if (item) markAsKeyboardFocus(*item);
        watch(item, *window);
        History& history = historyOf(*window);
        if (!lost(item, *window, history)) {
            if (QQuickItem* control = tabStopOf(item, *window)) history.add(control);
            return;
        }
        scheduleCheck(*window);
    }

    // Qt Quick leaves the focus on an item that is hidden: the focused item
    // is watched for that, and for being disabled.
    void watch(QQuickItem* item, QQuickWindow& window) {
        for (const QMetaObject::Connection& connection : watches_) disconnect(connection);
        if (!item) return;
        auto check = [this, item, target = QPointer<QQuickWindow>(&window)] {
            if (target && !usable(item, *target)) scheduleCheck(*target);
        };
        watches_[0] = connect(item, &QQuickItem::visibleChanged, this, check);
        watches_[1] = connect(item, &QQuickItem::enabledChanged, this, check);
    }

    void scheduleCheck(QQuickWindow& window) {
        History& history = historyOf(window);
        if (history.checkPending) return;
        history.checkPending = true;
        // After what the change is part of: the program may move the focus on itself.
        QTimer::singleShot(0, this, [this, target = QPointer<QQuickWindow>(&window)] {
            if (target) recover(*target);
        });
    }

    void markAsKeyboardFocus(QQuickItem& item) const {
        if (!onKeyboard_) return;
        const QVariant reason = item.property("focusReason");
        if (!reason.isValid()) return;
        const auto given = static_cast<Qt::FocusReason>(reason.toInt());
        if (!isKeyboardReason(given) && given != Qt::MouseFocusReason)
            item.setProperty("focusReason", QVariant::fromValue(Qt::TabFocusReason));
    }

    // Whether the focus has gone where no one can see it: to nothing, to a
    // hidden or disabled item, or back to what held a control that has gone.
    static bool lost(QQuickItem* current, const QQuickWindow& window, const History& history) {
        const Stop* newest = history.newest();
        if (onNothing(current, window)) return newest != nullptr;
        if (!usable(current, window)) return true;
        if (!newest || tabStopOf(current, window)) return false;
        if (newest->item) return !usable(newest->item, window) && current->isAncestorOf(newest->item);
        return newest->parent && (current == newest->parent || current->isAncestorOf(newest->parent));
    }

    void recover(QQuickWindow& window) {
        History& history = historyOf(window);
        history.checkPending = false;
        if (QGuiApplication::focusWindow() != &window) return;
        QQuickItem* current = window.activeFocusItem();
        if (!lost(current, window, history)) return;
        QQuickItem* target = !onNothing(current, window) && !usable(current, window)
                                 ? current->nextItemInFocusChain(true)
                                 : successor(window, history);
        if (!usable(target, window) || !target->activeFocusOnTab()) return;
        target->forceActiveFocus(onKeyboard_ ? Qt::TabFocusReason : Qt::OtherFocusReason);
    }

    // The newest control still in the window when it stands; the next one
    // after it when it has been hidden, disabled or removed. The controls of
    // a popup that has closed or gone are passed over: the focus goes back
    // to what held it before the popup opened (the opener of a menu whose
    // entry opened a dialog).
    static QQuickItem* successor(const QQuickWindow& window, const History& history) {
        for (auto stop = history.stops.crbegin(); stop != history.stops.crend(); ++stop) {
            if (stop->popupClosed()) continue;
            if (stop->item && stop->item->window() == &window)
                return usable(stop->item, window) ? stop->item.data() : stop->item->nextItemInFocusChain(true);
            if (!stop->item && stop->parent && stop->parent->window() == &window)
                return stop->parent->nextItemInFocusChain(true);
        }
        return nullptr;
    }

    History& historyOf(QQuickWindow& window) {
        auto found = histories_.find(&window);
        if (found == histories_.end()) {
            connect(&window, &QObject::destroyed, this, [this, key = &window] { histories_.remove(key); });
            found = histories_.insert(&window, History{});
        }
        return *found;
    }

    QHash<const QQuickWindow*, History> histories_;
    QMetaObject::Connection watches_[2];
    bool onKeyboard_ = false;
};

} // namespace

namespace {
QPointer<QObject>& installedKeeper() {
    static QPointer<QObject> keeper;
    return keeper;
}
} // namespace

void installFocusKeeper() {
    QPointer<QObject>& keeper = installedKeeper();
    if (!keeper && qApp) keeper = new FocusKeeper(qApp);
}

void removeFocusKeeper() { delete installedKeeper().data(); }

} // namespace tavro_desktopclient
