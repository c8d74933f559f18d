import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// The filter bar's matrix choice: an icon, the chosen matrices and an arrow.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: clicked()

    property alias text: label.text
    property bool isOn: false

    signal clicked

    width: Math.max(90, row.implicitWidth + 12)
    height: 24
    radius: 2
    state: area.containsMouse ? "Mouseover" : isOn ? "On" : "Default"
    color: state === "Mouseover" ? Style.hoverColor : state === "On" ? Style.listSelectionColor : "transparent"
    border.color: Style.outlineColor
    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    states: [
        State { name: "Default" },
        State { name: "Mouseover" },
        State { name: "On" }
    ]

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Image {
            width: 14
            height: 14
            anchors.verticalCenter: parent.verticalCenter
            source: "MatrixMenuIcon.png"
        }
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
        visible: area.containsMouse
        contentText: qsTr("Show resources from selected local and remote matrices only")
    }
    FocusMark {
        inside: true
    }
}
