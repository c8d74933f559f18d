import QtQuick
import DialogTurnsAdapter 1.0

// Creates its dialog view while active and its turn has come, and destroys
// it when inactive, so a dialog always opens fresh. Dialog views are popups,
// which a Loader does not take. One dialog is shown at a time (DialogTurns):
// a notice, which the program raises itself, waits until the dialog shown
// before it is answered.
//
// However its dialog closes (Escape, its close button, a button that only
// closes it, the window manager), the host learns of it and can show it
// again: a host whose `active` follows a flag of the program lowers that
// flag through `flagAction`; a host its user sets active sets itself
// inactive. A dialog hidden for a while by what it opened (its file
// chooser) says so with `setAside` and is not taken for closed.
Item {
    id: root

    property bool active: false
    // Raised by the program (a failure, a result), not by a person's action.
    property bool notice: false
    // The dialog: a file beside the host's, or a component of the host's user.
    property url source
    property Component component: null
    // The action that raises (true) and lowers (false) the flag `active`
    // follows; null where the host's user sets `active` itself.
    property var flagAction: null
    property var item: null

    signal loaded

    function sync() {
        const shown = active && DialogTurns.isShown(root)
        if (shown && !item) {
            const made = component ? component : Qt.createComponent(source)
            if (made.status !== Component.Ready) {
                console.warn("Dialog view not loaded:", source, made.errorString())
                return
            }
            item = made.createObject(root)
            loaded()
        } else if (!shown && item) {
            item.destroy()
            item = null
        }
    }
    function askOrGiveBack() {
        if (active)
            DialogTurns.ask(root, notice)
        else
            DialogTurns.giveBack(root)
        sync()
    }
    // The dialog closed while the host still holds it: after what closed it
    // (which may lower the flag itself), the host lets it go.
    function closedByItself(closed) {
        if (!active || item !== closed || closed.visible || closed.setAside === true)
            return
        if (flagAction) {
            flagAction(false)
            if (active)
                console.warn("Dialog closed but its flag stayed raised:", objectName)
        } else {
            active = false
        }
    }

    onActiveChanged: askOrGiveBack()
    Component.onCompleted: askOrGiveBack()
    Connections {
        target: DialogTurns
        function onTurnsChanged() {
            root.sync()
        }
    }
    // Popups and windows both say so by their visible property.
    Connections {
        target: root.item
        ignoreUnknownSignals: true
        function onVisibleChanged() {
            const closed = root.item
            if (closed && !closed.visible)
                Qt.callLater(root.closedByItself, closed) // qmllint disable type
        }
    }
}
