import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import "leaveIntercom.js" as LeaveIntercom
import App.OutsideText

// The connected intercom's name and addresses, and the way to disconnect
// from it; pending changes are warned about first.
TavroDialog {
    id: root

    readonly property string deviceName: OutsideText.shown(activeIntercom.deviceName)
    readonly property string address: OutsideText.shown(activeIntercom.connectionString)
    readonly property bool dottedAddress: Utility.isIPAddress(address)
    readonly property bool hasPartner: activeIntercom.intercomType === 3
    readonly property bool connected: appModel.intercomConnectionStatus === 2

    function onClose() {
        appActions.showIntercomInformationWindow(false);
    }
    function disconnect() {
        onClose();
        LeaveIntercom.leave(appModel, appActions, userActions);
    }
    function partnerText(partner) {
        return partner === "" || partner === "0.0.0.0" ? qsTr("not available") : partner.split(".").join(" . ");
    }

    title: qsTr("INTERCOM INFO")
    initialFocus: cancelButton
    visible: true
    onEscapePressed: onClose()

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    innerContent: Rectangle {
        width: 360
        height: root.hasPartner ? 220 : 160
        color: Colors.tabsUnselected
        Column {
            x: 16
            y: 12
            width: 328
            spacing: 8
            Row {
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("Connected to:")
                    font: Fonts.defaultFont
                    color: Colors.grey_text_3
                }
                Text {
                    objectName: "deviceName"
                    text: root.deviceName === "" ? qsTr("Unavailable") : root.deviceName
                    textFormat: Text.PlainText
                    font: Fonts.defaultBold
                    color: Colors.grey_text_1
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Colors.grey_text_4
            }
            Text {
                textFormat: Text.PlainText
                objectName: "controllerLabel"
                text: root.hasPartner ? qsTr("Main (Active Master Controller)") : qsTr("Controller")
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
            Row {
                objectName: "addressParts"
                visible: root.dottedAddress
                spacing: 4
                Repeater {
                    model: 4
                    delegate: Row {
                        id: part
                        required property int index
                        spacing: 4
                        Text {
                            textFormat: Text.PlainText
                            visible: part.index > 0
                            text: "."
                            color: Colors.grey_text_3
                        }
                        Rectangle {
                            width: 60
                            height: 26
                            radius: 4
                            color: Colors.grey_text_5
                            Text {
                                objectName: "addressPart" + part.index
                                anchors.centerIn: parent
                                text: (part.index === 0 ? root.deviceName === "" : root.address === "") ? "- - -" : (root.address.split(".")[part.index] || "")
                                textFormat: Text.PlainText
                                font: Fonts.defaultBold
                                color: Colors.yellow
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "address"
                visible: !root.dottedAddress
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                text: root.address === "" ? "- - -" : root.address
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: Colors.yellow
            }
            Text {
                textFormat: Text.PlainText
                visible: root.hasPartner
                text: qsTr("Partner (Standby Controller)")
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
            Text {
                objectName: "partner"
                visible: root.hasPartner
                text: root.partnerText(activeIntercom.ipPartner)
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: Colors.yellow
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            objectName: "disconnectButton"
            dialogRole: DialogFooter.Destructive
            enabled: root.connected
            contentText: qsTr("Disconnect")
            onClicked: root.disconnect()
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
