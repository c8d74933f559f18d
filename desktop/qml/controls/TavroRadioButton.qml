import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0

// The themed radio button.
RadioButton {
    id: root

    property color hoverColor: Style.hoverColor
    property bool parentHovered: false
    readonly property color markColor: (hovered || parentHovered) ? hoverColor
                                     : checked ? Style.enabledColor : Style.defaultControlColor

    font: Fonts.defaultFont
    hoverEnabled: true

    indicator: Rectangle {
        x: root.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        radius: 6
        color: "transparent"
        border.width: 1
        border.color: root.markColor
        Rectangle {
            visible: root.checked
            anchors.centerIn: parent
            width: 6
            height: 6
            radius: 3
            color: root.markColor
        }
    }
    contentItem: Text {
        leftPadding: root.indicator.width + root.spacing
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: (root.hovered || root.parentHovered) ? Style.textColor.hovered
             : root.checked ? Style.textColor.highlighted : Style.textColor.normal
        opacity: root.enabled ? 1.0 : 0.3
        verticalAlignment: Text.AlignVCenter
    }
    FocusMark {
        shown: root.visualFocus
    }
}
