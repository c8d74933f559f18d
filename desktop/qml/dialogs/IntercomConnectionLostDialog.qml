import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import "leaveIntercom.js" as LeaveIntercom
import App.OutsideText

// The intercom went away while connected; the bridge keeps reconnecting
// until the user gives up through the button. No key leaves the dialog.
// With changes pending the button asks through the pending-changes warning
// first, over this dialog, which stays while the person stays.
TavroDialog {
    id: root

    readonly property string shownTime: new Date().toLocaleTimeString(Qt.locale(), Locale.ShortFormat)
    readonly property int pendingChanges: appModel.pendingChangesCount

    function onClose() {
        if (LeaveIntercom.leave(appModel, appActions, userActions))
            appActions.showIntercomConnctionLostWindow(false);
    }

    title: qsTr("CONNECTION TO INTERCOM LOST")
    // Not on the button while it throws pending changes away.
    initialFocus: pendingChanges > 0 ? null : closeConnectionButton
    visible: true
    hideCloseButton: true

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    innerContent: Rectangle {
        width: 400
        height: root.pendingChanges > 0 ? 230 : 190
        color: Colors.tabsUnselected
        Column {
            x: 16
            y: 12
            width: 368
            spacing: 6
            Row {
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("Connection lost to:")
                    font: Fonts.defaultFont
                    color: Colors.grey_text_3
                }
                Text {
                    objectName: "deviceName"
                    text: OutsideText.shown(activeIntercom.deviceName)
                    textFormat: Text.PlainText
                    font: Fonts.defaultBold
                    color: Colors.grey_text_1
                }
            }
            Row {
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("Time:")
                    font: Fonts.defaultFont
                    color: Colors.grey_text_3
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "time"
                    text: root.shownTime
                    font: Fonts.defaultFont
                    color: Colors.grey_text_1
                }
            }
            Text {
                textFormat: Text.PlainText
                text: qsTr("Automatic reconnection to:")
                font: Fonts.defaultItalic
                color: Colors.grey_text_3
            }
            Text {
                objectName: "address"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                text: OutsideText.shown(activeIntercom.connectionString)
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: Colors.yellow
            }
            TavroIndeterminateProgressBar {
                width: parent.width
            }
            Text {
                objectName: "discardText"
                visible: root.pendingChanges > 0
                width: parent.width
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                text: qsTr("Cancelling the reconnection process will discard all ") + "<font color=\"#bfcad2\">" + root.pendingChanges + "</font>" + qsTr(" pending changes.")
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: closeConnectionButton
            objectName: "closeConnectionButton"
            dialogRole: root.pendingChanges > 0 ? DialogFooter.Destructive : DialogFooter.Reject
            contentText: root.pendingChanges > 0 ? qsTr("Discard changes & Close connection") : qsTr("Close connection")
            onClicked: root.onClose()
        }
    }
}
