import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// Progress while connecting or while a file opens; its Cancel, as its
// close, cancels the attempt.
TavroDialog {
    id: root

    readonly property bool openingFile: fileModeModel.isInFileMode

    function onClose() {
        appActions.showIntercomConnectingWindow(false);
        userActions.intercomDisconnect();
    }

    title: openingFile ? qsTr("Opening file...") : qsTr("Connecting...")
    visible: true
    initialFocus: cancelButton
    onEscapePressed: onClose()

    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RFileModeModelProxy {
        id: fileModeModel
        entityAlias: "fileModeModel"
    }

    innerContent: Rectangle {
        width: root.openingFile ? 260 : 340
        height: root.openingFile ? 80 : 120
        color: Colors.tabsUnselected
        Column {
            anchors.centerIn: parent
            spacing: 8
            Text {
                textFormat: Text.PlainText
                objectName: "connectingTo"
                visible: !root.openingFile
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Connecting to:")
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
            Text {
                objectName: "address"
                visible: !root.openingFile
                anchors.horizontalCenter: parent.horizontalCenter
                text: OutsideText.shown(activeIntercom.connectionString)
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: Colors.yellow
            }
            TavroIndeterminateProgressBar {
                width: 200
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Text {
                textFormat: Text.PlainText
                objectName: "loading"
                visible: root.openingFile
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Loading ...")
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: cancelButton
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: root.onClose()
        }
    }
}
