import QtQuick
import App.Colors 1.0

// Opens the application settings from the header.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Edit settings")
    Accessible.onPressAction: clicked()

    signal clicked

    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    width: 32
    height: 24
    radius: 4
    color: area.pressed ? Colors.selectionOn : area.containsMouse ? Colors.mouseOver : "transparent"
    border.width: 1
    border.color: Colors.gray08
    state: area.pressed ? "On" : area.containsMouse ? "Mouseover" : "Default"

    Image {
        anchors.centerIn: parent
        source: "iconSetup.png"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
    TavroToolTip {
        visible: area.containsMouse
        contentText: qsTr("Edit settings")
    }
    FocusMark {}
}
