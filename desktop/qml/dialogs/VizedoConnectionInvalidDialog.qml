import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// The stored bridge address was refused and the default is used instead.
TavroDialog {
    id: root

    function onClose() {
        appActions.showVizedoConnectionInvalidWindow(false);
    }

    title: qsTr("VIZEDO CONNECTION INVALID")
    initialFocus: closeButton
    visible: true
    hideCloseButton: true
    onEscapePressed: onClose()

    RVisualStateModelProxy {
        id: vsModel
        entityAlias: "vsModel"
    }
    RApplicationSettingsProxy {
        id: settings
        entityAlias: "applicationSettings"
    }

    innerContent: Rectangle {
        width: 400
        height: 170
        color: Colors.tabsUnselected
        Column {
            x: 16
            y: 12
            spacing: 8
            Text {
                textFormat: Text.PlainText
                text: qsTr("Error connecting to bridge: Invalid connection string.\n\nChanged to default connection string.")
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
            Rectangle {
                width: 368
                height: 1
                color: Colors.grey_text_4
            }
            Row {
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("Invalid IP address: ")
                    font: Fonts.defaultFont
                    color: Colors.grey_text_3
                }
                Text {
                    objectName: "invalidString"
                    width: 240
                    elide: Text.ElideRight
                    text: OutsideText.shown(vsModel.vizedoConnectionInvalidString)
                    textFormat: Text.PlainText
                    font: Fonts.defaultBold
                    color: Colors.grey_text_1
                }
            }
            Row {
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("Changed to: ")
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
