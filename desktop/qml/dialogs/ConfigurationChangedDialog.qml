import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "leaveIntercom.js" as LeaveIntercom

// The intercom came back with changed capabilities or a changed
// configuration structure: reconnect or end the session. No key leaves it.
// With changes pending either button asks through the pending-changes
// warning first, over this dialog, which stays to be answered again.
TavroDialog {
    id: root

    readonly property bool structureChanged: activeIntercom.hasConfigStructureChanged
    // Taken as the dialog opens: leaving the intercom forgets its address.
    property string address: ""

    function onClose() {
        if (LeaveIntercom.leave(appModel, appActions, userActions))
            appActions.showConfigurationChangedWindow(false);
    }
    function reconnect() {
        if (!LeaveIntercom.leave(appModel, appActions, userActions))
            return;
        userActions.intercomConnect(address);
        appActions.showConfigurationChangedWindow(false);
    }

    title: structureChanged ? qsTr("Intercom Configuration Changed") : qsTr("Intercom Capabilities Changed")
    initialFocus: reconnectButton
    visible: true
    hideCloseButton: true
    Component.onCompleted: address = activeIntercom.connectionString

    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }

    innerContent: Rectangle {
        width: 400
        height: 110
        color: Colors.tabsUnselected
        Column {
            x: 16
            y: 12
            spacing: 8
            Text {
                textFormat: Text.PlainText
                objectName: "whatChanged"
                text: root.structureChanged ? qsTr("The intercom configuration structure has changed.") : qsTr("The intercom's capabilities have changed.")
                font: Fonts.defaultBold
                color: Colors.grey_text_2
            }
            DialogLine {
                width: 368
                state: "Light"
            }
            Text {
                textFormat: Text.PlainText
                objectName: "question"
                width: 368
                wrapMode: Text.WordWrap
                text: root.structureChanged ? qsTr("Would you like to reconnect to the intercom with the new configuration structure or close the session?") : qsTr("Would you like to reconnect to the intercom with the new capabilities or close the session?")
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: reconnectButton
            objectName: "reconnectButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Reconnect")
            important: true
            onClicked: root.reconnect()
        }
        ToolbarButton {
            objectName: "closeSessionButton"
            dialogRole: DialogFooter.Destructive
            contentText: qsTr("Close session")
            onClicked: root.onClose()
        }
    }
}
