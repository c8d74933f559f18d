#include "desktop/app/layout_audit.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QScreen>

#include <vector>

namespace tavro_desktopclient {

namespace {

// A control as the audit sees it: where it is drawn, the part of that its
// clipping parents let show, and the popup it belongs to (none: the window).
struct Control {
    const QQuickItem* item;
    QRectF drawn;
    QRectF shown;
    const QQuickItem* layer;
};

bool isText(const QQuickItem* item) {
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

bool isControl(const QQuickItem* item) {
    return item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextField") ||
           item->inherits("QQuickComboBox") || item->inherits("QQuickSpinBox") || item->inherits("QQuickSlider");
}

QString shownText(const QQuickItem* item) {
    return item->inherits("QQuickTextInput") ? item->property("displayText").toString()
                                             : item->property("text").toString();
}

QString describe(const QQuickItem* item) {
    QString owner;
    for (const QQuickItem* at = item; at && owner.isEmpty(); at = at->parentItem()) owner = at->objectName();
    const QString kind = QString(item->metaObject()->className()).section("_QML", 0, 0);
    const QString text = isText(item) ? shownText(item).left(30) : item->property("text").toString().left(30);
    return QStringLiteral("%1 \"%2\" in %3").arg(kind, text, owner.isEmpty() ? QStringLiteral("(unnamed)") : owner);
}

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(item->boundingRect()); }

// "x,y wxh", as the faults tell a place.
QString placeText(const QRectF& place) {
    return QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}

bool inside(const QRectF& inner, const QRectF& outer) { return outer.adjusted(-1, -1, 1, 1).contains(inner); }

// Whether the item is a scrolling view's content: what lies in it is reached
// by scrolling.
const QQuickItem* scrolledBy(const QQuickItem* item) {
    const QQuickItem* parent = item->parentItem();
    if (!parent || !parent->inherits("QQuickFlickable")) return nullptr;
    return parent->property("contentItem").value<QQuickItem*>() == item ? parent : nullptr;
}

class Audit {
public:
    Audit(QQuickWindow* window, const QStringList& allowedCuts) : window_(window), allowedCuts_(allowedCuts) {}

    QStringList run() {
        QQuickItem* root = window_->contentItem();
        for (QQuickItem* child : root->childItems()) {
            if (child->inherits("QQuickOverlay")) {
                // Each shown popup apart; the dimmers behind modal ones are covers.
                for (QQuickItem* popup : child->childItems())
                    if (popup->inherits("QQuickPopupItem")) collect(popup, popup);
            } else {
                collect(child, nullptr);
            }
        }
        for (const Control& control : controls_) placeFaults(control);
        overlapFaults();
        dockFaults(root);
        return faults_;
    }

private:
    void collect(const QQuickItem* item, const QQuickItem* layer) {
        if (!item->isVisible() || item->opacity() < 0.02) return;
        const bool text = isText(item) && !shownText(item).trimmed().isEmpty();
        if ((text || isControl(item)) && item->width() >= 1 && item->height() >= 1) {
            const QRectF drawn = item->mapRectToScene(drawnRect(item));
            if (drawn.width() >= 1 && drawn.height() >= 1)
                controls_.push_back({item, drawn, shownPart(item, drawn), layer});
        }
        for (const QQuickItem* child : item->childItems()) collect(child, layer);
    }

    // A control inside one already reported is not reported again.
    void placeFaults(const Control& control) {
        for (const QQuickItem* reported : misplaced_)
            if (reported->isAncestorOf(control.item)) return;
        const qsizetype before = faults_.size();
        placeFault(control);
        if (faults_.size() > before) misplaced_.push_back(control.item);
    }

    void placeFault(const Control& control) {
        if (const QString past = sidewaysFault(control.item); !past.isEmpty()) {
            add(describe(control.item) + " " + past);
            return;
        }
        const QString cut = cutOf(control);
        if (cut.isEmpty()) return;
        if (!isText(control.item) || !cutAllowed(control.item, allowedCuts_))
            add(describe(control.item) + " " + cut);
        else if (!wholeTextReachable(control.item))
            add(describe(control.item) + " " + cut + ", as allowed, but no tooltip shows its whole text");
    }

    // How the control is cut, empty when it is drawn whole.
    QString cutOf(const Control& control) const {
        if (const QString own = ownCut(control.item); !own.isEmpty()) return "is " + own;
        QRectF rect = control.drawn;
        for (const QQuickItem* parent = control.item->parentItem(); parent; parent = parent->parentItem()) {
            if (const QQuickItem* view = scrolledBy(parent)) {
                // A list's or a table's rows come and go as it scrolls, its
                // content item sized by estimate: only a plain view's says
                // where its content may lie.
                const bool rows = view->inherits("QQuickItemView") || view->inherits("QQuickTableView");
                if (!rows && !inside(rect, sceneRect(parent)))
                    return "cannot be scrolled into view of " + describe(view);
                // Scrolled out of sight, it is reached by scrolling; in sight,
                // the view's own clipping parents decide.
                rect &= sceneRect(view);
                if (rect.isEmpty()) return {};
                parent = view;
                continue;
            }
            if (parent->clip() && !inside(rect, sceneRect(parent))) return "is cut by " + describe(parent);
        }
        if (!inside(rect, QRectF(QPointF(0, 0), window_->size()))) return QStringLiteral("reaches outside its window");
        return {};
    }

