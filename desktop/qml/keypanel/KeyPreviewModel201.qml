import QtQuick

// The Model201 family: 16 columns of keys; with a second row the first 16
// keys sit in the bottom row, as on the device. The drawing repeats them small.
Item {
    id: overlay
    required property var keys
    required property Item imageAnchor
    required property int alphaLength
    required property bool labelsEnabled
    // The preview keys' box in the preview area's frame, for the outline behind them.
    readonly property rect keyBounds: Qt.rect(x + keyGrid.x, y + keyGrid.y, keyGrid.width, keyGrid.height)
    readonly property int keyCount: keyGrid.keyCount

    x: 40
    y: 48

    KeyPreviewGrid {
        id: keyGrid
        objectName: "previewKeys"
        y: overlay.keyCount === 16 ? 57 : 0
        keys: overlay.keys
        columns: 16
        keyWidth: 44
        keyHeight: 44
        rowSpacing: 18
        columnSpacing: 1
        gapsBefore: ({ 4: 2, 8: 68, 12: 2 })
        bottomUp: overlay.keyCount > 16
        showLabels: overlay.labelsEnabled
        alphaLength: overlay.alphaLength
    }
    Image {
        objectName: "deviceDrawing"
        x: keyGrid.width + 122
        y: keyGrid.y + (keyGrid.height - height) / 2
        width: 440
        height: 80
        source: "Model201-Device.png"
        KeyPreviewGrid {
            x: overlay.keyCount > 16 ? 146 : 57
            y: overlay.keyCount > 16 ? 24 : -13 + (overlay.keyCount === 16 ? 57 : 0)
            keys: overlay.keys
            columns: 16
            keyWidth: 12
            keyHeight: 12
            rowSpacing: 9
            columnSpacing: 1
            gapsBefore: ({ 4: 2, 8: 28, 12: 2 })
            bottomUp: overlay.keyCount > 16
            showText: false
            showRemoteIcon: false
        }
    }
}
