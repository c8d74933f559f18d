import QtQuick
import QtQuick.Window
import Ardo.Docking

// A small arrangement: two docks left and right, one hidden between them,
// one to tab and one that floats; docks made at run time come from
// makeDock, which the restore also reaches through the factory function.
Window {
    id: window

    property var floatingSeenDuringRestore: []
    property var madeByFactory: []

    function makeDock(name) {
        return runtimeDock.createObject(area, {
                "uniqueName": name,
                "title": name + ";" + name.split(" ").pop()
            });
    }

    title: "Docking scene"
    width: 1000
    height: 600
    x: 50
    y: 40
    visible: true

    DockingArea {
        id: area
        objectName: "area"
        width: window.width
        height: window.height
        uniqueName: "MainLayout-1"

        DockWidget {
            id: left
            uniqueName: "Left"
            title: "Left;0"
            Rectangle {
                property size kddockwidgets_min_size: Qt.size(100, -1)
            }
        }
        DockWidget {
            id: right
            uniqueName: "Right"
            title: "Right;1"
            Item {}
        }
        DockWidget {
            id: hidden
            uniqueName: "Hidden"
            title: "Hidden;2"
            Item {}
        }
        DockWidget {
            id: tabbed
            uniqueName: "Tabbed"
            title: "Tabbed;3"
            Item {}
        }
        // Never docked: it opens floating, and its guest needs more than
        // a floating window's first size, and opens taller than it needs.
        DockWidget {
            uniqueName: "Wide"
            title: "Wide;5"
            Item {
                property size kddockwidgets_min_size: Qt.size(560, 400)
                property size preferredFloatingSize: Qt.size(-1, 520)
            }
        }
        DockWidget {
            id: floaty
            uniqueName: "Floaty"
            title: "Floaty;4"
            onIsFloatingChanged: window.floatingSeenDuringRestore.push(DockHelpers.restoreInProgress)
            Item {}
        }

        Component.onCompleted: {
            addDockWidget(left, DockingArea.Left);
            addDockWidget(right, DockingArea.Right, null, 0.7);
            addDockWidget(hidden, DockingArea.Left, right, 0.3, true);
            addDockWidget(tabbed, DockingArea.Right, null, 0.2, true);
            addDockWidget(floaty, DockingArea.Bottom, null, 0.25, true);
        }
    }

    Component {
        id: runtimeDock
        DockWidget {
            Item {}
        }
    }

    Component.onCompleted: DockingConfig.dockWidgetFactoryFunc = function (name) {
        if (!name.startsWith("Keypanel Editor "))
            return null;
        madeByFactory.push(name);
        return makeDock(name);
    }
}
