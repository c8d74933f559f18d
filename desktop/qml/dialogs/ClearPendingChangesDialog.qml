import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// Asks before dropping pending changes: from the main header every change of
// the session; from an editor (which gives its widget number and count) only
// that editor's, which the editor clears itself on `confirmed`.
TavroDialog {
    id: root

    // The asking editor's widget number; -1 for the whole session.
    property int viewModelID: -1
    property int changeCount: appModel.pendingChangesCount
    readonly property bool forEditor: viewModelID >= 0

    signal confirmed
    signal dismissed

    function onClose() {
        if (forEditor)
            dismissed();
        else
            appActions.showClearPendingChangesWindow(false);
    }
    function clear() {
        if (forEditor)
            confirmed();
        else
            appActions.clearChanges();
        onClose();
    }

    title: qsTr("Clear all pending changes")
    // It opens on Cancel: never on what throws the changes away.
    initialFocus: cancelButton
    visible: true
    onEscapePressed: onClose()
    // Return with no button focused clears as Clear does; on the Cancel the
    // dialog opens on it cancels, as a focused button takes Return.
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
                    textFormat: Text.PlainText
                    text: qsTr("Clear all")
                    font: Fonts.defaultBold
                    color: Colors.grey_text_2
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "count"
                    text: root.changeCount
                    font: Fonts.defaultBold
                    color: "#CBB43F"
                }
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("pending changes?")
                    font: Fonts.defaultBold
                    color: Colors.grey_text_2
                }
            }
            Text {
                textFormat: Text.PlainText
                objectName: "sessionNote"
                visible: !root.forEditor
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("This action will reset the session to\nthe current state of the intercom.")
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: clearButton
            objectName: "clearButton"
            dialogRole: DialogFooter.Destructive
            contentText: qsTr("Clear")
            onClicked: root.clear()
        }
        ToolbarButton {
            id: cancelButton
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: root.onClose()
        }
    }
}
