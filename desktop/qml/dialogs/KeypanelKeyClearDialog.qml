import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import SelectionAdapter 1.0

// Asks before a keypanel editor clears its selected keys, or every key of
// its page when it has no selection, and what of them to clear.
Window {
    id: root
    property int kpEditorId: 0

    readonly property bool hasSelection: appState.portEditorKeyAssignmentSelectionModels !== null
                                         && selection.hasSelection(appState.portEditorKeyAssignmentSelectionModels,
                                                                   appState.keyPanelKeyCopySelections, kpEditorId)

    function accept() {
        portEditorActions.clearKeys(kpEditorId, assignments.checked, options.checked)
        close()
    }

    modality: Qt.ApplicationModal
    flags: Qt.Dialog | Qt.FramelessWindowHint
    width: 369
    height: 194
    color: Style.dialogs.dialogBackground
    onClosing: appActions.showClearKeypanelEditorWindow(false)
    onVisibleChanged: if (!visible) appActions.showClearKeypanelEditorWindow(false)

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    QSelection {
        id: selection
    }

    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        Item {
            width: parent.width
            height: 20
            Text {
                objectName: "clearTitle"
                text: qsTr("CLEAR KEYS")
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: Style.textColor.highlighted
            }
            TavroButton {
                objectName: "closeButton"
                anchors.right: parent.right
                width: 20
                height: 20
                text: "\u00D7"
                onClicked: root.close()
            }
        }
        Text {
            objectName: "clearQuestion"
            text: root.hasSelection ? qsTr("Clear all selected keys?") : qsTr("Clear all keys in this setup page?")
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: Style.textColor.normal
        }
        DialogCheckBox {
            id: assignments
            objectName: "clearAssignments"
            text: qsTr("Assignments")
            checked: true
        }
        DialogCheckBox {
            id: options
            objectName: "clearOptions"
            text: qsTr("Options")
            sublineText: qsTr("Restrict changes, Latch Disable")
            checked: true
        }
        Row {
            spacing: 8
            layoutDirection: Qt.platform.os === "windows" ? Qt.LeftToRight : Qt.RightToLeft
            TavroButton {
                id: okButton
                objectName: "okButton"
                text: qsTr("OK")
                focus: true
                Keys.onReturnPressed: root.accept()
                Keys.onEnterPressed: root.accept()
                Keys.onEscapePressed: root.close()
                onClicked: root.accept()
            }
            TavroButton {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: root.close()
            }
        }
    }
}
