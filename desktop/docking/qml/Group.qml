import QtQuick
import Ardo.Docking

// The default group view: title bar, tab bar and the stack that shows the
// current dock.
Rectangle {
    id: group

    readonly property DockGroup controller: groupController

    color: "#1e1e1e"
    border.color: "#444444"

    Loader {
        id: titleBarLoader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 1
        source: dockViewFactory.titleBarFilename()
        onLoaded: item.titleBarController = Qt.binding(() => group.controller ? group.controller.titleBar : null)
    }
    Loader {
        id: tabBarLoader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBarLoader.bottom
        anchors.leftMargin: 1
        anchors.rightMargin: 1
        source: dockViewFactory.tabbarFilename()
        onLoaded: {
            item.groupController = Qt.binding(() => group.controller);
            item.tabBarController = Qt.binding(() => group.controller ? group.controller.tabBar : null);
        }
    }
    Item {
        id: stack
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: tabBarLoader.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 1
    }
    Component.onCompleted: controller.stackItem = stack
}
