import QtQuick

// A tool-bar button with a text and the next icon, of the Default or the
// Danger type; it emits clicked only while enabled.
ToolbarButton {
    id: root

    property url iconSource: "nextArrow.png"

    Image {
        anchors.right: parent.right
        anchors.rightMargin: 1
        height: parent.height / 2
        fillMode: Image.PreserveAspectFit
        anchors.verticalCenter: parent.verticalCenter
        source: root.iconSource
    }
}
