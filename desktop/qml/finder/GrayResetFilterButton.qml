import QtQuick
import App.Style 1.0

// A small circular close button.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Close")
    Accessible.onPressAction: clicked()

    property int imagePadding: 5
    property int buttonSize: 24

    signal clicked

    width: buttonSize
    height: buttonSize
    radius: buttonSize / 2
    color: area.containsMouse ? Style.hoverColor : Style.defaultControlColor

    Text {
        textFormat: Text.PlainText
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
