import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// What the IP and DNS fields share: a hint while hovered and no error shows,
// an error tooltip, Escape empties the field, and the focus puts the cursor
// at the start. Validity is the user's: `validInput`.
InputField {
    id: root

    property bool validInput: false
    property color validColor: Colors.yellow
    property int backgroundRadius: 4
    property string hint: ""
    property string errorText: ""

    radius: backgroundRadius
    color: validInput ? validColor : Colors.yellow
    font: Fonts.defaultFont
    hoverEnabled: true

    onActiveFocusChanged: {
        if (activeFocus) {
            deselect()
            cursorPosition = 0
        }
    }
    escapeClears: true

    // A valid address is framed in the valid colour; the focus shows by the
    // focus mark every field has.
    background: Rectangle {
        radius: root.backgroundRadius
        color: root.backgroundColor
        border.width: root.validInput ? 1 : 0
        border.color: Style.enabledColor
    }

    TavroToolTip {
        objectName: "hintToolTip"
        visible: root.hovered && root.errorText === "" && root.hint !== ""
        contentText: root.hint
    }
    TavroToolTip {
        objectName: "errorToolTip"
        delay: 0
        type: TavroToolTip.Type.Error
        source: "redAttentionHollowTriangle.png"
        visible: root.errorText !== ""
        contentText: root.errorText
    }
}
