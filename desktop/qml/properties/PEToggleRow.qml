import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// One port setting: a check box, its on or off picture and its text.
Item {
    id: root

    property string imageSourceOn: ""
    property string imageSourceOff: ""
    property string text: ""
    property bool checked: false
    property bool changed: false
    property bool isFocused: box.activeFocus
    property bool isCallPriority: false
    property string toolTipText: ""

    signal toggled(bool toggleState)

    implicitHeight: 24
    implicitWidth: row.implicitWidth

    Row {
        id: row
        spacing: 6
        anchors.verticalCenter: parent.verticalCenter
        PECheckBox {
            id: box
            objectName: "peToggleBox"
            Accessible.name: root.text
            Accessible.description: root.toolTipText
            checked: root.checked
            changed: root.changed
            focus: true
            onClicked: root.toggled(!checked)
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: box.checked ? root.imageSourceOn : root.imageSourceOff
            visible: source.toString() !== "" // qmllint disable type
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: Fonts.defaultFont
            color: Style.textColor.normal
        }
    }
    TavroToolTip {
        visible: hover.hovered && root.toolTipText !== ""
        contentText: root.toolTipText
    }
    HoverHandler {
        id: hover
    }
}
