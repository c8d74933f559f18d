import QtQuick
import QtQuick.Window
import QtQuick.Controls.Basic

// A view whose content is laid out at least at its least size: while the
// view is smaller, the content keeps that size and the view scrolls, with a
// bar beside the content (never over it), the wheel, and keyboard focus
// moving onto a control out of sight bringing it into view. The content's
// items are children of `view.contentItem` and fill it.
Item {
    id: root

    property real contentMinimumWidth: 0
    property real contentMinimumHeight: 0
    readonly property int barSize: bars.barSize
    // Laid out a bar's width under its least width rather than scroll across
    // for the vertical bar alone.
    property alias contentGivesWayToVerticalBar: bars.contentGivesWayToVerticalBar
    default property alias content: view.flickableData
    readonly property alias view: view
    readonly property alias verticalBar: verticalBar
    readonly property alias horizontalBar: horizontalBar
    readonly property bool scrollsVertically: bars.vertical
    readonly property bool scrollsHorizontally: bars.horizontal

    ScrollBarsNeeded {
        id: bars
        contentWidth: root.contentMinimumWidth
        contentHeight: root.contentMinimumHeight
        width: root.width
        height: root.height
    }

    // Scrolls as little as brings the item (inside the content) into view;
    // an item larger than the view keeps as much of itself in view as fits.
    function reveal(item) {
        if (!item || !(scrollsVertically || scrollsHorizontally))
            return
        let inside = false
        for (let up = item.parent; up; up = up.parent)
            if (up === view.contentItem) {
                inside = true
                break
            }
        if (!inside)
            return
        const place = item.mapToItem(view.contentItem, 0, 0, item.width, item.height)
        view.contentX = reach(view.contentX, view.width, place.x, place.width, view.contentWidth)
        view.contentY = reach(view.contentY, view.height, place.y, place.height, view.contentHeight)
    }
    function reach(position, extent, start, length, total) {
        let next = position
        if (length <= extent) {
            if (start < next)
                next = start
            else if (start + length > next + extent)
                next = start + length - extent
        } else if (start > next) {
            next = start
        } else if (start + length < next + extent) {
            next = start + length - extent
        }
        return Math.max(0, Math.min(next, total - extent))
    }
    function keepInBounds() {
        view.contentX = Math.max(0, Math.min(view.contentX, view.contentWidth - view.width))
        view.contentY = Math.max(0, Math.min(view.contentY, view.contentHeight - view.height))
    }

    Flickable {
        id: view
        objectName: "scrollingBodyView"
        width: root.width - (root.scrollsVertically ? root.barSize : 0)
        height: root.height - (root.scrollsHorizontally ? root.barSize : 0)
        contentWidth: root.scrollsHorizontally ? Math.max(width, root.contentMinimumWidth) : width
        contentHeight: Math.max(height, root.contentMinimumHeight)
        clip: root.scrollsVertically || root.scrollsHorizontally
        // Drags belong to the content (rubber bands, dragged resources): the
        // bars, the wheel and the keyboard scroll.
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
        onContentWidthChanged: root.keepInBounds()
        onContentHeightChanged: root.keepInBounds()
        onWidthChanged: root.keepInBounds()
        onHeightChanged: root.keepInBounds()
        ScrollBar.vertical: ScrollBar {
            id: verticalBar
            objectName: "scrollingBodyVerticalBar"
            parent: root
            x: view.width
            width: root.barSize
            height: view.height
            stepSize: 0.05
            visible: root.scrollsVertically
            policy: ScrollBar.AlwaysOn
        }
        ScrollBar.horizontal: ScrollBar {
            id: horizontalBar
            objectName: "scrollingBodyHorizontalBar"
            parent: root
            y: view.height
            width: view.width
            height: root.barSize
            stepSize: 0.05
            visible: root.scrollsHorizontally
            policy: ScrollBar.AlwaysOn
        }
    }
    // A notch scrolls a step; Shift (or a sideways wheel) scrolls across.
    WheelHandler {
        target: null
        enabled: root.scrollsVertically || root.scrollsHorizontally
        onWheel: event => {
            const sideways = (event.modifiers & Qt.ShiftModifier) !== 0 || Math.abs(event.angleDelta.x) > Math.abs(event.angleDelta.y)
            const bar = sideways ? horizontalBar : verticalBar
            const delta = sideways && event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y
            if (!bar.visible || delta === 0) {
                event.accepted = false
                return
            }
            if (delta > 0)
                bar.decrease()
            else
                bar.increase()
        }
    }
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            root.reveal(root.Window.window.activeFocusItem)
        }
    }
}
