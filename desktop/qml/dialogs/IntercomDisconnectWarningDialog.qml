import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// Asks before leaving the connected intercom for another; the main header
// holds one instance and opens it itself. Every way out ends the
// disconnecting state again.
TavroDialog {
    id: root

    property string connectionString: ""

    signal proceed(string value)

    function onClose() {
        userActions.intercomDisconnecting();
        close();
    }
    function proceedToOther() {
        onClose();
        proceed(connectionString);
    }

    title: qsTr("Disconnect from Intercom")
    initialFocus: cancelButton
    visible: false
    hideCloseButton: true
    onEscapePressed: onClose()
    onReturnEnterPressed: onClose()

    innerContent: Rectangle {
        width: 400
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
                objectName: "question"
                width: 340
                wrapMode: Text.WrapAnywhere
                text: qsTr("Disconnect and connect to") + " " + OutsideText.shown(root.connectionString) + " " + "?"
                textFormat: Text.PlainText
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            objectName: "proceedButton"
            dialogRole: DialogFooter.Destructive
            contentText: qsTr("Proceed")
            important: true
            onClicked: root.proceedToOther()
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
