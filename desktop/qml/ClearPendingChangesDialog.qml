import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// Asks before dropping every pending change of the session.
TavroDialog {
    id: root

    function onClose() {
        appActions.showClearPendingChangesWindow(false);
    }
    function clear() {
        appActions.clearChanges();
        onClose();
    }

    title: qsTr("Clear all pending changes")
    visible: true
    onEscapePressed: onClose()
    onReturnEnterPressed: clear()

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }

    innerContent: Rectangle {
        width: 360
        height: 90
        color: Colors.tabsUnselected
        Column {
            anchors.centerIn: parent
            spacing: 8
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                Text {
                    text: qsTr("Clear all")
                    font: Fonts.defaultBold
                    color: Colors.grey_text_2
                }
                Text {
                    objectName: "count"
                    text: appModel.pendingChangesCount
                    font: Fonts.defaultBold
                    color: "#CBB43F"
                }
                Text {
                    text: qsTr("pending changes?")
                    font: Fonts.defaultBold
                    color: Colors.grey_text_2
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("This action will reset the session to\nthe current state of the intercom.")
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
        }
    }
    toolbar: Item {
        width: 360
        height: 40
        Row {
            anchors.centerIn: parent
            spacing: 12
            layoutDirection: root.isMac ? Qt.RightToLeft : Qt.LeftToRight
            ToolbarButton {
                objectName: "clearButton"
                type: ToolbarButton.Type.Danger
                contentText: qsTr("Clear")
                onClicked: root.clear()
            }
            ToolbarButton {
                objectName: "cancelButton"
                contentText: qsTr("Cancel")
                onClicked: root.onClose()
            }
        }
    }
}
