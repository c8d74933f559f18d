import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// The login to an intercom that asks for one; it lives while its visual-state
// flag is true and stays open after Connect until the gateway's answer hides
// it or shows the error. Return logs in only while Connect is enabled.
TavroDialog {
    id: root

    readonly property bool inputValid: {
        const name = usernameField.text;
        return name.length > 0 && name.trim() === name;
    }

    function onClose() {
        usernameField.text = "";
        passwordField.text = "";
        userActions.intercomDisconnect();
        appActions.showIntercomLoginWindow(false);
    }
    function login() {
        userActions.intercomLogin(usernameField.text, passwordField.text);
        usernameField.focus = false;
        passwordField.focus = false;
        usernameField.text = "";
        passwordField.text = "";
    }

    title: qsTr("LOG IN TO INTERCOM: ")
    initialFocus: usernameField
    titleDetail: activeIntercom.deviceName
    titleDetailColor: "#254f6e"
    visible: true
    onEscapePressed: onClose()
    onReturnEnterPressed: if (inputValid)
        login()

    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RVisualStateModelProxy {
        id: vsModel
        entityAlias: "vsModel"
    }

    innerContent: Rectangle {
        width: 420
        height: 190
        color: Colors.tabsUnselected

        Column {
            objectName: "fieldLabels"
            x: 16
            y: 34
            spacing: 8
            Repeater {
                model: [{
                        "name": "usernameField",
                        "label": qsTr("Username"),
                        "tip": qsTr("Enter the username for this account")
                    }, {
                        "name": "passwordField",
                        "label": qsTr("Password"),
                        "tip": qsTr("Enter the password for this account")
                    }]
                delegate: Text {
                    textFormat: Text.PlainText
                    required property var modelData
                    width: 100
                    height: 30
                    verticalAlignment: Text.AlignVCenter
                    text: modelData.label
                    font: Fonts.defaultFont
                    color: Colors.grey_text_3
                }
            }
        }
        InputField {
            id: usernameField
            objectName: "usernameField"
            // Escape in a field cancels the login at once, as anywhere in the dialog.
            Keys.onEscapePressed: event => {
                event.accepted = true
                root.onClose()
            }
            x: 120
            y: 34
            width: 240
            height: 30
            maximumLength: 24
            font: Fonts.defaultFont
            placeholderText: qsTr("Username")
            Accessible.name: qsTr("Username")
            validator: RegularExpressionValidator {
                regularExpression: /^[\x00-\x7F]*$/
            }
            TavroToolTip { visible: usernameField.hovered && !usernameField.activeFocus; contentText: qsTr("Enter the username for this account") }
        }
        InputField {
            id: passwordField
            objectName: "passwordField"
            // Escape in a field cancels the login at once, as anywhere in the dialog.
            Keys.onEscapePressed: event => {
                event.accepted = true
                root.onClose()
            }
            readonly property bool showText: eyeIcon.showText
            x: 120
            y: 72
            width: 240
            height: 30
            maximumLength: 24
            font: Fonts.defaultFont
            placeholderText: qsTr("Password")
            Accessible.name: qsTr("Password")
            echoMode: showText ? TextInput.Normal : TextInput.Password
            validator: RegularExpressionValidator {
                regularExpression: /^[\x00-\x7F]*$/
            }
            TavroToolTip { visible: passwordField.hovered && !passwordField.activeFocus; contentText: qsTr("Enter the password for this account") }
        }
        EyeIcon {
            id: eyeIcon
            objectName: "eyeIcon"
            x: 368
            y: 76
        }
        ErrorFlag {
            objectName: "errorFlag"
            x: 16
            y: 120
            visible: vsModel.isIntercomAuthenticationErrorVisible
            text: qsTr("Username/password combination is invalid. Please correct your input.")
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            objectName: "connectButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Connect")
            important: true
            enabled: root.inputValid
            onClicked: root.login()
        }
        ToolbarButton {
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: root.onClose()
        }
    }
}
