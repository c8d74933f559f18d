import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0

// The themed check box.
CheckBox {
    id: root

    property int boxWidth: 12
    property int boxHeight: 12
    property color hoverColor: Style.hoverColor
    property bool parentHovered: false
    property bool selected: false
    readonly property bool anyHover: hovered || parentHovered
    readonly property color markColor: anyHover ? hoverColor : checked ? Style.enabledColor : Style.defaultControlColor

    font: Fonts.defaultFont
    hoverEnabled: true
    // Inside a settings or table row of 24: the Basic style's padding of 6
    // would reach into the next row.
    topPadding: 2
    bottomPadding: 2

    indicator: Rectangle {
        x: root.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        width: root.boxWidth
        height: root.boxHeight
        radius: 2
        border.width: 1
        border.color: root.anyHover ? root.hoverColor : root.selected ? "white" : root.markColor
        color: root.hovered ? Style.hoverColor : "transparent"
        Image {
            visible: root.checked
            anchors.centerIn: parent
            width: root.boxWidth / 2
            height: root.boxHeight / 2
            source: (root.anyHover || root.selected) ? "WhiteCheckIcon.png" : "GreenCheckIcon.png"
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
