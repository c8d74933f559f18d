import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// A toggle-look button of the header: "On" while it stands for something open.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: text !== "" ? text : toolTipText
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: clicked()

    property string text: qsTr("Button")
    property color textColor: Style.textColor.normal
    property font textFont: Fonts.control
    property color backgroundColor: Style.defaultControlColor
    property bool selected: false
    property bool darkerStyle: false
    property alias toolTipText: toolTip.contentText
    readonly property alias containsMouse: area.containsMouse

    signal clicked

    width: label.implicitWidth + 20
    height: 24
    radius: 4
    color: backgroundColor
    activeFocusOnTab: true
    border.width: activeFocus || (darkerStyle && selected) ? 1 : 0
    border.color: activeFocus ? Style.selectionColor : Colors.buttonOnBorderTurquoise
    state: enabled ? (selected ? "On" : "Default") : "Disabled"

    onSelectedChanged: if (enabled && !area.containsMouse) state = selected ? "On" : "Default"
    onEnabledChanged: state = enabled ? (selected ? "On" : "Default") : "Disabled"
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    Keys.onSpacePressed: root.clicked()

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: root.textFont
        color: root.textColor
    }

    states: [
        State { name: "Default" },
        State {
            name: "On"
            PropertyChanges {
                target: root
                color: root.darkerStyle ? Colors.selectionOnDark : Colors.selectionOn
            }
            PropertyChanges {
                target: label
                color: root.darkerStyle ? Colors.buttonOnTurquoise : Style.textColor.normal
            }
        },
        State {
            name: "Mouseover"
            PropertyChanges { target: root; color: Colors.mouseOver }
            PropertyChanges { target: label; color: Colors.gray01 }
        },
        State {
            name: "Disabled"
            PropertyChanges { target: root; color: Style.unselectedControlColor }
            PropertyChanges { target: label; color: Style.textColor.disabled }
        }
    ]

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: root.enabled
        onEntered: root.state = "Mouseover"
        onExited: root.state = root.selected ? "On" : "Default"
        onPressed: root.state = "On"
        onReleased: root.state = root.selected ? "On" : "Default"
        onClicked: {
            root.forceActiveFocus()
            root.clicked()
        }
    }
    TavroToolTip {
        id: toolTip
        visible: area.containsMouse && contentText !== ""
    }
    FocusMark {}
}
