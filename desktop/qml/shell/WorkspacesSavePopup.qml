import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Workspaces 1.0

// "SAVE WORKSPACE": asks for a name. Save stays disabled while the name is
// one the workspaces folder cannot hold, and a line under the field says why.
TavroDialog {
    id: root

    readonly property bool nameAccepted: WorkspaceNameCheck.isValid(nameField.text)

    function save() {
        if (!nameAccepted)
            return;
        workspaceActions.setWorkspaceChanged(false);
        workspaceActions.saveLayout(nameField.text);
        appActions.showWorkspacesSavePopup(false);
    }
    function cancel() {
        appActions.showWorkspacesSavePopup(false);
    }
    function onClose() {
        cancel();
    }

    title: qsTr("SAVE WORKSPACE")
    visible: true
    initialFocus: nameField
    onEscapePressed: cancel()

    innerContent: Rectangle {
        width: 268
        height: 104
        color: Colors.tabsUnselected
        TavroTextField {
            id: nameField
            objectName: "nameField"
            Accessible.name: qsTr("Workspace name")
            placeholderText: qsTr("Workspace name")
            Accessible.description: refusal.text
            x: 24
            y: 12
            width: 220
            height: 42
            color: Style.textColor.normal
            background: Rectangle {
                radius: 4
                color: Style.fieldBackgroundColor
                border.width: 1
                border.color: Style.defaultControlColor
            }
            KeyNavigation.tab: saveButton
            KeyNavigation.backtab: cancelButton
            Keys.onEscapePressed: root.cancel()
            Keys.onReturnPressed: root.save()
            Keys.onEnterPressed: root.save()
        }
        Text {
            id: refusal
            objectName: "refusal"
            x: nameField.x
            y: nameField.y + nameField.height + 6
            width: nameField.width
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: WorkspaceNameCheck.refusal(nameField.text)
            visible: text !== ""
            font: Fonts.defaultFont
            color: Style.errorTextColor
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: saveButton
            objectName: "saveButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Save")
            important: true
            enabled: root.nameAccepted
            KeyNavigation.tab: cancelButton
            KeyNavigation.backtab: nameField
            onClicked: root.save()
        }
        ToolbarButton {
            id: cancelButton
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            KeyNavigation.tab: nameField
            KeyNavigation.backtab: saveButton
            onClicked: root.cancel()
        }
    }
}
