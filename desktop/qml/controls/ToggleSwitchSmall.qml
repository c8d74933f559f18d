import QtQuick
import App.Style 1.0

// A small switch; a click only reports itself, its user decides the state.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.CheckBox
    Accessible.name: text !== "" ? text : qsTr("Switch")
    Accessible.checkable: true
    Accessible.checked: toggleState
    Accessible.onPressAction: clicked()

    // The name assistive technology reads: the text of the item it switches.
    property string text: ""
    property bool toggleState: false
    property bool parentHovered: false
    readonly property bool hovered: area.containsMouse || parentHovered

    signal clicked

    function toggle() {
        toggleState = !toggleState
    }

    width: 20
    height: 12
    radius: 6
    color: "transparent"
    border.width: 1
    state: (hovered ? "Hover_Selected_" : "Default_Selected_") + (toggleState ? "True" : "False")

    Rectangle {
        id: knob
        width: 8
        height: 8
        radius: 4
        anchors.verticalCenter: parent.verticalCenter
        x: (root.width - width) / 2 + (root.toggleState ? 4 : -4)
    }
    states: [
        State {
            name: "Hover_Selected_False"
            PropertyChanges { target: root; border.color: Style.textColor.hovered }
            PropertyChanges { target: knob; color: Style.textColor.hovered }
        },
        State {
            name: "Hover_Selected_True"
            PropertyChanges { target: root; color: Style.enabledColor; border.color: Style.enabledColor }
            PropertyChanges { target: knob; color: Style.textColor.hovered }
        },
        State {
            name: "Default_Selected_True"
            PropertyChanges { target: root; border.color: Style.controlOnMarkColor }
            PropertyChanges { target: knob; color: Style.controlOnMarkColor }
        },
        State {
            name: "Default_Selected_False"
            PropertyChanges { target: root; border.color: Style.controlMarkColor }
            PropertyChanges { target: knob; color: Style.controlMarkColor }
        }
    ]
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
