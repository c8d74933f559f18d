import QtQuick
import App.Style 1.0

// A small circular close button.
Rectangle {
    id: root

    property int imagePadding: 5
    property int buttonSize: 24

    signal clicked

    width: buttonSize
    height: buttonSize
    radius: buttonSize / 2
    color: area.containsMouse ? Style.hoverColor : Style.defaultControlColor

    Text {
        anchors.centerIn: parent
        text: "\u2715"
        color: Style.textColor.highlighted
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
