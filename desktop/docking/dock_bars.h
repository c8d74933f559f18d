#pragma once
// What the title-bar and tab-bar views of a group or floating window see and
// call. Main thread only.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ardo::docking {

// QML's types need their properties' and invokables' types whole.
Q_MOC_INCLUDE("desktop/docking/dock_group.h")
Q_MOC_INCLUDE("desktop/docking/dock_widget.h")
Q_MOC_INCLUDE("desktop/docking/floating_window.h")

class DockGroup;
class DockWidget;
class FloatingWindow;

// The title bar of a group (acts on its current dock) or of a floating
// window (acts on the whole window).
class TitleBarController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A group or floating window makes its title bar")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool isFloating READ isFloating NOTIFY changed)
    Q_PROPERTY(bool isMaximized READ isMaximized NOTIFY changed)
    Q_PROPERTY(bool closeButtonEnabled READ closeButtonEnabled NOTIFY changed)
    Q_PROPERTY(bool isFocused READ isFocused NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    // A floating window's bar whose window the window system frames: that
    // frame has the title and the window buttons.
    Q_PROPERTY(bool systemFramed READ systemFramed NOTIFY changed)
public:
    TitleBarController(DockGroup* group, FloatingWindow* window, QObject* parent);

    QString title() const;
    bool isFloating() const;
    bool isMaximized() const;
    bool closeButtonEnabled() const;
    bool isFocused() const;
    bool shown() const;
    bool systemFramed() const;

    // Docked: floats the group. Floating: docks every dock of the window
    // back to its remembered place.
    Q_INVOKABLE void floatButtonClicked();
    // Floating: toggles the window maximised. Docked: nothing (no maximising
    // inside the area).
    Q_INVOKABLE void maximizeButtonClicked();
    Q_INVOKABLE void closeButtonClicked();
    // Floats the group's docks into one window (nothing when floating).
    Q_INVOKABLE void makeFloating();
    // Toggles maximised the window this bar's docks float in.
    Q_INVOKABLE void toggleMaximized();
    // A press on the bar: gives the current dock the focus when the
    // configuration says so.
    Q_INVOKABLE void clicked();

    void notifyChanged() { emit changed(); }

signals:
    void changed();

private:
    QList<DockWidget*> docks() const;
    DockWidget* currentDock() const;
    FloatingWindow* targetWindow() const;

    QPointer<DockGroup> group_;
    QPointer<FloatingWindow> window_;
    QPointer<FloatingWindow> lastFloated_;
};

class TabBarController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A group makes its tab bar")
    Q_PROPERTY(QList<QObject*> dockWidgetModel READ dockWidgetModel NOTIFY dockWidgetModelChanged)
    Q_PROPERTY(int count READ count NOTIFY dockWidgetModelChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int hoveredTabIndex READ hoveredTabIndex WRITE setHoveredTabIndex NOTIFY hoveredTabIndexChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY dockWidgetModelChanged)
public:
    TabBarController(DockGroup* group, QObject* parent);

    QList<QObject*> dockWidgetModel() const;
    int count() const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    int hoveredTabIndex() const { return hoveredTabIndex_; }
    void setHoveredTabIndex(int index);
    // Tabs show once a group holds more than one dock.
    bool shown() const { return count() > 1; }

    Q_INVOKABLE ardo::docking::DockWidget* dockWidgetAt(int index) const;
    Q_INVOKABLE void closeAtIndex(int index);
    Q_INVOKABLE void addDockWidgetAsTab(ardo::docking::DockWidget* dock);

    void notifyDocksChanged() { emit dockWidgetModelChanged(); }
    void notifyCurrentChanged() { emit currentIndexChanged(); }

signals:
    void dockWidgetModelChanged();
    void currentIndexChanged();
    void hoveredTabIndexChanged(int index);

private:
    QPointer<DockGroup> group_;
    int hoveredTabIndex_ = -1;
};

} // namespace ardo::docking
