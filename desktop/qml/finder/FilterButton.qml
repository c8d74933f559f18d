import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// One resource kind of the filter bar: a check mark while the kind is shown,
// a red cross while it is left out, plain while the filters are off.
Rectangle {
    id: root

    // Its role, name and state for assistive technology (checked while its
    // kind is the one shown, as its check mark says); a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: baseState === "Enabled"
    Accessible.onPressAction: clicked()

    property alias text: label.text
    property alias hoverAreaOut: area
    // "Default", "Enabled" or "Hidden"; hovering adds the "Mouseover" prefix.
    property string baseState: "Default"

    signal clicked

    width: row.implicitWidth + 12
    height: 24
    radius: 2
    state: area.containsMouse ? "Mouseover" + baseState : baseState
    color: area.containsMouse ? Style.hoverColor : baseState === "Enabled" ? Style.listSelectionColor : "transparent"
    border.color: Style.outlineColor
    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    states: [
        State { name: "Default" },
        State { name: "Enabled" },
        State { name: "Hidden" },
        State { name: "MouseoverDefault" },
        State { name: "MouseoverEnabled" },
        State { name: "MouseoverHidden" }
    ]

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 3
        Image {
            objectName: "filterMark"
            visible: root.baseState !== "Default"
            width: 10
            height: 10
            anchors.verticalCenter: parent.verticalCenter
            source: root.baseState === "Enabled" ? "WhiteCheckIcon.png" : "close_red_low_contrast.png"
        }
        Text {
            id: label
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            font: Fonts.defaultFont
            color: area.containsMouse || root.baseState === "Enabled" ? Style.textColor.hovered : Style.textColor.normal
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
    // The kinds stand close together: the mark stays on its own button.
    FocusMark {
        inside: true
    }
}
