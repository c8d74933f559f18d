import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// The warning before an intercom-wide change is applied: the intercom
// reboots, and a CADWIN intercom loses its configuration. Its user decides
// what "Change Intercom Settings" does.
TavroDialog {
    id: root

    readonly property bool losesConfiguration: activeIntercom.intercomType === 3

    signal applySettings

    function onClose() {
        close()
    }
    function focusOn(button) {
        button.forceActiveFocus(Qt.TabFocusReason);
    }

    title: qsTr("Warning")
    visible: true
    onEscapePressed: onClose()
    // On Cancel, which shows its mark from the start as Return presses it.
    onOpened: Qt.callLater(() => cancelButton.forceActiveFocus(Qt.TabFocusReason)) // qmllint disable type

    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    // Tab and Shift+Tab switch between the two buttons; Return presses the focused one.
    component FocusButton: ToolbarButton {
        property Item other: null
        Keys.onTabPressed: root.focusOn(other)
        Keys.onBacktabPressed: root.focusOn(other)
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
    }

    innerContent: Rectangle {
        width: 436
        height: 110
        color: Colors.tabsUnselected
        Row {
            x: 16
            y: 14
            spacing: 12
            Text {
                textFormat: Text.PlainText
                text: "\u26A0"
                font.pixelSize: 28
                color: root.losesConfiguration ? Style.errorTextColor : Colors.yellow
            }
            Column {
                width: 360
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTr("Changing these settings will reconfigure the online Intercom setup and reboot! This will interrupt the Intercom function.")
                    font: Fonts.defaultFont
                    color: Colors.grey_text_1
                }
                Text {
                    objectName: "preservedText"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: root.losesConfiguration ? Text.RichText : Text.PlainText
                    text: root.losesConfiguration
                          ? qsTr("The current configuration <font color = '%1'>will not be preserved</font>").arg(Style.errorTextColor)
                          : qsTr("The current configuration will be preserved.")
                    font: root.losesConfiguration ? Fonts.defaultBold : Fonts.defaultFont
                    color: Colors.grey_text_1
                }
            }
        }
    }
    toolbar: DialogFooter {
        FocusButton {
            id: changeButton
            objectName: "changeButton"
            dialogRole: DialogFooter.Accept
            other: cancelButton
            contentText: qsTr("Change Intercom Settings")
            important: true
            onClicked: root.applySettings()
        }
        FocusButton {
            id: cancelButton
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            other: changeButton
            contentText: qsTr("Cancel")
            onClicked: root.onClose()
        }
    }
}
