import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// Before a workbook import over pending names: send them, drop them, or stop.
TavroDialog {
    id: root

    // Asked for after Send changes or Discard.
    signal chooseFile

    function onClose() {
        appActions.showResourceImportPendingChangesWarningDialog(false);
    }
    function answer(send) {
        if (send)
            nameEditorActions.applyNameEditorChanges();
        else
            nameEditorActions.clearAllNameEditorChanges();
        onClose();
        chooseFile();
    }

    title: qsTr("IMPORT NAMES")
    visible: true
    onEscapePressed: onClose()
    onReturnEnterPressed: onClose()

    innerContent: Rectangle {
        width: 400
        height: 100
        color: Colors.tabsUnselected
        Column {
            anchors.centerIn: parent
            spacing: 12
            Text {
                objectName: "message"
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                text: qsTr("You have pending changes in your current setup.")
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                TavroButton {
                    objectName: "sendButton"
                    text: qsTr("Send changes")
                    onClicked: root.answer(true)
                }
                TavroButton {
                    objectName: "discardButton"
                    text: qsTr("Discard")
                    onClicked: root.answer(false)
                }
                TavroButton {
                    objectName: "cancelButton"
                    text: qsTr("Cancel")
                    onClicked: root.onClose()
                }
            }
        }
    }
}
