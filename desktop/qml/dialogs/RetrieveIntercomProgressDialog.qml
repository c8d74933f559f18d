import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// The progress of a save or a merge; the main header sets its title and
// texts when it loads it and answers canceled().
TavroDialog {
    id: root

    property string contentText: ""
    property string filePath: ""

    signal canceled

    function onClose() {
        canceled();
        close();
    }

    visible: true
    initialFocus: cancelButton
    hideCloseButton: true
    // Escape cancels, as Cancel does.
    onEscapePressed: onClose()

    innerContent: Rectangle {
        width: 420
        height: 140
        color: Colors.tabsUnselected
        Column {
            x: 16
            y: 12
            width: 388
            spacing: 6
            Text {
                textFormat: Text.PlainText
                objectName: "contentText"
                text: root.contentText
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
            Text {
                objectName: "filePath"
                width: parent.width
                wrapMode: Text.WrapAnywhere
                text: OutsideText.shown(root.filePath)
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: Style.textColor.highlighted
            }
            Rectangle {
                width: parent.width
                height: 10
                radius: 3
                color: Colors.selectionOn
                TavroIndeterminateProgressBar {
                    anchors.fill: parent
                }
            }
            Text {
                textFormat: Text.PlainText
                objectName: "patience"
                width: parent.width
                wrapMode: Text.Wrap
                text: qsTr("Data is being retrieved from the intercom.") + "\n"
                      + qsTr("This may take up to several minutes, please be patient.")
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
