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
    // The box's frame: the hover mark, else the state; its fill says the
    // state alone, so that a hovered box does not look like another kind.
    readonly property color markColor: anyHover ? Style.textColor.hovered : selected ? "white"
                                     : checked ? checkedFill : Style.controlMarkColor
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
        border.color: root.markColor
        color: root.checked ? root.checkedFill : "transparent"
        // Nearly as large as its box: drawn at a few pixels, the tick's
        // strokes blurred to a faint smear.
        Image {
            objectName: "tick"
            visible: root.checked
            anchors.centerIn: parent
            width: root.boxWidth - 2
            height: root.boxHeight - 2
            sourceSize.width: width
            sourceSize.height: height
            source: "DarkCheckIcon.png"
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
