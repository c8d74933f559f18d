import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// Edits the ports of a cloud frame in place in the intercom size table: a
// number from 0 to `maxPort`; Return sends an acceptable one. It opens on
// the frame's present count, and while its text is not acceptable a line
// under it says what is.
Popup {
    id: root

    property int maxPort: 0
    property int frameIndex: 0
    // The frame's present count, the field's text on opening.
    property string startText: ""
    readonly property bool acceptable: field.text !== "" && Number(field.text) <= maxPort

    function send() {
        if (!acceptable)
            return
        intercomConfigurationActions.changePortIndex(Number(field.text), frameIndex)
        close()
    }

    padding: 4
    onAboutToShow: field.text = startText
    onOpened: field.forceActiveFocus()

    background: Rectangle {
        color: Colors.bgMenu
        border.width: 1
        border.color: root.acceptable ? Style.menuDividerColor : Style.warningColor
    }
    contentItem: Column {
        spacing: 4
        Row {
            spacing: 6
            InputField {
                id: field
                objectName: "portField"
                placeholderText: qsTr("Port")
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
        Text {
            objectName: "portRule"
            visible: !root.acceptable
            text: qsTr("A number from 0 to %1").arg(root.maxPort)
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: Style.textColor.error
        }
    }

    // Named for a screen reader, which reads the popup as a dialog.
    PopupTitle {
        content: root.contentItem
        value: qsTr("Cloud ports")
    }
}
