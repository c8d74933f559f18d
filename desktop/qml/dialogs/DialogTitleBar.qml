import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// The title bar of the dialog frame; the title is outside text.
Rectangle {
    id: root

    property string title: ""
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
    Text {
        visible: root.title !== ""
        x: 12
        y: 7
        height: 14
        text: root.title
        textFormat: Text.PlainText
        font: Fonts.title
        color: Style.textColor.dialogTitle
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
