import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// A menu item of the name editor's tool bar with a check mark and hover and
// disabled colours.
MenuItem {
    id: root

    property color textColor: enabled ? (highlighted ? Style.textColor.hovered : Style.textColor.normal)
                                      : Style.textColor.disabled

    font: Fonts.defaultFont
    contentItem: Text {
        textFormat: Text.PlainText
        leftPadding: root.checkable ? 18 : 0
        text: OutsideText.shown(root.text)
        font: root.font
        color: root.textColor
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        color: root.highlighted ? Style.hoverColor : "transparent"
    }
}
