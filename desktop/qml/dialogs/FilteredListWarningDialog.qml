import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// Asks before a paste of several lines into a names table whose search hides
// rows: the lines land on the rows shown, not on the numbers they follow.
TavroDialog {
    id: root

    signal proceed

    function onClose() {
        close();
    }

    title: qsTr("Hidden Names Warning")
    initialFocus: proceedButton
    onEscapePressed: onClose()
    onReturnEnterPressed: {
        proceed();
        onClose();
    }

    innerContent: Rectangle {
        width: 420
        height: 80
        color: Colors.tabsUnselected
        Column {
            anchors.centerIn: parent
            spacing: 12
            Text {
                objectName: "message"
                width: 380
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: qsTr("You are about to paste into a list with hidden rows. You may get unexpected results.")
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
        }
    }
    // The buttons stand in the dialog's button band, as every dialog's do.
    toolbar: DialogFooter {
        ToolbarButton {
            id: proceedButton
            objectName: "proceedButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Proceed")
            important: true
            onClicked: {
                root.proceed();
                root.onClose();
            }
        }
        ToolbarButton {
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: root.onClose()
        }
    }
}
