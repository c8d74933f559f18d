import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// An entry of the workspaces menu (and of its sub-menu's title).
MenuItem {
    id: root

    property bool imageVisible: false

    // As high as the save icon where it shows, so that nothing of it is cut.
    implicitHeight: imageVisible ? 24 : 20
    topPadding: 0
    bottomPadding: 0
    leftPadding: 6
    rightPadding: 6
    // Its own arrow is in the row below; not the Basic style's dark one.
    arrow: null
    contentItem: Row {
        spacing: 4
        Image {
            visible: root.imageVisible
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 22
            source: "saveItem.png"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            elide: Text.ElideRight
            width: Math.min(implicitWidth, root.availableWidth - x - (arrowIcon.visible ? arrowIcon.width + 4 : 0))
            color: !root.enabled ? Colors.grey_text_3a : (root.hovered ? Style.textColor.hovered : Style.textColor.normal)
        }
        Image {
            id: arrowIcon
            visible: root.subMenu !== null
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            source: "vectorArrowDown.png"
        }
    }
    background: Rectangle {
        color: root.hovered && root.enabled ? Style.selectionColor : Style.menuBackgroundColor
    }
}
