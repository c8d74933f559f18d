#include "desktop/app/accessible_item_states.h"

#include "desktop/app/accessible_focus_names.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qaccessiblequickview_p.h>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquicktext_p.h>

#include <QTextDocumentFragment>

#include <algorithm>

namespace tavro_desktopclient {
namespace {

// The part of `area` (in the item's scene) that every clipping parent of the
// item, and its window, shows.
QRectF visiblePart(const QQuickItem& item, QRectF area) {
    for (const QQuickItem* parent = item.parentItem(); parent != nullptr && !area.isEmpty();
         parent = parent->parentItem())
        if (parent->clip()) area = area.intersected(parent->mapRectToScene(parent->boundingRect()));
    if (const QQuickWindow* window = item.window()) area = area.intersected(QRectF(QPointF(0, 0), window->size()));
    return area;
}

// Whether nothing of the item lies inside every clipping parent and the
// window: a row or key scrolled out of its view. An item of no size (a
// positioner whose children carry the content) is left as Qt says.
bool clippedAway(const QQuickItem& item) {
    const QRectF own = item.mapRectToScene(item.boundingRect());
    return !own.isEmpty() && visiblePart(item, own).isEmpty();
}

// Roles whose children are their content, read one by one: a control
// (button, check box, list) speaks for what it draws itself.
bool holdsContent(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Dialog:
    case QAccessible::Window:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::Client:
    case QAccessible::Form:
    case QAccessible::Section:
    case QAccessible::LayeredPane: return true;
    default: return false;
    }
}

// Inside a popup (a dialog, a note over a view) or a window of a dialog's
// own: where a text drawn is a message, not a caption the main window's
// controls already carry in their names.
bool inDialog(const QQuickItem& item) {
    for (const QQuickItem* at = &item; at; at = at->parentItem())
        if (at->inherits("QQuickPopupItem")) return true;
    const QQuickWindow* window = item.window();
    return window && (window->flags() & Qt::WindowType_Mask) == Qt::Dialog;
}

QString plainWords(const QQuickText& text) {
    // Rich text (a count coloured inside its sentence) is read as its words.
    return text.textFormat() == QQuickText::PlainText ? text.text()
                                                      : QTextDocumentFragment::fromHtml(text.text()).toPlainText();
}

// Qt Quick 6.4 leaves a Text out of the tree unless the view gives it an
// Accessible: a dialog's message would be drawn and never heard. Each text
// shown under the item, reached through items that have no interface of
// their own (as Qt lists children), is made a static text named after what
// it draws, following its changes.
void exposeTexts(QQuickItem& item) {
    for (QQuickItem* child : item.childItems()) {
        if (!child->isVisible()) continue;
        if (QQuickItemPrivate::get(child)->isAccessible) continue;
        if (auto* text = qobject_cast<QQuickText*>(child)) {
            auto* attached = qobject_cast<QQuickAccessibleAttached*>(
                qmlAttachedPropertiesObject<QQuickAccessibleAttached>(text, true));
            if (!attached) continue;
            attached->setRole(QAccessible::StaticText);
            const auto name = [text, attached] { attached->setName(plainWords(*text)); };
            name();
            QObject::connect(text, &QQuickText::textChanged, attached, name);
            continue;
        }
        exposeTexts(*child);
    }
}

class EnabledStateItem final : public QAccessibleQuickItem {
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    int childCount() const override {
        exposeDialogTexts();
        return QAccessibleQuickItem::childCount();
    }
    QAccessibleInterface* child(int index) const override {
        exposeDialogTexts();
        return QAccessibleQuickItem::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        exposeDialogTexts();
        return QAccessibleQuickItem::indexOfChild(child);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleQuickItem::state();
        if (!item()->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
        }
        if (!state.invisible && clippedAway(*item())) state.offscreen = true;
        // Hidden (folded into a menu, on a page not shown), Tab passes it by.
        if (!item()->isVisible()) state.focusable = false;
        // Qt reports every text focusable; one that says it is no stop (a
        // caption, a count) is read as it says.
        if (const auto* attached = qobject_cast<QQuickAccessibleAttached*>(
                qmlAttachedPropertiesObject<QQuickAccessibleAttached>(item(), false));
            attached && attached->role() == QAccessible::StaticText && !attached->focusable())
            state.focusable = false;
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

    void exposeDialogTexts() const {
        if (item() && holdsContent(role()) && inDialog(*item())) exposeTexts(*item());
    }

    // What of the item shows, not the whole of it: a table wider than the
    // body that scrolls it would send a reader's highlight and a magnifier
    // past its window. An item shown nowhere keeps an empty extent at the
    // nearest point that shows.
    QRect rect() const override {
        const QRect whole = QAccessibleQuickItem::rect();
        const QQuickWindow* window = item()->window();
        if (whole.isEmpty() || !window) return whole;
        const QPoint origin = window->mapToGlobal(QPoint(0, 0));
        const QRect inScene = whole.translated(-origin);
        const QRect shown = visiblePart(*item(), inScene).toAlignedRect() & inScene;
        if (!shown.isEmpty()) return shown.translated(origin);
        const QRect room(QPoint(0, 0), window->size());
        const QPoint nearest(std::clamp(inScene.x(), room.left(), room.right()),
                             std::clamp(inScene.y(), room.top(), room.bottom()));
        return QRect(nearest + origin, QSize(0, 0));
    }
};

// A dialog of its own window (a chooser, a question over an editor) draws
// its texts straight on the window: they are exposed as the window is read.
class DialogWindow final : public QAccessibleQuickWindow {
public:
    using QAccessibleQuickWindow::QAccessibleQuickWindow;

    int childCount() const override {
        expose();
        return QAccessibleQuickWindow::childCount();
    }
    QAccessibleInterface* child(int index) const override {
        expose();
        return QAccessibleQuickWindow::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        expose();
        return QAccessibleQuickWindow::indexOfChild(child);
    }

private:
    void expose() const {
        const auto* shown = static_cast<const QQuickWindow*>(object());
        if (QQuickItem* content = shown ? shown->contentItem() : nullptr) exposeTexts(*content);
    }
};

// Asked with each class name of the object's, most derived first, so it
// answers before Qt's own factory, which matches on "QQuickItem" only. The
// same items as Qt's get an interface: those that assistive technology sees.
QAccessibleInterface* itemInterface(const QString&, QObject* object) {
    if (auto* window = qobject_cast<QQuickWindow*>(object))
        return (window->flags() & Qt::WindowType_Mask) == Qt::Dialog ? new DialogWindow(window) : nullptr;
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
