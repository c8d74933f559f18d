import QtQuick

// Shows or hides a password: each click turns `showText`. An eye, open in
// the selection colour while the text shows; not a round mark that reads as
// a radio button.
Item {
    id: root

    property bool showText: false
    readonly property bool hovered: area.containsMouse

    width: 22
    height: 22
    Image {
        objectName: "eyeImage"
        anchors.centerIn: parent
        width: 18
        height: 18
        sourceSize.width: width
        sourceSize.height: height
        source: root.hovered ? "visibleMouseover.png" : root.showText ? "visibleOn.png" : "visibleOff.png"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.showText = !root.showText
    }
}
