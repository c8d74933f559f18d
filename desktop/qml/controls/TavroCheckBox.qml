import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// The themed check box, in the program's one check box look (CheckMark).
CheckBox {
    id: root

    property int boxWidth: 12
    property int boxHeight: 12
    property color hoverColor: Style.hoverColor
    property bool parentHovered: false
    property bool selected: false
    readonly property bool anyHover: hovered || parentHovered
    // The box's frame: the hover mark, else the state; its fill says the
    // state alone, so that a hovered box does not look like another kind.
    readonly property color markColor: anyHover ? Style.textColor.hovered : selected ? "white"
                                     : checked ? Style.checkedBoxColor : Style.controlMarkColor

    font: Fonts.defaultFont
    hoverEnabled: true
    // Inside a settings or table row of 24: the Basic style's padding of 6
    // would reach into the next row.
    topPadding: 2
    bottomPadding: 2

    indicator: CheckMark {
        x: root.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        width: root.boxWidth
        height: root.boxHeight
        checked: root.checked
        frameColor: root.markColor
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
