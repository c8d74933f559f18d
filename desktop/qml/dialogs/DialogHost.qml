import QtQuick
import DialogTurnsAdapter 1.0

// Creates its dialog view while active and its turn has come, and destroys
// it when inactive, so a dialog always opens fresh. Dialog views are popups,
// which a Loader does not take. One dialog is shown at a time (DialogTurns):
// a notice, which the program raises itself, waits until the dialog shown
// before it is answered.
Item {
    id: root

    property bool active: false
    // Raised by the program (a failure, a result), not by a person's action.
    property bool notice: false
    property url source
    property var item: null

    signal loaded

    function sync() {
        const shown = active && DialogTurns.isShown(root)
        if (shown && !item) {
            const component = Qt.createComponent(source)
            if (component.status !== Component.Ready) {
                console.warn("Dialog view not loaded:", source, component.errorString())
                return
            }
            item = component.createObject(root)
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

    onActiveChanged: askOrGiveBack()
    Component.onCompleted: askOrGiveBack()
    Connections {
        target: DialogTurns
        function onTurnsChanged() {
            root.sync()
        }
    }
}
