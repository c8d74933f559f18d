import QtQuick
import App.Colors 1.0

// The keypanel editor's rubber band: a press on the free area starts a
// rectangle (and says with which modifiers), moving resizes it and reports
// it, a release clears it. Clicks wait until `isDebounced` is true again, a
// moment after the release.
Item {
    id: root

    property bool active: false
    property bool isDebounced: true
    // Production waits 250 ms; tests shorten it.
    property int debounceInterval: 250
    property point origin: Qt.point(0, 0)
    property rect area: Qt.rect(0, 0, 0, 0)
    // The keyboard modifiers held at the press that began the band.
    property int pressModifiers: Qt.NoModifier

    signal begun(int modifiers)
    signal moved(rect area)

    function begin(x, y) {
        origin = Qt.point(x, y)
        area = Qt.rect(x, y, 0, 0)
        active = true
        begun(pressModifiers)
    }
    function stretch(x, y) {
        if (!active)
            return
        area = Qt.rect(Math.min(origin.x, x), Math.min(origin.y, y), Math.abs(x - origin.x), Math.abs(y - origin.y))
        moved(area)
    }
    function finish() {
        active = false
        area = Qt.rect(0, 0, 0, 0)
        isDebounced = false
        settle.restart()
    }

    Timer {
        id: settle
        interval: root.debounceInterval
        onTriggered: root.isDebounced = true
    }
    MouseArea {
        anchors.fill: parent
        // A drag inside a scrolling view draws the band; it does not scroll.
        preventStealing: true
        onPressed: mouse => {
            root.pressModifiers = mouse.modifiers
            root.begin(mouse.x, mouse.y)
        }
        onPositionChanged: mouse => root.stretch(mouse.x, mouse.y)
        onReleased: root.finish()
        onCanceled: root.finish()
    }
    Rectangle {
        visible: root.active
        x: root.area.x
        y: root.area.y
        width: root.area.width
        height: root.area.height
        color: "#33008ccd"
        border.width: 1
        border.color: Colors.blue
    }
}
