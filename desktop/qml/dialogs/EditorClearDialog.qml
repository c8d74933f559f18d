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
    height: 120
    color: Style.dialogs.dialogBackground

    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        Text {
            objectName: "clearTitle"
            text: root.titleText
            font: Fonts.defaultBold
            color: Style.textColor.highlighted
        }
        Text {
            text: qsTr("Clear all members and reset to the empty state?")
            font: Fonts.defaultFont
            color: Style.textColor.normal
        }
        Row {
            spacing: 8
            layoutDirection: Qt.platform.os === "windows" ? Qt.LeftToRight : Qt.RightToLeft
            TavroButton {
                id: ok
                objectName: "clearOk"
                text: qsTr("OK")
                focus: true
                onClicked: {
                    root.okClicked()
                    root.close()
                }
            }
            TavroButton {
                text: qsTr("Cancel")
                onClicked: root.close()
            }
        }
    }
    Shortcut {
        sequence: "Escape"
        onActivated: root.close()
    }
}
