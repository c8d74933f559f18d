import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0

// A resource editor's pending changes: their count, clear (after the
// confirmation dialog) and SEND.
Row {
    id: root

    required property int changeCount
    required property int viewModelID
    required property string pendingChangeIndicatorToolTipText
    required property string resetButtonToolTipText
    required property string updateButtonToolTipText

    signal sendChangesClicked
    signal clearChangesClicked

    enabled: changeCount > 0 && !fileModeModel.isInFileMode
    spacing: 6

    RFileModeModelProxy {
        id: fileModeModel
        entityAlias: "fileModeModel"
    }

    PendingChangeIndicator {
        objectName: "pendingCount"
        anchors.verticalCenter: parent.verticalCenter
        changes: root.changeCount
        toolTipString: root.pendingChangeIndicatorToolTipText
    }
    Button {
        objectName: "clearPendingButton"
        implicitHeight: 24
        implicitWidth: 24
        padding: 2
        visible: root.changeCount > 0
        text: "\u2715"
        onClicked: clearDialog.open()
        TavroToolTip {
            visible: parent.hovered
            contentText: root.resetButtonToolTipText
        }
    }
    Button {
        objectName: "sendButton"
        implicitHeight: 24
        padding: 4
        font: Fonts.defaultBold
        text: qsTr("SEND")
        enabled: root.enabled && !fileModeModel.isInFileMode
        onClicked: root.sendChangesClicked()
        TavroToolTip {
            visible: parent.hovered
            contentText: root.updateButtonToolTipText
        }
    }
    // Confirms before the editor's pending changes are dropped.
    Popup {
        id: clearDialog
        objectName: "clearConfirmation"
        modal: true
        padding: 12
        background: Rectangle {
            color: Style.dialogs.dialogBackground
            border.color: Style.dialogs.borderColor
        }
        contentItem: Column {
            spacing: 8
            Text {
                text: qsTr("Clear") + " " + root.changeCount + " " + qsTr("pending changes?")
                font: Fonts.defaultBold
                color: Style.textColor.normal
            }
            Row {
                spacing: 8
                Button {
                    text: qsTr("OK")
                    onClicked: {
                        clearDialog.close()
                        root.clearChangesClicked()
                    }
                }
                Button {
                    text: qsTr("Cancel")
                    onClicked: clearDialog.close()
                }
            }
        }
    }
}
