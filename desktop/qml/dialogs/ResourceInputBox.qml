import QtQuick
import QtQuick.Controls.Basic
import App.Fonts 1.0

// A small number field of the intercom configuration: whole numbers from 0
// to `highest` without a leading zero, GPI counts ("gpi" rule) only in steps
// of 16. It reports each new value once when an edit ends; an edit undone
// with Escape, or the loss of focus on an invalid entry, shows the model's value.
InputField {
    id: field

    property int value: 0
    property int highest: 999
    property string rule: ""
    property bool keyboardNavigation: false
    property string tipText: ""
    property string tipHeadline: ""
    property string tipTextUnderHeadline: ""
    // Whether an invalid entry shows the tooltip without the mouse.
    property bool tipWhenInvalid: false
    property string sentText: ""

    signal editEnded(int newValue)
    signal travel(Item from, bool forward)

    function acceptable(entry) {
        if (!/^(0|[1-9][0-9]*)$/.test(entry))
            return false;
        const number = parseInt(entry);
        return number <= highest && (rule !== "gpi" || number % 16 === 0);
    }
    // Shows the model's value again, and follows it from then on.
    function showValue() {
        text = Qt.binding(() => String(value));
    }

    width: 60
    height: 24
    topPadding: 2
    bottomPadding: 2
    font: Fonts.defaultFont
    hoverEnabled: true
    horizontalAlignment: TextInput.AlignHCenter
    // Its mark shows while the dialog is travelled by keyboard.
    showsFocusMark: keyboardNavigation
    maximumLength: String(highest).length
    text: value
    invalid: !acceptable(text)
    Keys.onTabPressed: travel(field, true)
    Keys.onBacktabPressed: travel(field, false)
    // Return and the loss of focus both end an edit: one report per new value.
    onValueChanged: sentText = ""
    onEditingFinished: {
        if (cancelling) {
            showValue();
            return;
        }
        if (!invalid && parseInt(text) !== value && text !== sentText) {
            sentText = text;
            editEnded(parseInt(text));
        }
    }
    onActiveFocusChanged: if (!activeFocus && invalid) showValue()
    onCancelled: showValue()

    TavroToolTipValueHeadline {
        objectName: "tip"
        contentText: field.tipText
        headline: field.tipHeadline
        textUnderHeadline: field.tipTextUnderHeadline
        readonly property bool showsInvalid: field.invalid && field.tipWhenInvalid
        // An invalid entry is pointed out at once; hovering waits as usual.
        delay: showsInvalid ? 0 : 1500
        visible: field.hovered || showsInvalid
    }
}
