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
        visible: root.changeCount > 0
        anchors.verticalCenter: parent.verticalCenter
        changes: root.changeCount
        toolTipString: root.pendingChangeIndicatorToolTipText
    }
    TavroButton {
        id: clearPendingButton
        objectName: "clearPendingButton"
        implicitHeight: 24
        implicitWidth: 24
        padding: 2
        visible: root.changeCount > 0
        text: "\u2715"
        // Said by what it does, not by its glyph.
        Accessible.name: root.resetButtonToolTipText
        onClicked: clearDialog.active = true
        TavroToolTip {
            visible: clearPendingButton.hovered
            contentText: root.resetButtonToolTipText
        }
    }
    TavroButton {
        id: sendButton
        objectName: "sendButton"
        implicitHeight: 24
        padding: 4
        font: Fonts.defaultBold
        text: qsTr("SEND")
        enabled: root.enabled && !fileModeModel.isInFileMode
        onClicked: root.sendChangesClicked()
        TavroToolTip {
            visible: sendButton.hovered
            contentText: root.updateButtonToolTipText
        }
    }
    // The shell's clear dialog, made for this editor's changes only and
    // dropped again however it closes.
    DialogHost {
        id: clearDialog
        objectName: "clearConfirmation"
        // Takes no room in the row; the dialog shows over the whole window.
        visible: false
        component: ClearPendingChangesDialog {
            viewModelID: root.viewModelID
            changeCount: root.changeCount
            onConfirmed: root.clearChangesClicked()
            onDismissed: clearDialog.active = false
        }
    }
}
