import QtQuick
import Ardo.Docking

// Base of every title-bar view: what the bar shows comes from its
// controller; a press on it focuses the dock when the configuration says so.
Rectangle {
    id: titleBar

    property TitleBarController titleBarController: null
    property int heightWhenVisible: 30
    readonly property string title: titleBarController ? titleBarController.title : ""
    readonly property bool isFocused: titleBarController ? titleBarController.isFocused : false
    readonly property bool isFloating: titleBarController ? titleBarController.isFloating : false
    readonly property bool isMaximized: titleBarController ? titleBarController.isMaximized : false
    readonly property bool closeButtonEnabled: titleBarController ? titleBarController.closeButtonEnabled : false
    readonly property bool hovered: pressArea.containsMouse

    visible: titleBarController ? titleBarController.shown : false
    height: visible ? heightWhenVisible : 0
    implicitHeight: height

    MouseArea {
        id: pressArea
        anchors.fill: parent
        hoverEnabled: true
        onPressed: mouse => {
            if (titleBar.titleBarController)
                titleBar.titleBarController.clicked();
            mouse.accepted = false;
        }
    }
}
