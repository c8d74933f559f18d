import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0

// A workspace row: the loaded mark, the name, the change mark, a delete
// button while hovered and the start-up radio button.
MenuItem {
    id: root

    property bool isAutoSavedLayout: false
    property bool changed: false
    property bool selected: false
    property bool startup: false
    // Its place in the saved workspaces' list; -1 for the auto-saved entry.
    property int savedRow: -1

    signal setStartupLayout
    signal deleteRequested
    // Up or Down: the menu moves the keyboard on, over the list's rows too.
    signal stepRequested(bool forward)

    implicitHeight: 20
    checkable: true
    autoExclusive: true
    checked: selected
    Keys.onUpPressed: stepRequested(false)
    Keys.onDownPressed: stepRequested(true)

    contentItem: Item {
        Image {
            objectName: "selectionMark"
            x: 8 - root.leftPadding
            anchors.verticalCenter: parent.verticalCenter
            width: 10
            height: 10
            visible: root.selected
            source: "workspacesItemSelected.png"
        }
        Text {
            id: label
            x: 25 - root.leftPadding
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            elide: Text.ElideRight
            // Up to the delete button and the start-up radio button.
            width: Math.min(implicitWidth, radio.x - 30 - x)
            color: root.hovered || root.activeFocus ? Style.textColor.hovered : Style.textColor.normal
        }
        Image {
            objectName: "changeMark"
            anchors.left: label.right
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 9
            height: 9
            visible: root.changed
            source: "workspacesChangeIndicator.png"
        }
        Image {
            objectName: "deleteButton"
            anchors.right: radio.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 16
            visible: root.hovered && !root.isAutoSavedLayout
            source: trashArea.containsMouse ? "hoveredTrashCan.png" : "defaultTrashCan.png"
            MouseArea {
                id: trashArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: root.deleteRequested()
            }
        }
        Image {
            id: radio
            objectName: "startupRadio"
            anchors.right: parent.right
            anchors.rightMargin: 14 - root.rightPadding
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            source: root.startup ? "checkedRadioButton.png" : "uncheckedRadioButton.png"
            MouseArea {
                anchors.fill: parent
                onClicked: root.setStartupLayout()
            }
        }
    }
    background: Rectangle {
        color: root.hovered || root.activeFocus ? Style.selectionColor : "transparent"
    }
}
