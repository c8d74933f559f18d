import QtQuick

// Creates its dialog view while active and destroys it when inactive, so a
// dialog always opens fresh. Dialog views are popups, which a Loader does
// not take.
Item {
    id: root

    property bool active: false
    property url source
    property var item: null

    signal loaded

    function sync() {
        if (active && !item) {
            const component = Qt.createComponent(source)
            if (component.status !== Component.Ready) {
                console.warn("Dialog view not loaded:", source, component.errorString())
                return
            }
            item = component.createObject(root)
            loaded()
        } else if (!active && item) {
            item.destroy()
            item = null
        }
    }

    onActiveChanged: sync()
    Component.onCompleted: sync()
}
