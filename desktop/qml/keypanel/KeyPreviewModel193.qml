import QtQuick

// The Model193 family and its expansion: one row of keys, then the drawing
// of the device with its keys in small.
Item {
    id: overlay
    required property var keys
    required property Item imageAnchor
    required property int alphaLength
    required property bool labelsEnabled
    // The preview keys' box in the preview area's frame, for the outline behind them.
    readonly property rect keyBounds: Qt.rect(x + keyRow.x, y + keyRow.y, keyRow.width, keyRow.height)
    property bool isExpansion: false
    readonly property real drawingGap: isExpansion && keyRow.keyCount === 0 ? 830 : !isExpansion && keyRow.keyCount > 0 ? 132 : 36

    x: 38
    y: 62

    KeyPreviewGrid {
        id: keyRow
        objectName: "previewKeys"
        keys: overlay.keys
        columns: 1000
        keyWidth: 45
        keyHeight: 45
        columnSpacing: 2
        gapsBefore: ({ 8: 44 })
        showLabels: overlay.labelsEnabled
        alphaLength: overlay.alphaLength
    }
    Image {
        id: drawing
        objectName: "deviceDrawing"
        x: keyRow.width + overlay.drawingGap
        anchors.verticalCenter: keyRow.keyCount > 0 ? keyRow.verticalCenter : undefined
        width: 440
        height: 39
        source: overlay.isExpansion ? "Model197-Device.png" : "Model193-Device.png"
        KeyPreviewGrid {
            x: 56
            y: 12
            keys: overlay.keys
            columns: 1000
            keyWidth: 12
            keyHeight: 12
            columnSpacing: 2
            gapsBefore: ({ 8: 18 })
            showText: false
            showRemoteIcon: false
        }
    }
}
