import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Workspaces 1.0

// "SAVE WORKSPACE": asks for a name. Save stays disabled while the name is
// one the workspaces folder cannot hold.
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

    component FocusButton: TavroButton {
        id: focusButton
        Keys.onEscapePressed: root.cancel()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        background: Rectangle {
            radius: 4
            border.width: focusButton.activeFocus ? 1 : 0
            border.color: Style.selectionColor
            color: !focusButton.enabled ? Style.disabledControlColor : focusButton.hovered ? Style.hoverColor : Style.defaultControlColor
        }
    }

    title: qsTr("SAVE WORKSPACE")
    visible: true
    onEscapePressed: cancel()
    onOpened: nameField.forceActiveFocus()

    innerContent: Rectangle {
        width: 268
        height: 90
        color: Colors.tabsUnselected
        TextField {
            id: nameField
            objectName: "nameField"
            // Selected text in the style's colours, not the Basic style's.
            selectionColor: Style.selectionColor
            selectedTextColor: Style.textColor.hovered
            anchors.centerIn: parent
            width: 220
            height: 42
            font: Fonts.defaultFont
            color: Style.textColor.normal
            background: Rectangle {
                radius: 4
                color: Style.fieldBackgroundColor
                border.width: 1
                border.color: nameField.activeFocus ? Style.selectionColor : Style.defaultControlColor
            }
            KeyNavigation.tab: saveButton
            KeyNavigation.backtab: cancelButton
            Keys.onEscapePressed: root.cancel()
            Keys.onReturnPressed: root.save()
            Keys.onEnterPressed: root.save()
        }
    }
    toolbar: DialogFooter {
        FocusButton {
            id: saveButton
            objectName: "saveButton"
            dialogRole: DialogFooter.Accept
            width: Math.max(60, implicitWidth)
            height: 24
            text: qsTr("Save")
            enabled: root.nameAccepted
            KeyNavigation.tab: cancelButton
            KeyNavigation.backtab: nameField
            onClicked: root.save()
        }
        FocusButton {
            id: cancelButton
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            // As wide as its text needs: a fixed width cut it short.
            width: Math.max(60, implicitWidth)
            height: 24
            text: qsTr("Cancel")
            KeyNavigation.tab: nameField
            KeyNavigation.backtab: saveButton
            onClicked: root.cancel()
        }
    }
}
