import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "helpfilePaths.js" as Helpfile

// The intercom's own name in each alpha form. A field sends its text when it
// loses the focus; Apply takes the focus first so the field being edited is
// sent before the apply. Cancel discards the pending name change.
TavroDialog {
    id: root

    property var matrixResource: null
    readonly property bool changeSupported: activeIntercom.isIntercomNameChangeSupported
    readonly property var forms: [{
            "caption": "4",
            "alpha": "alpha_4",
            "length": 4,
            "ascii": true,
            "send": text => appActions.intercomNameAlpha4Changed(text)
        }, {
            "caption": "6",
            "alpha": "alpha_6",
            "length": 6,
            "ascii": true,
            "send": text => appActions.intercomNameAlpha6Changed(text)
        }, {
            "caption": "8",
            "alpha": "alpha_8",
            "length": 8,
            "ascii": true,
            "send": text => appActions.intercomNameAlpha8Changed(text)
        }, {
            "caption": qsTr("8 UNICODE"),
            "alpha": "alpha_8U",
            "length": 8,
            "ascii": false,
            "send": text => appActions.intercomNameAlpha8UChanged(text)
        }]

    // Set once it closes: the field that loses the focus as the dialog goes
    // sends nothing after the pending change was discarded.
    property bool closing: false

    function onClose() {
        closing = true;
        appActions.clearIntercomNameChanges();
        appActions.showChangeIntercomNameWindow(false);
    }
    function apply() {
        console.log("Apply button clicked");
        applyButton.forceActiveFocus();
        appActions.changeIntercomNames();
    }

    title: qsTr("CHANGE INTERCOM NAME")
    // The 4-character field; where the intercom takes no name change (the
    // fields and Apply disabled), the first control that can take it: Cancel.
    initialFocus: formRows.count > 0 ? formRows.itemAt(0).field : null // qmllint disable type
    visible: true
    onHelpFilePressed: Helpfile.openPage("edit_intercom_name_widow.html")

    Shortcut {
        sequence: "Escape"
        enabled: root.opened
        onActivated: root.onClose()
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RegularExpressionValidator {
        id: asciiOnly
        regularExpression: /^[\x00-\x7F]*$/
    }

    innerContent: Rectangle {
        width: 300
        height: (activeIntercom.isUnicodeSupported ? 158 : 130) + (root.changeSupported ? 0 : 22)
        color: Colors.tabsUnselected
        Column {
            x: 16
            y: 8
            spacing: 4
            Row {
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    width: 90
                    text: qsTr("SIZE")
                    font: Fonts.defaultBold
                    color: Colors.grey_text_3
                }
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("NEW NAME")
                    font: Fonts.defaultBold
                    color: Colors.grey_text_3
                }
            }
            Repeater {
                id: formRows
                model: root.forms
                delegate: Row {
                    id: form
                    required property var modelData
                    readonly property alias field: nameField
                    visible: modelData.alpha !== "alpha_8U" || activeIntercom.isUnicodeSupported
                    spacing: 8
                    Text {
                        textFormat: Text.PlainText
                        width: 90
                        height: 24
                        verticalAlignment: Text.AlignVCenter
                        text: form.modelData.caption
                        font: Fonts.defaultFont
                        color: Colors.grey_text_2
                    }
                    InputField {
                        id: nameField
                        objectName: "name_" + form.modelData.alpha
                        Accessible.name: qsTr("New name (%1)").arg(form.modelData.caption)
                        placeholderText: qsTr("New name")
                        width: 160
                        height: 24
                        font: Fonts.defaultFont
                        maximumLength: form.modelData.length
                        validator: form.modelData.ascii ? asciiOnly : null
                        enabled: root.changeSupported
                        text: root.matrixResource ? root.matrixResource[form.modelData.alpha] : ""
                        changed: root.matrixResource ? root.matrixResource[form.modelData.alpha + "_changed"] : false
                        onActiveFocusChanged: if (!activeFocus && !root.closing)
                            form.modelData.send(text)
                    }
                }
            }
            // Why the fields take nothing, and the dialog opens on Cancel.
            Text {
                objectName: "notChangeable"
                visible: !root.changeSupported
                height: 22
                verticalAlignment: Text.AlignBottom
                textFormat: Text.PlainText
                text: qsTr("This intercom's name cannot be changed.")
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: applyButton
            objectName: "applyButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Apply")
            important: true
            enabled: root.changeSupported
            onClicked: root.apply()
        }
        ToolbarButton {
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: root.onClose()
        }
    }
}
