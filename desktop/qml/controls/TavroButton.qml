import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import "buttonKeys.js" as ButtonKeys

// The themed push button: colours and size from the style, as the Basic
// style's own button is light grey and 100 pixels wide whatever it says.
// A danger button (one that throws changes away) shows it in its colour.
// In a dialog's footer its `dialogRole` (a DialogFooter role) places it;
// a destructive one takes the danger look.
Button {
    id: root

    property int dialogRole: -1
    property bool danger: dialogRole === DialogFooter.Destructive
    property color textColor: danger ? Style.textColor.highlighted : Style.textColor.normal

    font: Fonts.defaultFont
    hoverEnabled: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 4
    bottomPadding: 4
    // Return and Enter press a focused button as Space does (in a dialog,
    // through the dialog). A button with a Return handler of its own keeps
    // that: this one comes only after it.
    Keys.onPressed: event => {
        if (!ButtonKeys.clicks(root, event, false))
            return;
        if (checkable)
            toggle();
        clicked();
        event.accepted = true;
    }

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: !root.enabled ? Style.textColor.disabled
             : root.down || root.checked ? Style.textColor.highlighted
             : root.hovered ? Style.textColor.hovered : root.textColor
    }
    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 26
        radius: 4
        color: !root.enabled ? Style.disabledControlColor
             : root.down || root.checked ? Style.enabledColor
             : root.hovered ? Style.hoverColor
             : root.danger ? Style.warningColor : Style.defaultControlColor
        border.width: root.visualFocus ? 1 : 0
        border.color: Style.selectionBorderColor
    }
    FocusMark {
        shown: root.visualFocus
    }
}
