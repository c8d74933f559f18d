import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0

// An entry of the workspaces menu (and of its sub-menu's title). Its text
// starts where the workspace rows' texts do, its icon in the margin before.
MenuItem {
    id: root

    property bool imageVisible: false
    // Where every entry's text starts in the menu, as the workspace rows'.
    readonly property int textX: 25
    // Drawn as hovered while the keyboard is on it.
    readonly property bool lit: hovered || highlighted

    // Up or Down: the menu moves the keyboard on, over its saved workspaces too.
    signal stepRequested(bool forward)

    objectName: subMenu ? subMenu.objectName + "Entry" : ""
    // As high as the save icon where it shows, so that nothing of it is cut.
    implicitHeight: imageVisible ? 24 : 20
    topPadding: 0
    bottomPadding: 0
    leftPadding: 0
    rightPadding: 6
    // Its own arrow is in the row below; not the Basic style's dark one.
    arrow: null
    Keys.onUpPressed: stepRequested(false)
    Keys.onDownPressed: stepRequested(true)
    contentItem: Item {
        implicitWidth: label.x + label.implicitWidth + (arrowIcon.visible ? arrowIcon.width + 4 : 0)
        Image {
            visible: root.imageVisible
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 22
            source: "saveItem.png"
        }
        Text {
            id: label
            x: root.textX
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            elide: Text.ElideRight
            width: Math.min(implicitWidth, parent.width - x - (arrowIcon.visible ? arrowIcon.width + 4 : 0))
            color: !root.enabled ? Style.textColor.disabledEntry : (root.lit ? Style.textColor.hovered : Style.textColor.normal)
        }
        Image {
            id: arrowIcon
            visible: root.subMenu !== null
            anchors.left: label.right
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            source: "vectorArrowDown.png"
        }
    }
    background: Rectangle {
        color: root.lit && root.enabled ? Style.selectionColor : Style.menuBackgroundColor
    }
}