    void overlapFaults() {
        for (size_t i = 0; i < controls_.size(); ++i) {
            for (size_t j = i + 1; j < controls_.size(); ++j) {
                const Control& a = controls_[i];
                const Control& b = controls_[j];
                if (a.layer != b.layer || a.item->isAncestorOf(b.item) || b.item->isAncestorOf(a.item)) continue;
                const QRectF both = a.shown & b.shown;
                if (both.width() > 2 && both.height() > 2) add(describe(a.item) + " overlaps " + describe(b.item));
            }
        }
    }

    // The docks of a docking area share their window's width and height: an
    // area larger than its window scrolls docks out of sight, cut at its
    // edges. (A floating window's one group scrolls its guest instead.)
    void dockFaults(const QQuickItem* item, bool inArea = false) {
        if (!item->isVisible()) return;
        const QRectF window(QPointF(0, 0), window_->size());
        if (item->inherits("ardo::docking::DockingArea")) {
            const QRectF area = sceneRect(item);
            if (area.width() > window.width() + 1 || area.height() > window.height() + 1)
                add(QStringLiteral("dock area %1 is %2x%3, larger than its window (%4x%5)")
                        .arg(item->objectName())
                        .arg(area.width())
                        .arg(area.height())
                        .arg(window.width())
                        .arg(window.height()));
        }
        inArea = inArea || item->inherits("ardo::docking::DockingArea");
        if (inArea && item->inherits("ardo::docking::DockWidget") && !inside(sceneRect(item), window)) {
            const QRectF dock = sceneRect(item);
            add(QStringLiteral("dock \"%1\" at %2 reaches past its window's edge")
                    .arg(item->property("uniqueName").toString(), placeText(dock)));
        }
        for (const QQuickItem* child : item->childItems()) dockFaults(child, inArea);
    }

    void add(const QString& fault) {
        const QString line = QStringLiteral("window \"%1\": %2").arg(window_->title(), fault);
        if (!faults_.contains(line)) faults_.append(line);
    }

    QQuickWindow* window_;
    QStringList allowedCuts_;
    std::vector<Control> controls_;
    std::vector<const QQuickItem*> misplaced_;
    QStringList faults_;
};

} // namespace

QRectF drawnRect(const QQuickItem* item) {
    if (!isText(item)) return item->boundingRect();
    const qreal left = item->property("leftPadding").toReal(), right = item->property("rightPadding").toReal();
    const qreal top = item->property("topPadding").toReal(), bottom = item->property("bottomPadding").toReal();
    const qreal width = item->property("contentWidth").toReal();
    const qreal height = item->property("contentHeight").toReal();
    const qreal roomX = item->width() - left - right, roomY = item->height() - top - bottom;
    const int horizontal = item->property("effectiveHorizontalAlignment").toInt();
    const int vertical = item->property("verticalAlignment").toInt();
    const qreal x = horizontal & Qt::AlignRight     ? roomX - width
                    : horizontal & Qt::AlignHCenter ? (roomX - width) / 2
                                                    : 0;
    const qreal y = vertical & Qt::AlignBottom    ? roomY - height
                    : vertical & Qt::AlignVCenter ? (roomY - height) / 2
                                                  : 0;
    const QRectF painted(left + x, top + y, width, height);
    return item->clip() ? painted & item->boundingRect() : painted;
}

QRectF shownPart(const QQuickItem* item, QRectF drawn) {
    for (const QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem())
        if (parent->clip()) drawn &= sceneRect(parent);
    return drawn;
}

QString ownCut(const QQuickItem* item) {
    if (!item->inherits("QQuickText") || shownText(item).trimmed().isEmpty()) return {};
    const qreal sidePadding = item->property("leftPadding").toReal() + item->property("rightPadding").toReal();
    const qreal endPadding = item->property("topPadding").toReal() + item->property("bottomPadding").toReal();
    const qreal width = item->property("contentWidth").toReal(), height = item->property("contentHeight").toReal();
    // Truncated, and drawn shorter than its whole text (its implicit size):
    // a lone character in less room than it takes is drawn whole all the same.
    const bool shorter =
        width + sidePadding < item->implicitWidth() - 0.5 || height + endPadding < item->implicitHeight() - 0.5;
    if (item->property("truncated").toBool() && shorter)
        return item->property("elide").toInt() != Qt::ElideNone ? QStringLiteral("elided")
                                                                : QStringLiteral("cut at its last line");
    if (item->clip() && (width > item->width() - sidePadding + 1 || height > item->height() - endPadding + 1))
        return QStringLiteral("cut by its own box");
    return {};
}

QString sidewaysFault(const QQuickItem* item) {
    if (!isControl(item)) return {};
    for (const QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem()) {
        // A list's or a table's rows are its content, scrolled as such.
        if (parent->inherits("QQuickItemView") || parent->inherits("QQuickTableView")) return {};
        const QQuickItem* view = scrolledBy(parent);
        if (!view || view->property("contentWidth").toReal() <= view->width() + 1) continue;
        const QRectF shown = sceneRect(view);
        const QRectF drawn = sceneRect(item);
        if (drawn.left() < shown.left() - 1 || drawn.right() > shown.right() + 1)
            return QStringLiteral("lies past the side of %1, which scrolls sideways: only scrolling across finds it")
                .arg(describe(view));
    }
    return {};
}

bool cutAllowed(const QQuickItem* item, const QStringList& allowedCuts) {
    for (const QQuickItem* at = item; at; at = at->parentItem())
        if (!at->objectName().isEmpty() && allowedCuts.contains(at->objectName())) return true;
    return false;
}

bool wholeTextReachable(const QQuickItem* item) {
    const QString whole = shownText(item).simplified();
    const auto shows = [&whole](const QObject* object, const char* property) {
        return object->property(property).toString().simplified().contains(whole);
    };
    // An attached ToolTip and a tooltip item are both children of their
    // control; a control that makes its tooltip as the pointer rests on it
    // says its text by `toolTipText`.
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (shows(at, "toolTipText")) return true;
        for (const QObject* child : at->children()) {
            if (!child->inherits("QQuickToolTipAttached") && !child->inherits("QQuickToolTip")) continue;
            for (const char* property : {"text", "contentText", "headline"})
                if (shows(child, property)) return true;
        }
    }
    return false;
}

