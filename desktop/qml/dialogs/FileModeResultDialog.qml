import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// The outcome of a setup file's open, save or merge. An open's success
// hides itself after the shortest dialog time; a failure, and a save's or a
// merge's text (where the file went, what changed), stay until closed.
TavroDialog {
    id: root

    readonly property bool told: fileModeModel.fileResultText !== ""
    readonly property bool succeeded: told || fileModeModel.fileOpenResult === 2
    readonly property bool hidesItself: succeeded && !told
    readonly property string failureText: fileModeModel.fileOpenResult === 5 ? qsTr(" due to capability conflict.") : "."
    // The blank that joins the reason to the name ends the name's part, so
    // that a reason put on a line of its own does not start with it.
    readonly property bool reasonJoinsWithBlank: failureText.startsWith(" ")

    function onClose() {
        appActions.showFileModeResultDialog(false);
    }

    title: told ? fileModeModel.fileResultTitle : succeeded ? qsTr("Load File") : qsTr("LOADING ERROR")
    initialFocus: closeButton
    visible: true
    hideToolbar: hidesItself
    onEscapePressed: onClose()

    RFileModeModelProxy {
        id: fileModeModel
        entityAlias: "fileModeModel"
    }
    Timer {
        objectName: "closeTimer"
        interval: Style.miniumDialogVisibility
        running: root.hidesItself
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
            // A save's text holds its path, which may be as long as a path
            // gets: it breaks wherever it must to stay inside the dialog.
            Text {
                objectName: "summary"
                visible: root.told
                width: message.width
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                text: OutsideText.shown(fileModeModel.fileResultText)
                textFormat: Text.PlainText
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
            Text {
                textFormat: Text.PlainText
                objectName: "message"
                visible: !root.told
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
