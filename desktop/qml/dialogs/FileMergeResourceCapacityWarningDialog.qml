import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// The merged file's resource counts differ from the intercom's: the main
// header merges again with force on proceed.
TavroDialog {
    id: root

    signal proceed

    function onClose() {
        appActions.showFileMergeResourceCapacityWarningDialog(false);
    }
    function proceedAnyway() {
        proceed();
        onClose();
    }

    title: qsTr("MERGE WARNING")
    initialFocus: cancelButton
    visible: true
    onEscapePressed: onClose()

    innerContent: Rectangle {
        width: 400
        height: 90
        color: Colors.tabsUnselected
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16
            Image {
                width: 28
                height: 28
                source: "redAttentionHollowTriangle.png"
            }
            Text {
                textFormat: Text.PlainText
                objectName: "message"
                width: 320
                wrapMode: Text.Wrap
                text: qsTr("The intercom resource configuration in the file does not match the current interom size.  Some file data may not be loaded.")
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
            onClicked: root.proceedAnyway()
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
