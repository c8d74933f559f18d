import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// A merge the gateway could not make; names the merged file.
TavroDialog {
    id: root

    property string filePath: ""

    function onClose() {
        appActions.showFileIncompatibilityErrorDialog(false);
    }

    title: qsTr("FILE ERROR")
    initialFocus: cancelButton
    visible: true
    onEscapePressed: onClose()
    onReturnEnterPressed: onClose()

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
            Column {
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    objectName: "message"
                    text: qsTr("File not compatible.")
                    font: Fonts.defaultFont
                    color: Colors.grey_text_2
                }
                Text {
                    objectName: "filePath"
                    width: 320
                    wrapMode: Text.WrapAnywhere
                    text: OutsideText.shown(root.filePath)
                    textFormat: Text.PlainText
                    font: Fonts.defaultBold
                    color: Style.textColor.highlighted
                }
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
