// STUB until its own view lands: ClearPendingChangesDialog as a labelled placeholder with
// the members the main header and window set on it.
import QtQuick
import App.Colors 1.0
import App.Fonts 1.0

TavroDialog {
    id: root

    function onClose() {
        appActions.showClearPendingChangesWindow(false)
    }

    title: "ClearPendingChangesDialog"
    visible: true
    onEscapePressed: onClose()

    innerContent: Rectangle {
        width: 320
        height: 80
        color: Colors.tabsUnselected
        Text {
            anchors.centerIn: parent
            text: "ClearPendingChangesDialog (placeholder)"
            font: Fonts.defaultItalic
            color: Colors.grey_text_3
        }
    }
    toolbar: Item {
        width: 320
        height: 40
        ToolbarButton {
            anchors.centerIn: parent
            contentText: qsTr("Close")
            onClicked: root.onClose()
        }
    }
}
