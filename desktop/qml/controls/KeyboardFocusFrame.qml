import QtQuick

// The focus mark of a control whose dialog shows it only while the dialog is
// travelled by keyboard (a click ends that): then the mark every control
// shows.
FocusMark {
    // Whether the dialog is being travelled by keyboard.
    property bool travelling: false

    objectName: "focusFrame"
    shown: travelling && parent !== null && parent.activeFocus
}
