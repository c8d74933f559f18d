import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0

// Asks before a list editor drops all members of its list.
Window {
    id: root

    property int role: -1
    readonly property string titleText: ({ 1: qsTr("CLEAR PARTYLINE"), 3: qsTr("CLEAR SPECIAL LIST"),
                                           13: qsTr("CLEAR ASSIGNMENT GROUP"), 14: qsTr("CLEAR IFB SPECIAL LIST") })[role]
                                        || qsTr("CLEAR LIST")

    signal okClicked

    modality: Qt.ApplicationModal
    flags: Qt.Dialog | Qt.FramelessWindowHint
    width: 320
    height: 124
    color: Style.dialogs.dialogBackground

    // Frameless: it draws the dialogs' own title bar, close button and
    // button band, as every dialog of the program does.
    DialogTitleBar {
        id: titleBar
        width: parent.width
        title: root.titleText
        onCloseClicked: root.close()
    }
    Text {
        x: 12
        y: titleBar.height + 16
        width: parent.width - 24
        textFormat: Text.PlainText
        text: qsTr("Clear all members and reset to the empty state?")
        wrapMode: Text.WordWrap
        font: Fonts.defaultFont
        color: Style.textColor.normal
    }
    Rectangle {
        objectName: "buttonBar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 40
        color: Style.dialogs.toolbar
        DialogFooter {
            ToolbarButton {
                id: ok
                objectName: "clearOk"
                dialogRole: DialogFooter.Destructive
                contentText: qsTr("OK")
                important: true
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: {
                    root.okClicked()
                    root.close()
                }
            }
            ToolbarButton {
                objectName: "clearCancel"
                dialogRole: DialogFooter.Reject
                contentText: qsTr("Cancel")
                // It drops nothing: the dialog opens on it.
                focus: true
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.close()
            }
        }
    }
    Shortcut {
        sequence: "Escape"
        onActivated: root.close()
    }
}
