import QtQuick
import App.Style 1.0

// The box of every check box of the program, in one look: filled while
// checked, so that its state reads at a glance beside an unchecked one, with
// a dark tick on the fill; its frame carries the hover and focus marks.
Rectangle {
    id: root

    property bool checked: false
    property color frameColor: Style.controlMarkColor

    objectName: "checkBox"
    radius: 2
    border.width: 1
    border.color: frameColor
    color: checked ? Style.checkedBoxColor : "transparent"
    // As large as its box (the glyph keeps its own margin): drawn smaller,
    // its strokes thin to a faint smear.
    Image {
        objectName: "tick"
        visible: root.checked
        anchors.centerIn: parent
        width: root.width
        height: root.height
        sourceSize.width: width
        sourceSize.height: height
        source: "DarkCheckIcon.png"
    }
}
