import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0

// One entry of a configuration option's list; a dot marks the current one.
ItemDelegate {
    id: root

    property bool isCurrent: false

    height: 18
    hoverEnabled: true
    leftPadding: 0
    topPadding: 0
    bottomPadding: 0
    contentItem: Item {
        Rectangle {
            objectName: "currentDot"
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 5
            height: 5
            radius: 2.5
            visible: root.isCurrent
            color: Style.textColor.normal
        }
        Text {
            x: 13
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: Fonts.control
            color: (root.hovered || root.highlighted) ? Style.textColor.hovered : Style.textColor.normal
        }
    }
    background: Rectangle {
        color: root.hovered ? Style.hoverColor : root.highlighted ? Style.listSelectionColor : Style.menuBackgroundColor
    }
}
