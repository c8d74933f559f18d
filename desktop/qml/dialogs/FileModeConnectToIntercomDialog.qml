import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// Leaving file mode (another file, a merge, an intercom, closing) while the
// file has pending changes: save them, discard them, or stay. The main
// header continues the interrupted command after a save.
TavroDialog {
    id: root

    property bool connectToNewIntercom: false
    property string newConnectionString: ""

    function onClose() {
        appActions.showFileModeConnectToIntercomDialog(false);
    }
    function saveChanges() {
        appActions.previewChanges();
        if (fileModeModel.openingFile)
            userActions.intercomDisconnecting();
        if (fileModeModel.openingFile || fileModeModel.mergingFile)
            window.saveFile();
        onClose();
    }
    function discard() {
        appActions.clearChanges();
        if (appModel.isClosing) {
            Qt.quit();
        } else if (fileModeModel.mergingFile) {
            onClose();
            window.mergeFile();
        } else if (newConnectionString !== "") {
            onClose();
            userActions.intercomDisconnect();
            userActions.intercomConnect(newConnectionString);
            appActions.updateConnectionString(newConnectionString, !Utility.isIPAddress(newConnectionString));
        } else if (fileModeModel.openingFile) {
            onClose();
            window.openFile();
        } else {
            userActions.intercomDisconnect();
            appActions.showAvailableIntercomWindow(true);
            onClose();
        }
    }
    function stay() {
        onClose();
        appActions.isApplicationClosing(false);
        if (appModel.intercomConnectionStatus === 0 || appModel.intercomConnectionStatus === 3)
            userActions.intercomDisconnecting();
        fileIOActions.setOpeningFileValue(false);
        fileIOActions.setMergingFileValue(false);
    }

    title: fileModeModel.openingFile ? qsTr("OPENING FILE")
         : appModel.isClosing ? qsTr("CLOSING APPLICATION") : qsTr("CONNECT TO INTERCOM")
    initialFocus: saveButton
    visible: true
    hideCloseButton: true
    onEscapePressed: stay()

    RFileModeModelProxy {
        id: fileModeModel
        entityAlias: "fileModeModel"
    }
    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }

    innerContent: Rectangle {
        width: 420
        height: 90
        color: Colors.tabsUnselected
        Column {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 388
            spacing: 4
            Text {
                textFormat: Text.PlainText
                text: qsTr("You have unsaved pending changes in your Intercom setup file:")
                width: parent.width
                wrapMode: Text.Wrap
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
            Row {
                Text {
                    objectName: "filePath"
                    width: Math.min(implicitWidth, 380)
                    wrapMode: Text.WrapAnywhere
                    text: OutsideText.shown(fileModeModel.fileModeFilePath)
                    textFormat: Text.PlainText
                    font: Fonts.defaultBold
                    color: Style.textColor.highlighted
                }
                Text {
                    textFormat: Text.PlainText
                    text: "."
                    font: Fonts.defaultFont
                    color: Colors.grey_text_2
                }
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: saveButton
            objectName: "saveButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Save Changes")
            important: true
            onClicked: root.saveChanges()
        }
        ToolbarButton {
            objectName: "discardButton"
            dialogRole: DialogFooter.Destructive
            contentText: qsTr("Discard")
            onClicked: root.discard()
        }
        ToolbarButton {
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: root.stay()
        }
    }
}
