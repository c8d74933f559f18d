import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// A menu entry that switches a key on or off on the panel: its picture, its
// text in the given colour and the shortcut on the right.
MenuItem {
    id: root

    property url image: ""
    property string shortcutText: ""
    property color textColor: Style.textColor.normal

    contentItem: Row {
        spacing: 8
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            visible: root.image.toString() !== ""
            source: root.image
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: OutsideText.shown(root.text)
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: root.enabled ? root.textColor : Style.textColor.lessImportant
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.shortcutText !== ""
            text: root.shortcutText
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: Style.textColor.lessImportant
        }
    }
}
