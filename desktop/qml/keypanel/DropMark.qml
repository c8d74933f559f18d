import QtQuick
import App.Style 1.0

// The frame round a key block that a drop would land on, just outside it.
Rectangle {
    anchors.fill: parent
    anchors.margins: -3
    z: 10
    radius: 6
    color: "transparent"
    border.width: 2
    border.color: Style.hoverColor
}