namespace {

bool isFocusMark(const QQuickItem* item) {
    return (item->objectName() == QLatin1String("focusMark") || item->objectName() == QLatin1String("focusFrame")) &&
           item->isVisible();
}

// A control that frames itself while focused (a field's border, a button's
// own edge) draws its mark in its border.
bool framesItself(const QQuickItem* control) {
    const QQuickItem* background = control->property("background").value<QQuickItem*>();
    for (const QQuickItem* item : {control, background}) {
        const QObject* border = item && item->isVisible() ? item->property("border").value<QObject*>() : nullptr;
        if (border && border->property("width").toReal() > 0) return true;
    }
    return false;
}

} // namespace

QString focusMarkFault(const QQuickWindow* window) {
    if (!window) return {};
    const QQuickItem* root = window->contentItem();
    // The control Tab rests on (a row rests in its list) and the mark drawn
    // round it: by the focused item, one of its holders up to the control,
    // or the frame the control lies in.
    const QQuickItem* control = nullptr;
    const QQuickItem* mark = nullptr;
    for (const QQuickItem* item = window->activeFocusItem(); item && item != root && !control;
         item = item->parentItem()) {
        for (const QQuickItem* child : item->childItems())
            if (isFocusMark(child)) mark = child;
        if (mark || item->activeFocusOnTab()) control = item;
    }
    if (control && !mark && control->parentItem())
        for (const QQuickItem* child : control->parentItem()->childItems())
            if (isFocusMark(child)) mark = child;
    if (!control) return {};
    if (!mark) return framesItself(control) ? QString() : describe(control) + QStringLiteral(" draws no focus mark");
    const QRectF whole = sceneRect(mark);
    const QRectF seen = shownPart(mark, whole) & QRectF(QPointF(0, 0), window->size());
    if (inside(whole, seen)) return {};
    return QStringLiteral("the focus mark of %1 at %2 shows only %3")
        .arg(describe(control), placeText(whole), placeText(seen));
}

QStringList layoutFaults(QQuickWindow* window, const QStringList& allowedCuts) {
    if (!window || !window->isVisible()) return {};
    QStringList faults;
    if (const QScreen* screen = window->screen()) {
        const QRect room = screen->availableGeometry();
        const QRect frame = window->frameGeometry();
        if (!room.adjusted(-1, -1, 1, 1).contains(frame))
            faults.append(
                QStringLiteral("window \"%1\" at %2 (frame included) does not lie inside the screen's room %3")
                    .arg(window->title(), placeText(frame), placeText(room)));
    }
    return faults + Audit(window, allowedCuts).run();
}

QList<QQuickWindow*> shownQuickWindows() {
    QList<QQuickWindow*> windows;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible()) windows.append(quick);
    return windows;
}

} // namespace tavro_desktopclient
