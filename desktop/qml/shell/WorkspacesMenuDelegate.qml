import QtQuick
import QtQuick.Controls

// An entry of the workspaces menu (and of its sub-menu's title).
MenuItem {
    id: root

    property bool imageVisible: false

    implicitHeight: 20
    // Its own arrow is in the row below; not the Basic style's dark one.
    arrow: null
    contentItem: Row {
        spacing: 4
        Image {
            visible: root.imageVisible
            width: 24
            height: 22
            source: "saveItem.png"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            color: !root.enabled ? "#6b7078" : (root.hovered ? "#ffffff" : "#d0d3d8")
        }
        Image {
            visible: root.subMenu !== null
            source: "vectorArrowDown.png"
        }
    }
    background: Rectangle {
        color: root.hovered && root.enabled ? "#2f6fb0" : "#2b2e33"
    }
}
