import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// The themed check box. A checked box is filled, so that its state reads
// at a glance beside an unchecked one; its tick stands on the fill.
CheckBox {
    id: root

    property int boxWidth: 12
    property int boxHeight: 12
    property color hoverColor: Style.hoverColor
    property bool parentHovered: false
    property bool selected: false
    readonly property bool anyHover: hovered || parentHovered
    readonly property color markColor: anyHover ? hoverColor : checked ? Style.enabledColor : Style.defaultControlColor
    readonly property color checkedFill: Colors.green

    font: Fonts.defaultFont
    hoverEnabled: true
    // Inside a settings or table row of 24: the Basic style's padding of 6
    // would reach into the next row.
    topPadding: 2
    bottomPadding: 2

    indicator: Rectangle {
        objectName: "checkBox"
        x: root.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        width: root.boxWidth
        height: root.boxHeight
        radius: 2
        border.width: 1
        border.color: root.anyHover ? root.hoverColor : root.selected ? "white"
                    : root.checked ? root.checkedFill : root.markColor
        color: root.hovered ? Style.hoverColor : root.checked ? root.checkedFill : "transparent"
        Image {
            objectName: "tick"
            visible: root.checked
            anchors.centerIn: parent
            // Drawn smaller, the glyph's thin strokes blur into the fill.
            width: root.boxWidth - 2
            height: root.boxHeight - 2
            source: root.hovered ? "WhiteCheckIcon.png" : "DarkCheckIcon.png"
        }
    }
    contentItem: Text {
        leftPadding: root.indicator.width + root.spacing
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        // The box shows the state; its label stays readable in either.
        color: root.anyHover ? root.hoverColor : Style.textColor.normal
        opacity: root.enabled ? 1.0 : 0.3
        verticalAlignment: Text.AlignVCenter
    }
    FocusMark {
        shown: root.visualFocus
    }
}
