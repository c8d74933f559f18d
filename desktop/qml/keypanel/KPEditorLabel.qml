import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// A key's label: shown as text, edited in place after a click. The input is
// bounded by `maximumLength`, printable ASCII unless Unicode is allowed, and
// upper-cased as typed when asked; Escape cancels. The key view passes the
// finished text on.
Item {
    id: label

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    // The key the control belongs to, said before its own name: a row of
    // keys otherwise reads as the same few names again and again.
    property string keyName: ""
    Accessible.name: (keyName !== "" ? keyName + ": " : "") + (text === "" ? qsTr("N/A") : text)
    Accessible.onPressAction: clicked()

    enum State { WithLabel, TalkAssignment, Empty }

    property string text: ""
    property bool changed: false
    property int maximumLength: 8
    property bool allowUnicode: false
    property bool forceUpper: false
    property var labelRubberband: null
    property int labelState: text === "" ? KPEditorLabel.State.Empty : KPEditorLabel.State.WithLabel
    readonly property bool editing: input.visible
    // Clicks wait for the rubber band to be released and settled.
    readonly property bool rubberBandBusy: labelRubberband ? (labelRubberband.active === true || labelRubberband.isDebounced === false) : false

    signal editingFinished(string text)
    signal clicked()

    implicitWidth: 76
    implicitHeight: 30

    function startEditing() {
        if (!enabled || rubberBandBusy)
            return
        label.clicked()
        input.cancelled = false
        input.text = label.text
        input.visible = true
        input.forceActiveFocus()
        input.selectAll()
    }
    function finish(cancel) {
        input.cancelled = cancel
        // Giving the focus back ends the edit through onActiveFocusChanged.
        label.forceActiveFocus()
        if (input.visible)
            input.close()
    }

    Rectangle {
        objectName: "labelFrame"
        anchors.fill: parent
        radius: 2
        color: label.labelState === KPEditorLabel.State.WithLabel ? Style.panelView.background : "transparent"
        border.width: label.labelState === KPEditorLabel.State.Empty || mouse.containsMouse ? 1 : 0
        border.color: mouse.containsMouse && label.enabled ? Style.hoverColor : Style.textColor.lessImportant
        Text {
            objectName: "labelText"
            visible: !input.visible
            anchors.centerIn: parent
            text: label.text === "" ? qsTr("N/A") : OutsideText.shown(label.text)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            width: Math.min(implicitWidth, parent.width - 4)
            font: Fonts.defaultFontMono
            color: label.labelState === KPEditorLabel.State.WithLabel ? Style.textColor.normal : Style.textColor.lessImportant
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        enabled: !input.visible
        onClicked: label.startEditing()
    }
    TextInput {
        id: input
        objectName: "labelInput"
        property bool cancelled: false
        visible: false
        anchors.fill: parent
        anchors.margins: 2
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        maximumLength: label.maximumLength
        font: Fonts.defaultFontMono
        color: Style.textColor.normal
        selectionColor: Style.enabledColor
        clip: true
        validator: RegularExpressionValidator {
            regularExpression: label.allowUnicode ? /[^\x00]*/ : /[ -~]*/
        }
        function close() {
            visible = false
            if (!cancelled)
                label.editingFinished(text)
        }
        onTextEdited: {
            if (label.forceUpper && text !== text.toUpperCase()) {
                const at = cursorPosition
                text = text.toUpperCase()
                cursorPosition = at
            }
            if (text.length >= label.maximumLength)
                label.finish(false)
        }
        onAccepted: label.finish(false)
        Keys.onEscapePressed: label.finish(true)
        onActiveFocusChanged: {
            if (!activeFocus && visible)
                close()
        }
    }
    ChangeIndicator {
        visible: label.changed
        size: ChangeIndicator.Size.Small
        x: parent.width - width / 2
        y: -height / 2
    }
}
