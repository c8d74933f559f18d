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

    title: qsTr("CLEAR KEYS")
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

    // What a screen reader reads as the dialog: everything the window shows.
    Item {
        id: face
        anchors.fill: parent
        Accessible.role: Accessible.Dialog
        Accessible.name: root.title
    }
    // Frameless: it draws the dialogs' own title bar, close button and
    // button band, as every dialog of the program does.
    DialogTitleBar {
        id: titleBar
        parent: face
        width: parent.width
        title: root.title
        onCloseClicked: root.close()
    }
    Column {
        parent: face
        x: 12
        y: titleBar.height + 12
        width: parent.width - 24
        spacing: 8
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
    }
    Rectangle {
        objectName: "buttonBar"
        parent: face
        anchors.bottom: parent.bottom
        width: parent.width
        height: 40
        color: Style.dialogs.toolbar
        DialogFooter {
            ToolbarButton {
                id: okButton
                objectName: "okButton"
                dialogRole: DialogFooter.Destructive
                contentText: qsTr("OK")
                important: true
                // Return and Enter press it as Space does, once.
                Keys.onEscapePressed: root.close()
                onClicked: root.accept()
            }
            ToolbarButton {
                objectName: "cancelButton"
                dialogRole: DialogFooter.Reject
                contentText: qsTr("Cancel")
                // It throws nothing away: the dialog opens on it.
                focus: true
                Keys.onEscapePressed: root.close()
                onClicked: root.close()
            }
        }
    }
}
