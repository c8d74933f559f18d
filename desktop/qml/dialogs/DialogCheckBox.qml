import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0

// The check box of dialogs, with an optional line under its label and a
// focus frame its dialog sets while moving the keyboard focus there.
CheckBox {
    id: root

    property string sublineText: ""
    property color textColor: Style.textColor.description
    property int checkBoxWidth: 18
    property int checkBoxHeight: 18
    property bool isFocused: false
    property bool changed: false
    // A box whose state the gateway holds shows only that state: a click or
    // Space asks for the other one through `clicked`, and the box turns when
    // its model does, so a refused change leaves it as it was.
    property bool heldByModel: false

    nextCheckState: function () {
        return heldByModel ? checkState : checked ? Qt.Unchecked : Qt.Checked;
    }
    hoverEnabled: true
    font: Fonts.defaultFont
    // The line under the label says what the box covers: heard with it.
    Accessible.description: sublineText
    onClicked: isFocused = false
    onActiveFocusChanged: if (!activeFocus) isFocused = false

    // The program's one check box look; the frame says the hover.
    indicator: CheckMark {
        id: box
        x: root.leftPadding
        y: root.topPadding
        width: root.checkBoxWidth
        height: root.checkBoxHeight
        checked: root.checked
        frameColor: root.enabled && root.hovered ? Style.textColor.hovered
                  : root.checked ? Style.checkedBoxColor : Style.textColor.description
        ChangeIndicator {
            visible: root.changed
            size: ChangeIndicator.Size.Small
            x: parent.width - width / 2
            y: -height / 2
        }
    }
    contentItem: Column {
        leftPadding: root.checkBoxWidth + root.spacing
        spacing: 6
        Text {
            text: root.text
            textFormat: Text.PlainText
            font: root.font
            color: root.textColor
            opacity: root.enabled ? 1.0 : 0.3
        }
        Text {
            visible: root.sublineText !== ""
            text: root.sublineText
            textFormat: Text.PlainText
            font: Fonts.control
            color: Style.textColor.description
        }
    }
    // The mark every focused control shows.
    FocusMark {
        shown: root.isFocused
    }
}
