import QtQuick
import App.Style 1.0

// The frame around the control that holds the keyboard focus, shown only
// while its dialog is being navigated by keyboard.
Rectangle {
    property bool shown: false

    objectName: "focusFrame"

    anchors.fill: parent
    anchors.margins: -2
    z: 10
    radius: 4
    visible: shown && parent !== null && parent.activeFocus
    color: "transparent"
    border.width: 1
    border.color: Style.hoverColor
}
