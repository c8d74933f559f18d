#pragma once
// Where the popups of one window lie on the screen while they show:
// dialogs, menus and drop-down lists, not tooltips, which show and go with
// the pointer. Popups live in the window's overlay item, which Qt Quick
// makes with the window's first popup. Main thread only.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QQuickItem;
class QQuickWindow;

namespace ardo::docking {

class PopupWatcher : public QObject {
    Q_OBJECT
public:
    PopupWatcher(QQuickWindow* window, QObject* parent);

    // Each shown popup's area in screen coordinates.
    QList<QRect> shownPopups() const;
    bool anyShown() const { return !shownPopups().isEmpty(); }

signals:
    // A popup showed, went, moved or changed its size.
    void changed();

private:
    void findOverlay();
    void watchPopups();

    // Kept apart from the window: a window on its way out reports the
    // removal of its items while it can no longer be asked for them.
    QPointer<QQuickItem> content_;
    QPointer<QQuickItem> overlay_;
    QList<QPointer<QQuickItem>> watched_;
};

} // namespace ardo::docking
