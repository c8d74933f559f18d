.pragma library

// Whether a key pressed on a focused button clicks it: Space (where the
// button does not take it itself, as Qt's own buttons do), Return and the
// keypad's Enter. In a dialog, Return and Enter are the dialog's: its face
// presses the focused button, unless its Return is an action of its own.
function clicks(button, event, space) {
    if (event.key === Qt.Key_Space)
        return space;
    if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
        return false;
    for (let at = button.parent; at; at = at.parent)
        if (at.objectName === "dialogFace")
            return false;
    return true;
}
