// One resource type button of the name editor's header: a text button with a
// selection mark and a change mark, drawn Default, Mouseover or On.
import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

AbstractButton {
    id: root

    property bool selected: false
    property bool changed: false
    property string toolTipText: ""
    readonly property string look: selected ? "On" : hovered ? "Mouseover" : "Default"

    implicitWidth: Math.max(44, label.implicitWidth + 16)
    implicitHeight: 28
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    TavroToolTip { visible: parent.hovered && toolTipText !== ""; contentText: toolTipText }
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    background: Rectangle {
        radius: 4
        color: root.look === "On" ? Style.enabledColor : root.look === "Mouseover" ? Style.selectionColor
                                                                               : Colors.tabsUnselected
        border.width: root.activeFocus ? 1 : 0
        border.color: Style.selectionBorderColor
        Rectangle {
            objectName: "selectionMark"
            visible: root.selected
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 8
            height: 2
            color: Colors.white
        }
    }
    contentItem: Text {
        id: label
        text: root.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: Fonts.defaultFont
        color: root.enabled ? Colors.white : Colors.grey_text_2
    }
    ChangeIndicator {
        objectName: "changeMark"
        visible: root.changed
        size: ChangeIndicator.Size.Small
        x: root.width - width / 2 - 2
        y: -height / 2 + 2
    }
}
