import QtQuick
import QtQuick.Window
import Ardo.Docking

// The docks of the main window, without their editors; keypanel editors
// come from the factory function as in the program.
Window {
    id: window

    function makeKeypanel(number) {
        return keypanel.createObject(area, {
                "uniqueName": "Keypanel Editor " + number,
                "title": "Keypanel Editor;" + number
            });
    }

    width: 1000
    height: 800
    visible: true

    DockingArea {
        id: area
        objectName: "area"
        width: window.width
        height: window.height
        uniqueName: "MainLayout-1"

        Repeater {
            model: ["Intercom Manager", "Properties", "PL Editor", "IFB Editor", "IFB SL Editor", "SL Editor",
                "AGRP Editor", "Names Editor", "Debug Window"]
            delegate: Item {
                required property string modelData
                DockWidget {
                    uniqueName: modelData
                    title: modelData + ";0"
                    Item {}
                }
            }
        }

        Component.onCompleted: {
            addDockWidget(DockRegistry.dockByName("Intercom Manager"), DockingArea.Left);
            addDockWidget(window.makeKeypanel(100), DockingArea.Right, null, 0.72);
            addDockWidget(DockRegistry.dockByName("Properties"), DockingArea.Right, null, 0.15);
        }
    }

    Component {
        id: keypanel
        DockWidget {
            Item {}
        }
    }

    Component.onCompleted: DockingConfig.dockWidgetFactoryFunc = function (name) {
        return makeKeypanel(name.split(" ").pop());
    }
}
