import QtQuick
import Ardo.Docking

// The program's separator between docked areas. Moving or double-clicking
// it marks the loaded workspace changed; a press alone does not.
Rectangle {
    id: root

    readonly property SeparatorController controller: separatorController

    color: "#15171a"

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: root.controller && root.controller.isVertical ? Qt.SizeVerCursor : Qt.SizeHorCursor
        onPressed: root.controller.onMousePressed()
        onReleased: root.controller.onMouseReleased()
        onPositionChanged: mouse => {
            if (!pressed)
                return;
            workspaceActions.setWorkspaceChanged(true);
            root.controller.onMouseMoved(mapToItem(null, mouse.x, mouse.y));
        }
        onDoubleClicked: {
            workspaceActions.setWorkspaceChanged(true);
            root.controller.onMouseDoubleClicked();
        }
    }
}
