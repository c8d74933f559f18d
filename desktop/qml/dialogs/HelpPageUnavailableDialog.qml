import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.OutsideText

// No program here can show a help page: where the page is, to open by hand.
TavroDialog {
    id: root

    function onClose() {
        appActions.showHelpPageUnavailableDialog(false);
    }

    title: qsTr("HELP PAGE")
    initialFocus: closeButton
    visible: true
    onEscapePressed: onClose()

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }

    innerContent: Rectangle {
        width: 440
        height: Math.max(110, pageColumn.implicitHeight + 24)
        color: Colors.tabsUnselected
        Column {
            id: pageColumn
            x: 16
            y: 12
            width: 408
            spacing: 8
            Text {
                objectName: "unavailableText"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: qsTr("No program on this computer can show the help page. Open it from its place:")
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
            // Selectable, so the place can be copied.
            TextEdit {
                objectName: "helpPagePlace"
                width: parent.width
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAnywhere
                textFormat: TextEdit.PlainText
                text: OutsideText.shown(appModel.unavailableHelpPage)
                font: Fonts.defaultBold
                color: Colors.grey_text_1
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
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
