import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// A menu item of the name editor's tool bar: a check mark while checked, an
// arrow when it opens a sub-menu, and hover and disabled colours.
MenuItem {
    id: root

    property color textColor: enabled ? (highlighted ? Style.textColor.hovered : Style.textColor.normal)
                                      : Style.textColor.disabledEntry

    implicitWidth: Math.max(160, leftPadding + contentItem.implicitWidth + rightPadding)
    height: visible ? 24 : 0
    // Hidden, it is passed over by the arrow keys too.
    focusPolicy: visible ? Qt.StrongFocus : Qt.NoFocus
    leftPadding: 26
    rightPadding: 20
    font: Fonts.defaultFont

    indicator: Image {
        objectName: "toolBarMenuItemCheck"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        visible: root.checked
        source: root.highlighted ? "WhiteCheckIcon.png" : "GreenCheckIcon.png"
    }
    arrow: Image {
        objectName: "toolBarMenuItemArrow"
        x: root.width - width - 6
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        visible: root.subMenu !== null
        rotation: -90
        source: "vectorArrowDown.png"
    }
    contentItem: Text {
        textFormat: Text.PlainText
        text: OutsideText.shown(root.text)
        font: root.font
        color: root.textColor
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        color: root.highlighted && root.enabled ? Style.hoverColor : Style.menuBackgroundColor
    }
}
