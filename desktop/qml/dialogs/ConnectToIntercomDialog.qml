import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility

// Connecting to an intercom by its IP address or host name, typed or picked
// from the recent intercoms, or looked for on the network. Connect (and
// Return) acts only while the field of the selected mode is valid.
TavroDialog {
    id: root

    property bool dnsMode: false
    readonly property var field: dnsMode ? dnsField : ipField
    readonly property bool inputValid: field.validInput

    function onClose() {
        recentPopup.close()
        appActions.showIntercomConnectWindow(false)
    }
    function connect() {
        if (!inputValid)
            return
        const address = field.text
        console.log((dnsMode ? "Connect button pressed, DNS = " : "Connect button pressed, IP = ") + address)
        userActions.intercomConnect(address)
        appActions.updateConnectionString(address, dnsMode)
        onClose()
    }
    function searchNetwork() {
        appActions.showAvailableIntercomWindow(true)
        appActions.updateConnectionString(field.text, dnsMode)
        onClose()
    }
    function takeConnectionString() {
        if (appModel.isDNS) {
            dnsField.text = appModel.connectionString
            ipField.text = ""
        } else {
            ipField.text = appModel.connectionString
            dnsField.text = ""
        }
    }
    function pick(entry) {
        const address = entry.connectionString
        dnsMode = !Utility.isIPAddress(address)
        field.text = address
    }

    title: qsTr("Connect To Intercom")
    initialFocus: field
    visible: true
    onReturnEnterPressed: connect()
    // The field takes the first Escape while it holds text, to empty itself.
    onEscapePressed: onClose()
    onVisibleChanged: if (visible)
        dnsMode = appModel.isDNS
    Component.onCompleted: {
        dnsMode = appModel.isDNS
        takeConnectionString()
    }

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
        onConnectionStringChanged: root.takeConnectionString()
    }

    innerContent: Rectangle {
        width: 420
        height: 150
        color: Colors.tabsUnselected

        Text {
            textFormat: Text.PlainText
            x: 16
            y: 12
            text: qsTr("Connect to:")
            font: Fonts.defaultFont
            color: Colors.grey_text_2
        }
        Row {
            x: 110
            y: 8
            spacing: 16
            IntercomConnectRadioButton {
                objectName: "ipRadio"
                text: qsTr("IP")
                checked: !root.dnsMode
                onClicked: root.dnsMode = false
            }
            IntercomConnectRadioButton {
                objectName: "dnsRadio"
                text: qsTr("DNS")
                checked: root.dnsMode
                onClicked: root.dnsMode = true
            }
        }
        IPAddressInput {
            id: ipField
            objectName: "ipField"
            x: 16
            y: 44
            width: 290
            height: 30
            visible: !root.dnsMode
            focus: !root.dnsMode
        }
        DNSInput {
            id: dnsField
            objectName: "dnsField"
            x: 16
            y: 44
            width: 290
            height: 30
            visible: root.dnsMode
            focus: root.dnsMode
        }
        RecentIntercomsMenuButton {
            id: recentButton
            objectName: "recentButton"
            x: 318
            y: 45
            popupOpen: recentPopup.opened
            onClicked: recentPopup.opened ? recentPopup.close() : recentPopup.open()
        }
        NetworkSearchButton {
            objectName: "searchButton"
            x: 16
            y: 100
            onClicked: root.searchNetwork()
        }
        RecentIntercomsPopup {
            id: recentPopup
            objectName: "recentPopup"
            x: recentButton.x + recentButton.width - width
            y: recentButton.y + recentButton.height + 4
            onItemSelected: entry => root.pick(entry)
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            objectName: "connectButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Connect")
            important: true
            enabled: root.inputValid
            onClicked: root.connect()
        }
        ToolbarButton {
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: root.onClose()
        }
    }
}
