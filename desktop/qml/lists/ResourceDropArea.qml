import QtQuick
import DragAdapter 1.0

// A drop area of a list editor's view: it takes drags with its keys whose
// resource `accepts` (role, number, matrix index) lets through, and passes
// the dragged resource's id on.
DropArea {
    id: root

    // function (role, number, matrixIndex) -> bool
    property var accepts: (role, number, matrix) => true

    signal resourceDropped(var modelId)

    // The drop of whatever the drag board holds; false when refused.
    function takeDrop() {
        if (!board.hasKeyAssignmentResource()
                || !root.accepts(board.getRole(), board.getPortIndex(), board.getMatrixIndex())) // qmllint disable type
            return false
        root.resourceDropped(board.getKeyAssignmentResource())
        return true
    }

    onDropped: drag => {
        if (root.takeDrop())
            drag.accept()
    }

    QDrag {
        id: board
    }
}
