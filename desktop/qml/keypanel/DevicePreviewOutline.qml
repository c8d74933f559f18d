import QtQuick

import "utility.js" as Utility

// The device's drawing behind its preview's keys, stretched around them
// with `margin` to spare: its ears, slanted sides, antenna and corners keep
// their size, so every key lies on the device's face.
BorderImage {
    id: outline
    required property int type
    // The keys' box in the parent's frame; no keys, no drawing.
    required property rect keys
    property real margin: 4
    readonly property var edges: Utility.getDeviceOutlineEdges(type)

    objectName: "deviceOutline"
    visible: keys.width > 0 && source.toString() !== ""
    source: Utility.getDeviceImage(type)
    border.left: edges[0]
    border.top: edges[1]
    border.right: edges[2]
    border.bottom: edges[3]
    x: keys.x - margin - edges[0]
    y: keys.y - margin - edges[1]
    width: keys.width + 2 * margin + edges[0] + edges[2]
    height: keys.height + 2 * margin + edges[1] + edges[3]
}
