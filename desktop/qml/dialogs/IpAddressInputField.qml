import QtQuick
import QtQuick.Controls.Basic
import App.Colors 1.0
import App.Entity 1.0

// Edits a frame's IP address in place in the frame setup table. Leaving the
// field gives back the row's address; Return sends a valid new one.
Popup {
    id: root

    property string currentText: ""
    property int frameIndex: 0
    property bool redundantVal: false
    readonly property bool sameAsIntercom: field.text !== "" && field.text === activeIntercom.connectionString
    readonly property bool valid: field.text !== "" && !sameAsIntercom && field.addressPattern.test(field.text)

    function send() {
        if (!valid)
            return
        intercomFrameSetupActions.changeConnectionString(field.text, frameIndex, redundantVal)
        close()
    }

    // Over the address cell it edits, no wider: the MAC address beside it
    // stays in sight.
    width: parent ? parent.width : 180
    height: parent ? parent.height : 26
    padding: 0
    onOpened: {
        field.text = currentText
        field.forceActiveFocus()
    }

    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    background: Rectangle {
        color: Colors.bgMenu
    }
    contentItem: IPAddressInput {
        id: field
        objectName: "ipAddressField"
        text: root.currentText
        validInput: root.valid
        errorText: root.sameAsIntercom ? qsTr("This IP Address already exists in the Frame Mapping Table.") : typingError
        onActiveFocusChanged: if (!activeFocus)
            text = root.currentText
        Keys.onReturnPressed: root.send()
        Keys.onEnterPressed: root.send()
        ClearInputIcon {
            visible: field.activeFocus
            onClicked: field.clear()
        }
    }

    // Named for a screen reader, which reads the popup as a dialog.
    PopupTitle {
        content: root.contentItem
        value: qsTr("IP address")
    }
}
