import QtQuick
import QtQuick.Window
import "qrc:/qml"

// The workspaces button with its menu, and the two workspace dialogs.
Window {
    width: 900
    height: 700
    visible: true

    WorkspacesButton {
        objectName: "workspacesButton"
        x: 600
    }
    Loader {
        objectName: "saveDialogLoader"
        active: false
        source: "qrc:/qml/WorkspacesSavePopup.qml"
    }
    Loader {
        objectName: "errorDialogLoader"
        active: false
        source: "qrc:/qml/WorkspacesErrorDialog.qml"
    }
}
