import QtQuick
import App.Colors 1.0

// The button of the setup page manager view: default, hover and on.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Setup Page Overview")
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: clicked()
    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    property bool selected: false
    readonly property bool hovered: area.containsMouse

    signal clicked()

    width: 32
    height: 32
    radius: 2
    opacity: enabled ? 1 : 0.4
    color: selected ? Colors.blue02 : hovered && enabled ? Colors.tabsUnselected : "transparent"
    Grid {
        anchors.centerIn: parent
        columns: 2
        spacing: 3
        Repeater {
            model: 4
            delegate: Rectangle {
                width: 7
                height: 7
                color: root.selected ? "white" : Colors.grey_text_2
            }
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: if (root.enabled) root.clicked()
    }
    FocusMark {}
}
