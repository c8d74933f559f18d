import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// The title bar of the dialog frame; the title is outside text.
Rectangle {
    id: root

    property string title: ""
    // Shown right after the title in a colour of its own, e.g. a name.
    property string titleDetail: ""
    property color titleDetailColor: Style.textColor.dialogTitle
    property bool hideCloseButton: false

    signal closeClicked

    height: 28
    color: Colors.grey_text_2
    radius: 8
    clip: true

    // Square lower corners: only the top ones are round.
    Rectangle {
        y: parent.height - 8
        width: parent.width
        height: 8
        color: parent.color
    }
    Row {
        visible: root.title !== ""
        x: 12
        y: 7
        Text {
            objectName: "dialogTitle"
            height: 14
            text: root.title
            textFormat: Text.PlainText
            font: Fonts.title
            color: Style.textColor.dialogTitle
        }
        Text {
            objectName: "dialogTitleDetail"
            visible: text !== ""
            height: 14
            text: OutsideText.shown(root.titleDetail)
            textFormat: Text.PlainText
            font: Fonts.title
            color: root.titleDetailColor
        }
    }
    CloseDialogButton {
        objectName: "dialogCloseButton"
        visible: !root.hideCloseButton
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 4
        state: "Default"
        onClicked: root.closeClicked()
    }
}
