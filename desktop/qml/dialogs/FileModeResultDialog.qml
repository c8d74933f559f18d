import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// The outcome of opening a setup file: a success hides itself after the
// shortest dialog time, a failure stays until closed.
TavroDialog {
    id: root

    readonly property bool succeeded: fileModeModel.fileOpenResult === 2
    readonly property string failureText: fileModeModel.fileOpenResult === 5 ? qsTr(" due to capability conflict.") : "."
    // The blank that joins the reason to the name ends the name's part, so
    // that a reason put on a line of its own does not start with it.
    readonly property bool reasonJoinsWithBlank: failureText.startsWith(" ")

    function onClose() {
        appActions.showFileModeResultDialog(false);
    }

    title: succeeded ? qsTr("Load File") : qsTr("LOADING ERROR")
    initialFocus: closeButton
    visible: true
    hideToolbar: succeeded
    onEscapePressed: onClose()

    RFileModeModelProxy {
        id: fileModeModel
        entityAlias: "fileModeModel"
    }
    Timer {
        objectName: "closeTimer"
        interval: Style.miniumDialogVisibility
        running: root.succeeded
        onTriggered: root.onClose()
    }

    innerContent: Rectangle {
        width: 400
        height: Math.max(80, message.height + 32)
        color: Colors.tabsUnselected
        Image {
            objectName: "picture"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            source: root.succeeded ? "greenCircleCheck.png" : "redAttentionHollowTriangle.png"
        }
        // A long file name breaks onto lines of its own inside the dialog;
        // each part's joining blank ends the part before it.
        Flow {
            id: message
            x: 60
            width: parent.width - x - 16
            anchors.verticalCenter: parent.verticalCenter
            Text {
                textFormat: Text.PlainText
                objectName: "message"
                text: root.succeeded ? qsTr("File successfully loaded.") : qsTr("Error opening file ")
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
            Text {
                objectName: "fileName"
                visible: !root.succeeded
                width: Math.min(implicitWidth, message.width)
                wrapMode: Text.WrapAnywhere
                text: OutsideText.shown(fileModeModel.importedFileString) + (root.reasonJoinsWithBlank ? " " : "")
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: Style.textColor.highlighted
            }
            Text {
                textFormat: Text.PlainText
                objectName: "reason"
                visible: !root.succeeded
                text: root.reasonJoinsWithBlank ? root.failureText.substring(1) : root.failureText
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: closeButton
            objectName: "closeButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Close")
            onClicked: root.onClose()
        }
    }
}
