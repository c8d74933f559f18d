import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// Shown while a workbook export runs, and for at least `minimumMs`, so the
// user sees where it goes. The gateway may never answer: after `timeoutMs`
// it says so and can be closed; it can be cancelled at any time.
TavroDialog {
    id: root

    property var viewModel: null
    property int minimumMs: 2000
    property int timeoutMs: 60000
    property bool minimumTimeRunning: true
    property bool timedOut: false
    readonly property bool pending: viewModel ? viewModel.isExportedFileOperationPending : false

    // Closing shows the result, which says whether the file was written.
    function onClose() {
        appActions.showExportingToFileDialog(false);
        appActions.showExportResultDialog(true);
    }
    function cancel() {
        appActions.showExportingToFileDialog(false);
    }

    title: qsTr("Exporting to XLSX...")
    initialFocus: cancelButton
    hideCloseButton: true
    visible: true
    onEscapePressed: cancel()
    onPendingChanged: if (!pending && !minimumTimeRunning) onClose()

    Timer {
        objectName: "minimumTimer"
        interval: root.minimumMs
        running: true
        onTriggered: {
            nameEditorActions.setExportedMinTimerExpired(true);
            root.minimumTimeRunning = false;
            if (!root.pending)
                root.onClose();
        }
    }
    Timer {
        interval: root.timeoutMs
        running: !root.timedOut
        onTriggered: root.timedOut = true
    }

    innerContent: Rectangle {
        width: 420
        height: 100
        color: Colors.tabsUnselected
        Column {
            anchors.centerIn: parent
            spacing: 8
            Text {
                objectName: "message"
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                text: root.timedOut ? qsTr("The intercom did not answer the export.") : qsTr("Exporting to:")
                font: Fonts.defaultFont
                color: root.timedOut ? Style.errorTextColor : Colors.grey_text_2
            }
            Text {
                objectName: "path"
                width: 380
                elide: Text.ElideMiddle
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: root.viewModel ? OutsideText.shown(root.viewModel.exportedNamesFilePath) : ""
                font: Fonts.defaultFont
                color: Colors.white
            }
            TavroIndeterminateProgressBar {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 300
                visible: !root.timedOut
            }
        }
    }
    // The buttons stand in the dialog's button band, as every dialog's do.
    toolbar: DialogFooter {
        ToolbarButton {
            id: cancelButton
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: root.timedOut ? qsTr("Close") : qsTr("Cancel")
            onClicked: root.cancel()
        }
    }
}
