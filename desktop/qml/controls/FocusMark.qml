import QtQuick
import App.Style 1.0

// The mark around the control that holds the keyboard focus: a ring in the
// focus colour just outside the control, so it stands out against what lies
// around it whatever the control's own colours are in any state.
Rectangle {
    // Controls of Qt's own pass their visualFocus, which a mouse press leaves off.
    property bool shown: parent !== null && parent.activeFocus
    // Drawn just inside the control where the ring outside would be cut
    // away: by a clipping parent, or under the next control of a row.
    property bool inside: false

    objectName: "focusMark"
    anchors.fill: parent
    anchors.margins: inside ? 0 : -2
    z: 100
    radius: 3
    visible: shown
    color: "transparent"
    border.width: 2
    border.color: Style.focusMarkColor
}
