import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility

// The warning before leaving an intercom with pending changes: stay, discard
// them and go on, or send them first. After another intercom was picked,
// sending marks the session as disconnecting and keeps the warning open: only
// the gateway's successful answer to applying them all ends the session
// (a count of 0 alone may come from a failed apply or a clear), and then the
// warning switches.
TavroDialog {
    id: root

    property bool connectToNewIntercom: false
    property string newConnectionString: ""
    readonly property bool pendingChangeCount: appModel.pendingChangesCount > 0
    // The changes went out for a switch; the session's end is awaited.
    property bool switchAwaitsApply: false

    function onClose() {
        appActions.showPendingChangesWarningWindow(false);
    }
    function stayConnected() {
        onClose();
        appActions.isApplicationClosing(false);
        const state = appModel.intercomConnectionStatus;
        if (state === 0 || state === 3)
            userActions.intercomDisconnecting();
        fileIOActions.setOpeningFileValue(false);
        fileIOActions.setMergingFileValue(false);
    }
    function connectToNew() {
        userActions.intercomConnect(newConnectionString);
        appActions.updateConnectionString(newConnectionString, !Utility.isIPAddress(newConnectionString));
    }
    function switchToNewIntercom() {
        connectToNew();
        onClose();
    }
    function discardChanges() {
        appActions.clearChanges();
        onClose();
        if (appModel.isClosing) {
            Qt.quit();
        } else if (fileModeModel.mergingFile) {
            window.mergeFile();
        } else {
            userActions.intercomDisconnect();
            if (connectToNewIntercom) {
                connectToNew();
            } else if (fileModeModel.savingFile) {
                window.saveFileAs();
            } else if (fileModeModel.openingFile) {
                console.log("openingFile == " + fileModeModel.openingFile);
                window.openFile();
            }
        }
    }
    function sendChanges() {
        appActions.previewChanges();
        if (connectToNewIntercom) {
            if (appModel.intercomConnectionStatus === 2)
                userActions.intercomDisconnecting();
            switchAwaitsApply = true;
            return;
        }
        if (fileModeModel.savingFile)
            window.saveFileAs();
        else if (fileModeModel.openingFile)
            window.openFile();
        else if (fileModeModel.mergingFile)
            window.openMergeFileDialog();
        onClose();
    }

    title: qsTr("Disconnect from the Intercom?")
    initialFocus: stayButton
    visible: true
    hideCloseButton: true
    onEscapePressed: stayConnected()

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
        // Reported from inside the handler that ended the session: the new
        // connection waits until that call has returned.
        onIntercomConnectionStatusChanged: {
            if (root.switchAwaitsApply && root.connectToNewIntercom && appModel.intercomConnectionStatus === 0) {
                root.switchAwaitsApply = false;
                Qt.callLater(root.switchToNewIntercom); // qmllint disable type
            }
        }
    }
    RFileModeModelProxy {
        id: fileModeModel
        entityAlias: "fileModeModel"
    }

    innerContent: Rectangle {
        width: 440
        height: 80
        color: Colors.tabsUnselected
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Text {
                textFormat: Text.PlainText
                text: "\u26a0"
                font: Fonts.defaultBold
                color: Colors.yellow
            }
            Text {
                objectName: "warning"
                width: 380
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                // The count in the pending-changes colour every count of them has.
                text: "<font color=\"" + Style.pendingChangesColor + "\">" + appModel.pendingChangesCount + "</font>"
                      + qsTr(" pending changes in the current session. Disconnection will discard all changes.")
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: stayButton
            objectName: "stayButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Stay Connected")
            onClicked: root.stayConnected()
        }
        ToolbarButton {
            objectName: "discardButton"
            dialogRole: DialogFooter.Destructive
            contentText: qsTr("Discard Changes")
            onClicked: root.discardChanges()
        }
        ToolbarButton {
            objectName: "sendButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Send Changes")
            important: true
            onClicked: root.sendChanges()
        }
    }
}
