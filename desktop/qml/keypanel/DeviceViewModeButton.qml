import QtQuick
import App.Colors 1.0

// The keypanel editor's switch to and from the device view: unavailable,
// available but inactive, or active, each with a hover form. Unavailable
// (a keypanel without a device view) it does nothing, so it is switched
// off; its outline still reads at 3:1 on the bar, in a dimmer grey.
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
    readonly property color outlineColor: available ? Colors.grey_text_2 : Colors.gray02
    readonly property bool hovered: area.containsMouse

    signal clicked()

    width: 31
    height: 28
    radius: 2
    enabled: available
    color: active ? Colors.blue02 : hovered && available ? Colors.tabsUnselected : "transparent"
    border.width: 1
    border.color: outlineColor

    Rectangle {
        anchors.centerIn: parent
        width: 15
        height: 11
        color: "transparent"
        border.width: 2
        border.color: root.active ? "white" : root.outlineColor
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
    FocusMark {}
}
