import QtQuick
import QtQuick.Controls
import Ardo.Docking

// Three docks in the main window: a port whose name holds ";", the
// property editor and a dock without a widget id.
ApplicationWindow {
    id: window

    property int keypanelsMade: 0

    function createKeypanel(port) {
        keypanelsMade += 1;
        return keypanel.createObject(area, {
                "uniqueName": "Keypanel Editor " + (100 + keypanelsMade),
                "title": "Keypanel Editor;" + (100 + keypanelsMade)
            });
    }

    width: 1000
    height: 600
    visible: true

    DockingArea {
        id: area
        objectName: "area"
        width: window.width
        height: window.height
        uniqueName: "MainLayout-1"

        DockWidget {
            id: port
            uniqueName: "Port"
            title: "Studio;A;7"
            Item {}
        }
        DockWidget {
            id: properties
            uniqueName: "Properties"
            title: "Properties;1"
            Item {}
        }
        DockWidget {
            id: plain
            uniqueName: "Plain"
            title: "Plain"
            Item {}
        }
        Component.onCompleted: {
            addDockWidget(port, DockingArea.Left);
            addDockWidget(properties, DockingArea.Right, null, 0.3);
            addDockWidget(plain, DockingArea.Bottom, port, 0.5);
        }
    }

    Component {
        id: keypanel
        DockWidget {
            Item {}
        }
    }
}
