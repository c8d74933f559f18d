import QtQuick
import App.Style 1.0

// An image button with default, hover and on states.
Rectangle {
    id: root

    property bool selected: false
    property url imageSource: ""

    signal clicked

    width: 24
    height: 24
    radius: 3
    color: selected ? Style.enabledColor : area.containsMouse ? Style.hoverColor : "transparent"

    Image {
        anchors.centerIn: parent
        source: root.imageSource
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: if (root.enabled) root.clicked()
    }
}
