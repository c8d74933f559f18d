#pragma once
// A group of tabbed docks, with its view: a leaf of a docking area (its
// members include closed and floating docks that keep their place here) or
// the content of a floating window. While its area lacks the room to show
// it beside its neighbours, an area's group is folded into another one: its
// docks show as that group's tabs, yet stay members here, so that they come
// back when the room does. Published to its view as "groupController".
// Main thread only.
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
    // The members docked here (in the area, or in the floating window).
    QList<DockWidget*> dockedMembers() const;
    // Docks shown here as tabs: none while folded, else the docked members
    // and then those of each group folded into this one.
    QList<DockWidget*> shownDocks() const;
    bool hasShownDocks() const { return !shownDocks().isEmpty(); }
    // The group whose tabs show this group's docks: itself, or the one it
    // is folded into (as far as that one is folded itself).
    DockGroup* showingGroup();
    DockGroup* foldedInto() const { return foldedInto_; }
    // The folding as data: the area decides it anew and then calls
    // foldingChanged() on the groups, for their views.
    void foldInto(DockGroup* keeper);
    void unfold();
    void foldingChanged();
    // The dock in front among the docked members, as a layout saves it.
    DockWidget* memberInFront() const;
    void addMember(DockWidget* dock);
    void removeMember(DockWidget* dock);
    // Tells the group that a member's state changed.
    void memberChanged();

    DockWidget* currentDock() const;
    int currentIndex() const;
    // Brings the dock to the front of the tabs that show it (its own
    // group's and, while folded, the keeper's).
    void setCurrentDock(DockWidget* dock);
    // Which of the shown docks is in front, set as data while the area
    // folds groups, before their views are told.
    void setShownFront(DockWidget* dock) { shownFront_ = dock; }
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
    // Tells this group's views that its tabs changed, or its front.
    void notifyTabs();
    void notifyFront();
    // This group and each one it is folded into, up to the showing group.
    QList<DockGroup*> foldChain();
    // The docked members and those of the groups folded into this one.
    QList<DockWidget*> carriedDocks() const;

    QPointer<DockingArea> area_;
    QPointer<FloatingWindow> window_;
    TitleBarController* titleBar_; // owned as children
    TabBarController* tabBar_;
    QList<QPointer<DockWidget>> members_;
    // The front among the docked members, and the front of the tabs shown
    // (a dock of a group folded in may be there).
    QPointer<DockWidget> current_;
    QPointer<DockWidget> shownFront_;
    QPointer<DockGroup> foldedInto_;
    QList<QPointer<DockGroup>> foldedIn_;
    LaterPtr<QQuickItem> view_;
    LaterPtr<QQuickItem> fallbackStack_;
    QPointer<QQuickItem> stackItem_;
};

} // namespace ardo::docking
