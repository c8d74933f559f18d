#pragma once
// A group of tabbed docks, with its view: a leaf of a docking area (its
// members include closed and floating docks that keep their place here) or
// the content of a floating window. Published to its view as
// "groupController". Main thread only.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>

#include "desktop/docking/dock_views.h"

namespace ardo::docking {

// QML's types need their properties' and invokables' types whole.
Q_MOC_INCLUDE("desktop/docking/dock_bars.h")
Q_MOC_INCLUDE("desktop/docking/dock_widget.h")
Q_MOC_INCLUDE("desktop/docking/docking_area.h")
Q_MOC_INCLUDE("desktop/docking/floating_window.h")

class DockingArea;
class DockWidget;
class FloatingWindow;
class TabBarController;
class TitleBarController;

class DockGroup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A docking area makes its groups")
    Q_PROPERTY(ardo::docking::TitleBarController* titleBar READ titleBar CONSTANT)
    Q_PROPERTY(ardo::docking::TabBarController* tabBar READ tabBar CONSTANT)
    Q_PROPERTY(QQuickItem* stackItem READ stackItem WRITE setStackItem NOTIFY stackItemChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)
    Q_PROPERTY(bool isMDI READ isMDI CONSTANT)
    Q_PROPERTY(bool isFloating READ isFloating CONSTANT)
public:
    DockGroup(DockingArea* area, FloatingWindow* window);
    ~DockGroup() override;

    TitleBarController* titleBar() const { return titleBar_; }
    TabBarController* tabBar() const { return tabBar_; }
    QQuickItem* stackItem() const { return stackItem_; }
    void setStackItem(QQuickItem* item);
    bool isMDI() const { return false; }
    bool isFloating() const { return window_ != nullptr; }
    DockingArea* area() const { return area_; }
    FloatingWindow* floatingWindow() const { return window_; }

    // Docks placed here, in tab order.
    QList<DockWidget*> members() const;
    // Docks shown here as tabs: the members docked here.
    QList<DockWidget*> shownDocks() const;
    bool hasShownDocks() const { return !shownDocks().isEmpty(); }
    void addMember(DockWidget* dock);
    void removeMember(DockWidget* dock);
    // Tells the group that a member's state changed.
    void memberChanged();

    DockWidget* currentDock() const;
    int currentIndex() const;
    void setCurrentDock(DockWidget* dock);
    void setCurrentIndex(int index);

    // The view, made on first use inside parent, placed at geometry.
    void showView(QQuickItem* parent, const QRectF& geometry);
    void hideView();
    QQuickItem* viewItem() const { return view_.get(); }
    Q_INVOKABLE void geometryUpdated() { layoutDocks(); }
    // Mouse redirection serves MDI resizing, which is not offered.
    Q_INVOKABLE void redirectMouseEvents(QObject*) {}

signals:
    void stackItemChanged();
    void currentChanged();

private:
    void layoutDocks();
    void ensureView(QQuickItem* parent);
    void changed();

    QPointer<DockingArea> area_;
    QPointer<FloatingWindow> window_;
    TitleBarController* titleBar_; // owned as children
    TabBarController* tabBar_;
    QList<QPointer<DockWidget>> members_;
    QPointer<DockWidget> current_;
    LaterPtr<QQuickItem> view_;
    LaterPtr<QQuickItem> fallbackStack_;
    QPointer<QQuickItem> stackItem_;
};

} // namespace ardo::docking
