#pragma once
// Every dock widget by unique name, every docking area and every floating
// window that exists. Entries register and leave themselves. Main thread
// only.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace ardo::docking {

class DockingArea;
class DockWidget;
class FloatingWindow;

class DockRegistry : public QObject {
    Q_OBJECT
    // QML's types need their invokables' types whole.
    Q_MOC_INCLUDE("desktop/docking/dock_widget.h")
    Q_MOC_INCLUDE("desktop/docking/docking_area.h")
    QML_ELEMENT
    QML_SINGLETON
public:
    static DockRegistry& instance();
    // QML's instance is the process-wide one, which no engine may delete.
    static DockRegistry* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE ardo::docking::DockWidget* dockByName(const QString& uniqueName) const;
    Q_INVOKABLE ardo::docking::DockingArea* areaByName(const QString& uniqueName) const;
    QList<DockWidget*> dockWidgets() const;
    QList<DockingArea*> areas() const;
    QList<FloatingWindow*> floatingWindows() const;

    // A second dock of a name already taken is refused (false).
    bool registerDock(DockWidget* dock);
    void unregisterDock(DockWidget* dock);
    void registerArea(DockingArea* area);
    void unregisterArea(DockingArea* area);
    void registerFloatingWindow(FloatingWindow* window);
    void unregisterFloatingWindow(FloatingWindow* window);
    // The floating window last activated or raised is in front of the others.
    void bringFloatingWindowToFront(FloatingWindow* window);
    FloatingWindow* frontFloatingWindow() const;

signals:
    void dockWidgetAdded(ardo::docking::DockWidget* dock);

private:
    DockRegistry() = default;

    template <typename T>
    static QList<T*> alive(const QList<QPointer<T>>& entries);

    QList<QPointer<DockWidget>> docks_;
    QList<QPointer<DockingArea>> areas_;
    QList<QPointer<FloatingWindow>> floatingWindows_; // back to front
};

} // namespace ardo::docking
