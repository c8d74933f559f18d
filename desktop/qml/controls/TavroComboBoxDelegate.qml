import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// One item of a combo box list.
ItemDelegate {
    id: root

    property int textLeftMargin: 4
    property int textHorizontalAlignment: Text.AlignLeft

    height: 24
    // The Basic style's padding of 12 above and below would leave the text
    // no height in a row of 24, and a text without room is elided whole.
    verticalPadding: 0
    hoverEnabled: true
    contentItem: Text {
        leftPadding: root.textLeftMargin
        text: OutsideText.shown(root.text)
        textFormat: Text.PlainText
        font: Fonts.control
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: root.textHorizontalAlignment
        color: (root.hovered || root.highlighted || root.pressed) ? Style.textColor.hovered : Style.textColor.normal
    }
    background: Rectangle {
        color: root.hovered ? Style.hoverColor : root.highlighted ? Style.listSelectionColor
             : root.pressed ? Style.enabledColor : Style.menuBackgroundColor
    }
}
