import QtQuick
import App.Style 1.0

// A busy bar: four stripes sweep across while it is indeterminate and shown.
Rectangle {
    id: root

    property bool indeterminate: true

    width: 268
    height: 12
    radius: 26
    color: Style.progressBarStyle.backgroundColor
    border.width: 1
    border.color: Style.progressBarStyle.foregroundColor

    Item {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        clip: true
        Row {
            id: stripes
            spacing: 3
            anchors.verticalCenter: parent.verticalCenter
            x: -width
            Repeater {
                model: 4
                Rectangle {
                    width: 24
                    height: 4
                    radius: 5
                    color: Style.progressBarStyle.foregroundColor
                }
            }
            NumberAnimation on x {
                from: -stripes.width
                to: stripes.parent.width
                duration: 2500
                easing.type: Easing.OutInQuart
                loops: Animation.Infinite
                running: root.indeterminate && root.visible
            }
        }
    }
}
