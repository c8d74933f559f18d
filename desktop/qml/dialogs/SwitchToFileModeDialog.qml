import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// After a live intercom was saved as a file: stay online, or reopen the
// file just saved and edit it offline.
TavroDialog {
    id: root

    function onClose() {
        appActions.showSwitchToFileModeDialog(false);
    }
    function accept() {
        if (switchChoice.checked) {
            // Disconnecting clears the path: keep it first.
            const savedPath = fileModeModel.fileModeFilePath;
            userActions.intercomDisconnect();
            fileIOActions.openFile(savedPath);
        }
        onClose();
    }

    title: qsTr("SAVE INTERCOM AS FILE")
    initialFocus: okButton
    visible: true
    onEscapePressed: onClose()
    onReturnEnterPressed: accept()

    RFileModeModelProxy {
        id: fileModeModel
        entityAlias: "fileModeModel"
    }

    innerContent: Rectangle {
        width: 400
        height: 110
        color: Colors.tabsUnselected
        Column {
            x: 16
            y: 14
            spacing: 6
            Text {
                textFormat: Text.PlainText
                text: qsTr("After the Intercom setup is saved to the file:")
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
            TavroRadioButton {
                id: stayChoice
                objectName: "stayOnline"
                text: qsTr("Stay Online")
                checked: true
            }
            TavroRadioButton {
                id: switchChoice
                objectName: "switchToFileMode"
                text: qsTr("Switch to File Mode (offline editing)")
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: okButton
            objectName: "okButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("OK")
            important: true
            onClicked: root.accept()
        }
        ToolbarButton {
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: root.onClose()
        }
    }
}
