import QtQuick
import App.Colors 1.0

// The keypanel editor's switch to and from the device view: unavailable,
// available but inactive, or active, each with a hover form.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Device View")
    Accessible.checkable: true
    Accessible.checked: active
    Accessible.onPressAction: clicked()
    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    property bool available: false
    property bool active: false
    readonly property bool hovered: area.containsMouse

    signal clicked()

    width: 31
    height: 28
    radius: 2
    color: active ? Colors.blue02 : hovered && available ? Colors.tabsUnselected : "transparent"
    border.width: 1
    border.color: available ? Colors.grey_text_2 : Colors.grey_text_4
    opacity: available ? 1 : 0.5

    Rectangle {
        anchors.centerIn: parent
        width: 15
        height: 11
        color: "transparent"
        border.width: 2
        border.color: root.active ? "white" : root.available ? Colors.grey_text_2 : Colors.grey_text_4
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
    FocusMark {}
}
