import QtQuick
import App.Colors 1.0

// Shows or hides a password: each click turns `showText`.
Rectangle {
    id: root

    property bool showText: false
    readonly property bool hovered: area.containsMouse

    width: 22
    height: 22
    radius: 11
    color: hovered ? Colors.grey_text_2 : "transparent"
    border.width: 1
    border.color: Colors.grey_text_3
    Rectangle {
        anchors.centerIn: parent
        width: 8
        height: 8
        radius: 4
        color: root.showText ? Colors.yellow : Colors.grey_text_3
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.showText = !root.showText
    }
}
