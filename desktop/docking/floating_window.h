#pragma once
// A top-level window holding one group of docks, with its view. Published
// to its view as "floatingWindowController". It is titled after its current
// dock and the main window ("Names Editor - <main window's title>"), is never
// smaller than its docks' minimum sizes, and deletes itself (later) once no
// dock is left in it. Main thread only.
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRect>

#include <memory>

#include "desktop/docking/dock_views.h"

class QQuickWindow;

namespace ardo::docking {

class DockGroup;
class DockWidget;
class TitleBarController;

class FloatingWindow : public QObject {
    Q_OBJECT
    Q_PROPERTY(ardo::docking::TitleBarController* titleBar READ titleBar CONSTANT)
    Q_PROPERTY(QQuickItem* dropArea READ dropArea CONSTANT)
    Q_PROPERTY(bool isMaximized READ isMaximized NOTIFY maximizedChanged)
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

private:
    void fitGroup();
    void updateTitle();
    // Raises the window's minimum size to what its docks' guests need, and
    // grows the window to it.
    void fitDocks();
    void scheduleFitDocks();

    std::unique_ptr<QQuickWindow> window_;
    LaterPtr<DockGroup> group_;
    TitleBarController* titleBar_; // owned as a child
    LaterPtr<QQuickItem> dropArea_;
    LaterPtr<QQuickItem> view_;
    QRect normalGeometry_;
    QPointer<QWindow> mainWindow_;
    bool closing_ = false;
    bool fitPending_ = false;
};

} // namespace ardo::docking
