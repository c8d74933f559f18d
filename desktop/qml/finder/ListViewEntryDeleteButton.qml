import QtQuick
import App.Style 1.0

// Removes one list entry.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Remove")
    Accessible.onPressAction: clicked()

    property int buttonSize: 16

    signal clicked

    width: buttonSize
    height: buttonSize
    radius: buttonSize / 2
    color: area.pressed ? Style.enabledColor : area.containsMouse ? Style.textColor.dialogTitle : Style.removeColor
    state: area.pressed ? "On" : area.containsMouse ? "Mouseover" : "Default"

    Image {
        anchors.fill: parent
        anchors.margins: 5
        source: "close_grey_text_3.png"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
