import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// A tooltip that shows a command above its bold shortcut line and a third
// text under it.
TavroToolTip {
    id: root

    property string textUnderHeadline: ""

    contentItem: Column {
        spacing: 2
        Text {
            text: OutsideText.shown(root.contentText)
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: root.textColor
            width: Math.min(implicitWidth, root.textWidth)
            wrapMode: Text.WordWrap
        }
        Text {
            visible: root.headline !== ""
            text: OutsideText.shown(root.headline)
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: root.textColor
        }
        Text {
            visible: root.textUnderHeadline !== ""
            text: OutsideText.shown(root.textUnderHeadline)
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: root.textColor
            width: Math.min(implicitWidth, root.textWidth)
            wrapMode: Text.WordWrap
        }
    }
}
