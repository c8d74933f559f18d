import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// A text button that opens a menu, with an arrow: default, under the mouse,
// or on while its menu is open.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: clicked()

    property alias text: label.text
    property bool isOn: false
    property alias toolTipText: toolTip.contentText

    signal clicked()

    width: row.implicitWidth + 12
    height: 24
    radius: 2
    activeFocusOnTab: true
    border.width: activeFocus ? 1 : 0
    border.color: Style.selectionBorderColor
    Keys.onSpacePressed: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    state: area.containsMouse ? "Mouseover" : isOn ? "On" : "Default"
    states: [
        State { name: "Mouseover" },
        State { name: "Default" },
        State { name: "On" }
    ]
    color: state === "Mouseover" ? Style.hoverColor : state === "On" ? Style.listSelectionColor : "transparent"

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: root.state === "Default" ? Style.textColor.normal : Style.textColor.hovered
        }
        Image {
            width: 10
            height: 10
            anchors.verticalCenter: parent.verticalCenter
            source: "downArrow.png"
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
    TavroToolTip {
        id: toolTip
        visible: area.containsMouse && contentText !== ""
    }
}
