.pragma library
// The window keys every editor shares: Alt+M floats the editor's dock
// window and toggles it maximised; F1 (Cmd+Shift+H on macOS) opens the
// editor's help page.

function isHelpKey(event) {
    if (Qt.platform.os === "osx")
        return event.key === Qt.Key_H && (event.modifiers & Qt.ControlModifier) !== 0
                && (event.modifiers & Qt.ShiftModifier) !== 0
    return event.key === Qt.Key_F1
}

function floatAndMaximise(dock) {
    if (!dock)
        return
    dock.setFloating(true)
    dock.toggleMaximized()
}

// True when Alt+M took the key; the help key opens the page and lets the
// key go on to the common keys.
function handle(event, dock, openHelp) {
    if (event.key === Qt.Key_M && (event.modifiers & Qt.AltModifier) !== 0) {
        floatAndMaximise(dock)
        event.accepted = true
        return true
    }
    if (isHelpKey(event))
        openHelp()
    return false
}
