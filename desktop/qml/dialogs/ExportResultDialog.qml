import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// Whether the exported workbook was written, and where.
TavroDialog {
    id: root

    property var viewModel: null
    readonly property bool succeeded: viewModel ? viewModel.exportedFileResult : false

    function onClose() {
        appActions.showExportResultDialog(false);
    }

    title: qsTr("XLSX FILE EXPORT RESULT")
    initialFocus: closeButton
    visible: true
    onEscapePressed: onClose()
    onReturnEnterPressed: onClose()

    innerContent: Rectangle {
        width: 420
        height: 80
        color: Colors.tabsUnselected
        Column {
            anchors.centerIn: parent
            spacing: 12
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    objectName: "mark"
                    // The message beside it says the same in words.
                    Accessible.ignored: true
                    text: root.succeeded ? "\u2714" : "\u2716"
                    font: Fonts.defaultBold
                    color: root.succeeded ? Colors.white : Style.errorTextColor
                }
                Text {
                    objectName: "message"
                    width: 360
                    wrapMode: Text.WrapAnywhere
                    textFormat: Text.PlainText
                    text: (root.succeeded ? qsTr("Successfully exported file to: ") : qsTr("Failed to export file to: "))
                          + "\n" + (root.viewModel ? OutsideText.shown(root.viewModel.exportedNamesFilePath) : "") + "."
                    font: Fonts.defaultFont
                    color: Colors.grey_text_2
                }
            }
        }
    }
    // The buttons stand in the dialog's button band, as every dialog's do.
    toolbar: DialogFooter {
        ToolbarButton {
            id: closeButton
            objectName: "closeButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Close")
            important: true
            onClicked: root.onClose()
        }
    }
}
