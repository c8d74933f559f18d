import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// Edits the starting port of a cloud frame in place in the intercom size
// table: a number from 0 to `maxPort`; Return sends an acceptable one.
Popup {
    id: root

    property int maxPort: 0
    property int frameIndex: 0
    readonly property bool acceptable: field.text !== "" && Number(field.text) <= maxPort

    function send() {
        if (!acceptable)
            return
        intercomConfigurationActions.changePortIndex(Number(field.text), frameIndex)
        close()
    }

    width: 150
    height: 40
    padding: 4
    onOpened: field.forceActiveFocus()

    background: Rectangle {
        color: Colors.bgMenu
        border.width: 1
        border.color: root.acceptable ? Style.menuDividerColor : Style.warningColor
    }
    contentItem: Row {
        spacing: 6
        InputField {
            id: field
            objectName: "portField"
            width: 80
            height: 30
            font: Fonts.defaultFont
            invalid: !root.acceptable
            validator: RegularExpressionValidator {
                regularExpression: /^[0-9]*$/
            }
            Keys.onReturnPressed: root.send()
            ClearInputIcon {
                visible: field.activeFocus
                onClicked: field.clear()
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "maxPort"
            anchors.verticalCenter: parent.verticalCenter
            text: "/ " + root.maxPort
            font: Fonts.defaultFont
            color: root.acceptable ? Colors.grey_text_2 : Style.errorTextColor
        }
    }
}
