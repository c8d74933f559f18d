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
    // window's edge would cut it, it goes inside by itself.
    property bool inside: false
    property bool cutOutside: false

    // Whether the ring outside the control reaches past a clipping holder of
    // it, or past the window (the topmost holder).
    function outsideIsCut() {
        const control = parent
        for (let holder = control ? control.parent : null; holder; holder = holder.parent) {
            if (!holder.clip && holder.parent !== null)
                continue
            const ring = control.mapToItem(holder, -2, -2, control.width + 4, control.height + 4)
            if (ring.x < -0.5 || ring.y < -0.5 || ring.x + ring.width > holder.width + 0.5
                    || ring.y + ring.height > holder.height + 0.5)
                return true
        }
        return false
    }

    objectName: "focusMark"
    anchors.fill: parent
    anchors.margins: inside || cutOutside ? 0 : -2
    z: 100
    radius: 3
    visible: shown
    color: "transparent"
    border.width: 2
    border.color: Style.focusMarkColor
    onVisibleChanged: if (visible) cutOutside = outsideIsCut()
    Component.onCompleted: if (visible) cutOutside = outsideIsCut()
}
