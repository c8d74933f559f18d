import QtQuick
import App.Style 1.0

// The mark around the control that holds the keyboard focus: a ring in the
// focus colour just outside the control, so it stands out against what lies
// around it whatever the control's own colours are in any state.
Rectangle {
    id: mark

    // Controls of Qt's own pass their visualFocus, which a mouse press leaves off.
    property bool shown: parent !== null && parent.activeFocus
    // Drawn just inside the control where the ring outside would be cut
    // away: under the next control of a row. Where a clipping parent or the
    // window's edge would cut it, it goes inside on that side by itself, and
    // round the part that shows of a control cut there.
    property bool inside: false
    // Per side, the room between the control and the nearest edge that cuts
    // (a clipping holder's, or the window's); less than none where it is cut.
    property var room: ({ left: 2, top: 2, right: 2, bottom: 2 })

    // The window's edge is its content item's, once the window is laid out:
    // an item that is in no window yet (a popup's own item before it opens)
    // cuts nothing.
    function measureRoom() {
        const control = parent
        const found = { left: 2, top: 2, right: 2, bottom: 2 }
        const windowContent = control ? control.Window.contentItem : null
        for (let holder = control ? control.parent : null; holder; holder = holder.parent) {
            if (!holder.clip && holder !== windowContent)
                continue
            const at = control.mapToItem(holder, 0, 0, control.width, control.height)
            found.left = Math.min(found.left, at.x)
            found.top = Math.min(found.top, at.y)
            found.right = Math.min(found.right, holder.width - at.x - at.width)
            found.bottom = Math.min(found.bottom, holder.height - at.y - at.height)
        }
        room = found
    }
    // Outside where there is room for the ring, just inside where there is
    // less, and inside the cut where the control is cut.
    function margin(space) {
        return space >= 2 && !inside ? -2 : Math.max(0, -space)
    }

    objectName: "focusMark"
    anchors.fill: parent
    anchors.leftMargin: margin(room.left)
    anchors.topMargin: margin(room.top)
    anchors.rightMargin: margin(room.right)
    anchors.bottomMargin: margin(room.bottom)
    z: 100
    radius: 3
    visible: shown
    color: "transparent"
    border.width: 2
    border.color: Style.focusMarkColor
    // Again once the focus has settled: a view may scroll its control into sight.
    function measureNowAndLater() {
        measureRoom()
        Qt.callLater(mark.measureRoom) // qmllint disable type
    }
    onVisibleChanged: if (visible) measureNowAndLater()
    Component.onCompleted: if (visible) measureNowAndLater()
    // And once the window takes its size: a control focused as the program
    // starts is measured before its window is laid out.
    Connections {
        target: mark.Window.contentItem
        function onWidthChanged() { if (mark.visible) mark.measureRoom() }
        function onHeightChanged() { if (mark.visible) mark.measureRoom() }
    }
}
