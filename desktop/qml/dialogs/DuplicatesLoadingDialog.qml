import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// Waits for the gateway's answer to a whole-intercom duplicate name check.
// The user can give up waiting; without an answer in time it says so.
TavroDialog {
    id: root

    // How long to wait for the answer (ms).
    property int timeoutMs: 30000
    property bool timedOut: false

    function onClose() {
        appActions.showDuplicatesLoadingDialog(false);
    }

    title: qsTr("Checking Duplicates")
    initialFocus: cancelButton
    visible: true
    onEscapePressed: onClose()
    onReturnEnterPressed: if (timedOut) onClose()

    Timer {
        interval: root.timeoutMs
        running: !root.timedOut
        onTriggered: root.timedOut = true
    }

    innerContent: Rectangle {
        width: 360
        height: 80
        color: Colors.tabsUnselected
        Column {
            anchors.centerIn: parent
            spacing: 10
            Text {
                textFormat: Text.PlainText
                objectName: "message"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.timedOut ? qsTr("The intercom did not answer the duplicate check.") : qsTr("Checking Duplicates...")
                font: Fonts.defaultFont
                color: root.timedOut ? Style.errorTextColor : Colors.grey_text_2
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
            onClicked: root.onClose()
        }
    }
}
