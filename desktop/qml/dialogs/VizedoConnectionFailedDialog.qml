import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// The bridge cannot be reached: the address in use, the link's state and
// what the link took with it (an intercom's session, its pending changes).
// While the bridge is away the only way on is closing the program; once it
// is back the dialog says so and offers to connect to that intercom again.
TavroDialog {
    id: root

    readonly property bool gatewayBack: appModel.vizedoConnectionStatus === 1
    readonly property string lostIntercom: appModel.lostWithGatewayIntercom
    readonly property string lostName: appModel.lostWithGatewayIntercomName !== ""
                                       ? OutsideText.shown(appModel.lostWithGatewayIntercomName)
                                       : OutsideText.shown(lostIntercom)
    readonly property int lostCount: appModel.lostWithGatewayChangeCount

    function onClose() {
        appActions.showVizedoConnectionFailureWindow(false);
    }
    function reconnect() {
        const intercom = lostIntercom;
        appActions.showVizedoConnectionFailureWindow(false);
        userActions.intercomConnect(intercom);
    }

    title: qsTr("VIZEDO CONNECTION FAILED")
    // Its one button ends the program: no default, the dialog's face has the
    // focus; once the gateway is back, the offer to reconnect takes it.
    initialFocus: gatewayBack && lostIntercom !== "" ? reconnectButton : null
    visible: true
    hideCloseButton: true
    onEscapePressed: onClose()
    onGatewayBackChanged: if (gatewayBack && lostIntercom !== "") reconnectButton.forceActiveFocus(Qt.OtherFocusReason)

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RApplicationSettingsProxy {
        id: settings
        entityAlias: "applicationSettings"
    }

    innerContent: Rectangle {
        width: 400
        height: Math.max(170, failureColumn.implicitHeight + 24)
        color: Colors.tabsUnselected
        Column {
            id: failureColumn
            x: 16
            y: 12
            spacing: 8
            Text {
                objectName: "problemText"
                width: 368
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                // A refused certificate says what happened and what to do.
                text: root.gatewayBack ? qsTr("The bridge is available again.")
                      : appModel.vizedoConnectionProblem !== ""
                      ? OutsideText.shown(appModel.vizedoConnectionProblem)
                      : qsTr("Error connecting to bridge.\nPlease ensure that bridge is available.")
                lineHeight: 1.5
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
            // The session lived in the bridge: it and its changes went with it.
            Text {
                objectName: "lostText"
                visible: root.lostIntercom !== ""
                width: 368
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: root.lostCount === 1
                      ? qsTr("The session with %1 ended with the bridge: its 1 pending change was lost.").arg(root.lostName)
                      : root.lostCount > 1
                      ? qsTr("The session with %1 ended with the bridge: its %2 pending changes were lost.")
                            .arg(root.lostName).arg(root.lostCount)
                      : qsTr("The session with %1 ended with the bridge; no changes were pending.").arg(root.lostName)
                font: Fonts.defaultBold
                color: Colors.grey_text_2
            }
            DialogLine {
                width: 368
                state: "Light"
            }
            Text {
                textFormat: Text.PlainText
                text: qsTr("Vizedo Connection String: ")
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
            Text {
                objectName: "connectionString"
                text: settings.vizedoConnectionString
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: Colors.grey_text_1
            }
            Row {
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("Vizedo Connection Status: ")
                    font: Fonts.defaultFont
                    color: Colors.grey_text_3
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "status"
                    readonly property int status: appModel.vizedoConnectionStatus
                    text: status === 0 ? qsTr("DISCONNECTED") : status === 1 ? qsTr("CONNECTED") : qsTr("UNKNOWN")
                    font: Fonts.defaultBold
                    color: status === 0 ? Style.textColor.error : Colors.grey_text_1
                }
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: closeApplicationButton
            objectName: "closeApplicationButton"
            visible: !root.gatewayBack
            dialogRole: DialogFooter.Destructive
            contentText: qsTr("Close Application")
            onClicked: window.close()
        }
        ToolbarButton {
            objectName: "closeButton"
            visible: root.gatewayBack
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Close")
            onClicked: root.onClose()
        }
        ToolbarButton {
            id: reconnectButton
            objectName: "reconnectButton"
            visible: root.gatewayBack && root.lostIntercom !== ""
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Connect to %1").arg(root.lostName)
            important: true
            onClicked: root.reconnect()
        }
    }
}
