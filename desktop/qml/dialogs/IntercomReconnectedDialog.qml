import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// The intercom answers again, unchanged.
TavroDialog {
    id: root

    readonly property string shownTime: new Date().toLocaleTimeString(Qt.locale(), Locale.ShortFormat)

    function onClose() {
        appActions.showIntercomReconnectedWindow(false);
    }

    title: qsTr("RECONNECTION SUCCESSFUL")
    initialFocus: closeButton
    visible: true
    onEscapePressed: onClose()

    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    innerContent: Rectangle {
        width: 360
        height: 110
        color: Colors.tabsUnselected
        Column {
            x: 16
            y: 12
            spacing: 6
            Row {
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("Reconnected to Intercom:")
                    font: Fonts.defaultFont
                    color: Colors.grey_text_3
                }
                Text {
                    objectName: "deviceName"
                    text: OutsideText.shown(activeIntercom.deviceName)
                    textFormat: Text.PlainText
                    font: Fonts.defaultBold
                    color: Colors.grey_text_1
                }
            }
            Row {
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("Time:")
                    font: Fonts.defaultFont
                    color: Colors.grey_text_3
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "time"
                    text: root.shownTime
                    font: Fonts.defaultFont
                    color: Colors.grey_text_1
                }
            }
            Row {
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("IP: ")
                    font: Fonts.defaultFont
                    color: Colors.grey_text_3
                }
                Text {
                    objectName: "address"
                    text: OutsideText.shown(activeIntercom.connectionString)
                    textFormat: Text.PlainText
                    font: Fonts.defaultBold
                    color: "#efefef"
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
