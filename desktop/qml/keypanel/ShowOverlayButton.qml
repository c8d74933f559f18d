import QtQuick
import App.Style 1.0

// A chevron that opens an overlay (the property editor's name change
// popup); the focus then goes to `control`.
Item {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Change Name")
    Accessible.onPressAction: clicked()
    // Its name box takes the focus and opens the same popup on Space and Return.

    property color baseColor: Style.textColor.normal
    property bool hovered: mouse.containsMouse
    property Item control: null
    signal clicked()

    width: 26
    height: 22

    Canvas {
        id: chevron
        objectName: "chevron"
        property color strokeColor: root.hovered ? Style.hoverColor : root.baseColor
        anchors.centerIn: parent
        width: 10
        height: 6
        onStrokeColorChanged: requestPaint()
        onPaint: {
            const context = getContext("2d")
            context.reset()
            context.strokeStyle = strokeColor
            context.lineWidth = 2
            context.beginPath()
            context.moveTo(0, 0)
            context.lineTo(width / 2, height)
            context.lineTo(width, 0)
            context.stroke()
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            root.clicked()
            if (root.control)
                root.control.forceActiveFocus()
        }
    }
}
