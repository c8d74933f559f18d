import QtQuick
import Ardo.Docking

// The default floating window view: a title bar over the window's group.
Rectangle {
    id: floatingWindow

    readonly property FloatingWindowController controller: floatingWindowController
    readonly property int margins: 4

    color: "#404040"

    Loader {
        id: titleBarLoader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: floatingWindow.margins
        source: dockViewFactory.titleBarFilename()
        onLoaded: item.titleBarController = floatingWindow.controller.titleBar
    }
    Item {
        id: dropAreaHolder
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBarLoader.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: floatingWindow.margins
        anchors.rightMargin: floatingWindow.margins
        anchors.bottomMargin: floatingWindow.margins
    }
    Component.onCompleted: {
        const area = controller.dropArea;
        area.parent = dropAreaHolder;
        area.anchors.fill = dropAreaHolder;
    }
}
