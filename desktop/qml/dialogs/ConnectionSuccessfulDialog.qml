import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// The connected intercom, shown for a short while; it then hands the keyboard
// to an open keypanel editor.
TavroDialog {
    id: root

    // The intercom type with a main and a standby controller.
    readonly property bool hasPartner: activeIntercom.intercomType === 3

    function onClose() {
        timer.stop();
        appActions.showIntercomConnectSuccessWindow(false);
        window.focusOpenKeypanel();
    }
    function partnerText(address) {
        return address === "0.0.0.0" ? qsTr("not available") : address;
    }

    title: qsTr("CONNECTION SUCCESSFUL")
    initialFocus: closeButton
    visible: true
    onEscapePressed: onClose()
    onReturnEnterPressed: onClose()
    onOpened: timer.start()

    Timer {
        id: timer
        objectName: "closeTimer"
        interval: Style.miniumDialogVisibility
        onTriggered: root.onClose()
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    innerContent: Rectangle {
        width: 360
        height: root.hasPartner ? 200 : 130
        color: Colors.tabsUnselected
        Column {
            x: 16
            y: 12
            spacing: 6
            Text {
                textFormat: Text.PlainText
                text: qsTr("Connected to:")
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
            Text {
                objectName: "deviceName"
                // Simulated intercoms report no name; the info dialog's word for that.
                text: activeIntercom.deviceName === "" ? qsTr("Unavailable") : OutsideText.shown(activeIntercom.deviceName)
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: Colors.grey_text_1
            }
            Text {
                textFormat: Text.PlainText
                objectName: "controllerLabel"
                text: root.hasPartner ? qsTr("Main (Active Master Controller)") : qsTr("Controller")
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
            Text {
                objectName: "address"
                text: OutsideText.shown(activeIntercom.connectionString)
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
            id: closeButton
            objectName: "closeButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Close")
            onClicked: root.onClose()
        }
    }
}
