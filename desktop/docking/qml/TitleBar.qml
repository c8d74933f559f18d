import QtQuick
import Ardo.Docking

// The default title bar: the title, a float/dock button and a close button.
TitleBarBase {
    id: bar

    color: isFocused ? "#3a6ea5" : "#2b2b2b"

    Text {
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        text: bar.title
        textFormat: Text.PlainText
        color: "white"
        elide: Text.ElideRight
        width: parent.width - buttons.width - 16
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Repeater {
            model: [{
                    "label": bar.isFloating ? "\u2198" : "\u2197",
                    "action": "float"
                }, {
                    "label": "\u00d7",
                    "action": "close"
                }]
            delegate: Rectangle {
                id: button
                required property var modelData
                width: 20
                height: 20
                color: buttonArea.containsMouse ? "#555555" : "transparent"
                opacity: modelData.action !== "close" || bar.closeButtonEnabled ? 1 : 0.4
                Text {
                    anchors.centerIn: parent
                    text: button.modelData.label
                    color: "white"
                }
                MouseArea {
                    id: buttonArea
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: button.modelData.action !== "close" || bar.closeButtonEnabled
                    onClicked: button.modelData.action === "close" ? bar.titleBarController.closeButtonClicked() : bar.titleBarController.floatButtonClicked()
                }
            }
        }
    }
}
