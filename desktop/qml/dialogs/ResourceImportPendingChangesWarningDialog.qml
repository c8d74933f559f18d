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
    initialFocus: cancelButton
    visible: true
    onEscapePressed: onClose()
    onReturnEnterPressed: onClose()

    innerContent: Rectangle {
        width: 400
        height: 70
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
        }
    }
    // The buttons stand in the dialog's button band, as every dialog's do.
    toolbar: DialogFooter {
        ToolbarButton {
            objectName: "sendButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Send changes")
            important: true
            onClicked: root.answer(true)
        }
        ToolbarButton {
            objectName: "discardButton"
            dialogRole: DialogFooter.Destructive
            contentText: qsTr("Discard")
            onClicked: root.answer(false)
        }
        ToolbarButton {
            id: cancelButton
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: root.onClose()
        }
    }
}
