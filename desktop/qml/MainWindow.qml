// STUB until the shell's main window lands: the window the start-up loads,
// with the docking area the workspace layouts restore into.
import QtQuick
import QtQuick.Window
import Ardo.Docking

Window {
    id: mainWindow
    objectName: "MainWindow"
    width: 1280
    height: 800
    visible: true
    title: "Tavro"

    DockingArea {
        objectName: "MainLayout-1"
        uniqueName: "MainLayout-1"
        anchors.fill: parent
    }
}
