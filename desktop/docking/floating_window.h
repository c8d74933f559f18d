#pragma once
// A top-level window holding one group of docks, with its view. Published
// to its view as "floatingWindowController". It is titled after its current
// dock and the main window ("Names Editor - <main window's title>"), lies
// inside its screen's available geometry, frame and all, opens at most at
// floatingShare of that room, is never smaller than its docks' minimum sizes
// where that share has the room (else its view scrolls), and deletes itself (later) once no dock is left in it. While a
// popup of its own shows (a dialog, a menu), it comes to the front; while one
// of the main window's shows over it, it steps aside (beside the popup where
// the screen has the room, else it stays put with the popup's area cut out
// of it, as the window manager keeps it above the main window) and comes
// back where it was. Main thread only.
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRect>

#include <memory>

#include "desktop/docking/dock_views.h"

class QQuickWindow;

namespace ardo::docking {

// QML's types need their properties' and invokables' types whole.
Q_MOC_INCLUDE("desktop/docking/dock_bars.h")
Q_MOC_INCLUDE("desktop/docking/dock_group.h")
Q_MOC_INCLUDE("desktop/docking/dock_widget.h")

class DockGroup;
class DockWidget;
class PopupWatcher;
class TitleBarController;

class FloatingWindow : public QObject {
    Q_OBJECT
    // FloatingWindow is the view (FloatingWindow.qml) this controls.
    QML_NAMED_ELEMENT(FloatingWindowController)
    QML_UNCREATABLE("A floating dock makes its window")
    Q_PROPERTY(ardo::docking::TitleBarController* titleBar READ titleBar CONSTANT)
    Q_PROPERTY(QQuickItem* dropArea READ dropArea CONSTANT)
    Q_PROPERTY(bool isMaximized READ isMaximized NOTIFY maximizedChanged)
    // What the drop area needs to show its docks at their guests' minimum
    // sizes; the view scrolls while it shows less.
    Q_PROPERTY(QSize contentMinimumSize READ contentMinimumSize NOTIFY contentMinimumSizeChanged)
    // The item the view shows the drop area in (the drop area's own extent
    // when the view sets none): what of the window is not chrome.
    Q_PROPERTY(QQuickItem* viewport READ viewport WRITE setViewport NOTIFY viewportChanged)
    // The window system draws a frame with a title bar and window buttons
    // around the window: the view then leaves its own title and buttons out.
    Q_PROPERTY(bool systemFramed READ systemFramed NOTIFY systemFramedChanged)
public:
    // Where a geometry's top-left corner goes: the content's corner (a
    // geometry the window had before), or the window system's frame's (a dock
    // floated from its place, whose title bar must not cover what lies above).
    enum class Placement { Content, Frame };

    // Made for its first dock, which sets the engine of the view.
    FloatingWindow(DockWidget* firstDock, const QRect& geometry, QObject* parent,
                   Placement placement = Placement::Content);
    ~FloatingWindow() override;

    QQuickWindow* window() const { return window_.get(); }
    DockGroup* group() const { return group_.get(); }
    TitleBarController* titleBar() const { return titleBar_; }
    QQuickItem* dropArea() const { return dropArea_.get(); }
    QQuickItem* viewItem() const { return view_.get(); }

    QSize contentMinimumSize() const { return contentMinimumSize_; }
    QQuickItem* viewport() const { return viewport_; }
    void setViewport(QQuickItem* viewport);
    bool systemFramed() const { return systemFramed_; }

    bool isMaximized() const;
    void toggleMaximized();
    void setMaximized(bool maximized);
    // The window's geometry when not maximised.
    QRect normalGeometry() const;
    void raise();
    // Docks every dock back to its place in an area.
    void dockAllBack();
    Q_INVOKABLE void geometryUpdated() {}

    void groupChanged();

signals:
    void maximizedChanged();
    void contentMinimumSizeChanged();
    void viewportChanged();
    void systemFramedChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitGroup();
    void updateTitle();
    // Raises the window's minimum size to what its docks' guests need, as
    // far as the screen has room, grows the window to it and keeps it on
    // the screen.
    void fitDocks();
    void scheduleFitDocks();
    // True when the framing changed.
    bool updateSystemFramed();
    // Out of the way of the main window's popups that it would cover.
    void followMainPopups();
    void focusCurrentDock();
    // `covered`: the popups it would cover, united; null for none.
    void stepAside(const QRect& covered);

    std::unique_ptr<QQuickWindow> window_;
    LaterPtr<DockGroup> group_;
    TitleBarController* titleBar_; // owned as a child
    LaterPtr<QQuickItem> dropArea_;
    LaterPtr<QQuickItem> view_;
    QRect normalGeometry_;
    QPointer<QWindow> mainWindow_;
    QPointer<QQuickItem> viewport_;
    QSize contentMinimumSize_;
    bool systemFramed_ = false;
    PopupWatcher* ownPopups_;            // owned as a child
    PopupWatcher* mainPopups_ = nullptr; // owned as a child
    bool steppedAside_ = false;
    QRect asideGeometry_;
    bool closing_ = false;
    bool fitPending_ = false;
    QPointer<QQuickItem> watchedGuest_;
    QMetaObject::Connection guestWatch_[2];
    // Until the window system has framed and placed the window, its first
    // placement is checked again.
    bool placementPending_ = true;
    bool openingFit_ = true;
};

} // namespace ardo::docking
