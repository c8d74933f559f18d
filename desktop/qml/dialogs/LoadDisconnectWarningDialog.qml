import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import FilePathAdapter 1.0
import "utility.js" as Utility
import App.OutsideText

// Loading a file leaves the connected intercom: disconnect, then choose the
// file (once the pending-changes warning is out of the way), or cancel. The
// open ends with the dialog, however it closes: called off (Cancel, Escape,
// its chooser cancelled), no mark of it stays for a later flow to continue.
TavroDialog {
    id: root

    property bool disconnected: false

    function onClose() {
        fileIOActions.setOpeningFileValue(false);
        appActions.showLoadFileDisconnectDialog(false);
    }
    function disconnectAndChoose() {
        if (appModel.intercomConnectionStatus !== 2)
            return;
        userActions.intercomDisconnect();
        disconnected = true;
    }
    function chosen(path) {
        fileIOActions.openFile(path);
        appActions.defaultFileLocationChanged(path);
        onClose();
    }

    title: qsTr("DISCONNECT FROM INTERCOM?")
    initialFocus: cancelButton
    // Out of the way of its file chooser and of the pending-changes warning,
    // not closed: its host keeps it meanwhile.
    readonly property bool setAside: fileChooser.visible || vsModel.isPendingChangesWarningWindowVisible
    visible: !setAside
    onEscapePressed: onClose()

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RVisualStateModelProxy {
        id: vsModel
        entityAlias: "vsModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RApplicationSettingsProxy {
        id: applicationSettings
        entityAlias: "applicationSettings"
    }
    QFilePathAdapter {
        id: filePathAdapter
    }
    FileChooser {
        id: fileChooser
        objectName: "openFileChooser"
        opening: true
        title: qsTr("Open Setup File") + " - " + qsTr("ARDO PELL Intercom Management Suite")
        extension: "kwb"
        transientParent: root.contentItem.Window.window
        filterText: qsTr("KWB files (*.kwb)")
        startFolder: filePathAdapter.getLocalFileUrl(applicationSettings.defaultFileLocation)
        onAccepted: path => root.chosen(path)
        onRejected: root.onClose()
    }
    // The chooser waits for the pending-changes warning to be answered.
    Timer {
        interval: 0
        running: root.disconnected && !vsModel.isPendingChangesWarningWindowVisible && !fileChooser.visible
        onTriggered: {
            root.disconnected = false;
            fileChooser.open();
        }
    }

    innerContent: Rectangle {
        width: 400
        height: 80
        color: Colors.tabsUnselected
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            // An intercom without a name is not named.
            Text {
                objectName: "sentenceStart"
                textFormat: Text.PlainText
                text: activeIntercom.deviceName !== "" ? qsTr("Loading a file will disconnect you from ")
                                                       : qsTr("Loading a file will disconnect you from the intercom")
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
            Text {
                objectName: "deviceName"
                visible: activeIntercom.deviceName !== ""
                text: OutsideText.shown(activeIntercom.deviceName)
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
    toolbar: DialogFooter {
        ToolbarButton {
            objectName: "disconnectButton"
            dialogRole: DialogFooter.Destructive
            contentText: qsTr("Disconnect")
            // Ending the connection looks as every destructive action does.
            important: true
            enabled: appModel.intercomConnectionStatus === 2
            onClicked: root.disconnectAndChoose()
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
