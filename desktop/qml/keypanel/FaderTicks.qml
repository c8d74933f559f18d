import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// The tick marks beside a vertical fader: a short tick at every step, a long
// one with its label at each labelled value, a thicker one at `thickValue`.
Item {
    id: root

    required property real from
    required property real to
    required property real step
    // value (as text) -> label
    required property var labels
    property real thickValue: NaN
    // Where the fader's travel starts and ends inside this height.
    property real inset: 8

    readonly property int tickCount: Math.round((to - from) / step) + 1

    function yOf(value) {
        return root.inset + (1 - (value - root.from) / (root.to - root.from)) * (root.height - 2 * root.inset)
    }

    width: 44

    Repeater {
        model: root.tickCount
        delegate: Item {
            id: tick
            required property int index
            readonly property real value: root.from + index * root.step
            readonly property string label: root.labels[String(value)] !== undefined ? root.labels[String(value)] : ""
            readonly property bool isLong: label !== ""
            objectName: isLong ? "longTick" : "tick"
            y: root.yOf(value)
            width: root.width
            Rectangle {
                width: tick.isLong ? 12 : 6
                height: tick.value === root.thickValue ? 2 : 1
                y: -height / 2
                color: Style.textColor.lessImportant
            }
            Text {
                objectName: "tickLabel"
                visible: tick.isLong
                x: 15
                y: -height / 2
                text: tick.label
                font: Fonts.extraSmall
                color: Style.textColor.lessImportant
            }
        }
    }
}
