import QtQuick

// A dock's guest made when the dock first opens, then kept: an editor whose
// dock is closed costs the first window nothing. The dock reads the guest's
// minimum size and the size it opens floating at from here.
Loader {
    id: root

    // The dock whose opening makes the guest.
    property var dock: null
    property size kddockwidgets_min_size: Qt.size(-1, -1)
    property size preferredFloatingSize: Qt.size(-1, -1)
    property bool wanted: false
    // The guest once made, else null (the view's own type).
    readonly property var guest: item

    // The guest, made now when its dock has not opened yet.
    function made() {
        wanted = true
        return item
    }

    active: wanted || (dock !== null && dock.isOpen)
    onActiveChanged: if (active) wanted = true
}
