import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// The bridge cannot be reached: the address in use and the link's state; the
// only way on is closing the program.
TavroDialog {
    id: root

    function onClose() {
        appActions.showVizedoConnectionFailureWindow(false);
    }

    title: qsTr("VIZEDO CONNECTION FAILED")
    // Its one button ends the program: no default, the dialog's face has the focus.
    initialFocus: null
    visible: true
    hideCloseButton: true
    onEscapePressed: onClose()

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
                text: appModel.vizedoConnectionProblem !== ""
                      ? OutsideText.shown(appModel.vizedoConnectionProblem)
                      : qsTr("Error connecting to bridge.\nPlease ensure that bridge is available.")
                lineHeight: 1.5
                font: Fonts.defaultFont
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
            dialogRole: DialogFooter.Destructive
            contentText: qsTr("Close Application")
            onClicked: window.close()
        }
    }
}
