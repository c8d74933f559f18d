import QtQuick
import Ardo.Docking

// The default separator: drag to share the space between its neighbours,
// double-click to share it evenly.
Rectangle {
    id: separator

    readonly property SeparatorController controller: separatorController

    color: "#111111"

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: separator.controller && separator.controller.isVertical ? Qt.SizeVerCursor : Qt.SizeHorCursor
        onPressed: separator.controller.onMousePressed()
        onReleased: separator.controller.onMouseReleased()
        onPositionChanged: mouse => {
            if (pressed)
                separator.controller.onMouseMoved(mapToItem(null, mouse.x, mouse.y));
        }
        onDoubleClicked: separator.controller.onMouseDoubleClicked()
    }
}
