import QtQuick
import Ardo.Docking

// One edge or corner handle of a group. Resizing a group this way is MDI
// mode's, which the program does not use, so the handles stay disabled.
MouseArea {
    id: root

    // Bits of the position: 1 left, 2 right, 4 top, 8 bottom.
    required property int resizeMargin
    required property bool resizeAllowed
    required property DockGroup group
    required property int cursorPosition

    readonly property bool horizontal: (cursorPosition & 0x3) !== 0
    readonly property bool vertical: (cursorPosition & 0xc) !== 0

    enabled: resizeAllowed
    hoverEnabled: true
    cursorShape: {
        if (!enabled)
            return Qt.ArrowCursor;
        if (cursorPosition === 0x5 || cursorPosition === 0xa)
            return Qt.SizeFDiagCursor;
        if (cursorPosition === 0x6 || cursorPosition === 0x9)
            return Qt.SizeBDiagCursor;
        if (horizontal)
            return Qt.SizeHorCursor;
        return vertical ? Qt.SizeVerCursor : Qt.ArrowCursor;
    }

    x: (cursorPosition & 0x2) ? parent.width - resizeMargin : 0
    y: (cursorPosition & 0x8) ? parent.height - resizeMargin : 0
    width: horizontal ? resizeMargin : parent.width
    height: vertical ? resizeMargin : parent.height
}
