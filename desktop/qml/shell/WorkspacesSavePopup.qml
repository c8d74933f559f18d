import QtQuick
import QtQuick.Controls
import App.Workspaces 1.0

// "SAVE WORKSPACE": asks for a name. Save stays disabled while the name is
// one the workspaces folder cannot hold.
Item {
    id: root

    readonly property string title: qsTr("SAVE WORKSPACE")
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

    Popup {
        visible: true
        modal: true
        closePolicy: Popup.NoAutoClose
        onOpened: nameField.forceActiveFocus()

        contentItem: Column {
            spacing: 0
            Text {
                text: root.title
                color: "white"
                font.bold: true
            }
            Item {
                width: 268
                height: 90
                TextField {
                    id: nameField
                    objectName: "nameField"
                    anchors.centerIn: parent
                    width: 220
                    height: 42
                    KeyNavigation.tab: saveButton
                    KeyNavigation.backtab: cancelButton
                    Keys.onEscapePressed: root.cancel()
                    Keys.onReturnPressed: root.save()
                    Keys.onEnterPressed: root.save()
                }
            }
            Row {
                height: 40
                spacing: 12
                layoutDirection: Qt.RightToLeft
                width: 268
                TavroButton {
                    id: cancelButton
                    objectName: "cancelButton"
                    width: 55
                    height: 24
                    text: qsTr("Cancel")
                    KeyNavigation.tab: nameField
                    KeyNavigation.backtab: saveButton
                    Keys.onEscapePressed: root.cancel()
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: root.cancel()
                    background: Rectangle {
                        border.width: cancelButton.activeFocus ? 1 : 0
                        border.color: "#2f6fb0"
                        color: "#3a3f47"
                    }
                }
                TavroButton {
                    id: saveButton
                    objectName: "saveButton"
                    width: 60
                    height: 24
                    text: qsTr("Save")
                    enabled: root.nameAccepted
                    KeyNavigation.tab: cancelButton
                    KeyNavigation.backtab: nameField
                    Keys.onEscapePressed: root.cancel()
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: root.save()
                    background: Rectangle {
                        border.width: saveButton.activeFocus ? 1 : 0
                        border.color: "#2f6fb0"
                        color: "#3a3f47"
                    }
                }
            }
        }
    }
}
