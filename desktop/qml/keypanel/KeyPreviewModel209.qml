import QtQuick

// The Model209 family: rows of 8 keys, the first row at the bottom once
// there are two; the drawing repeats them as tiny keys without bars.
Item {
    id: overlay
    required property var keys
    required property Item imageAnchor
    required property int alphaLength
    required property bool labelsEnabled
    // The preview keys' box in the preview area's frame, for the outline behind them.
    readonly property rect keyBounds: Qt.rect(x + keyGrid.x, y + keyGrid.y, keyGrid.width, keyGrid.height)
    readonly property int keyCount: keyGrid.keyCount

    x: 50
    y: 50

    KeyPreviewGrid {
        id: keyGrid
        objectName: "previewKeys"
        // One row sits at the top; two are centred on the drawing.
        y: overlay.keyCount === 8 ? 73 : (drawing.height - height) / 2
        keys: overlay.keys
        columns: 8
        keyWidth: 40
        keyHeight: 40
        rowSpacing: 34
        columnSpacing: 2
        bottomUp: overlay.keyCount > 8
        showLabels: overlay.labelsEnabled
        alphaLength: overlay.alphaLength
    }
    Image {
        id: drawing
        objectName: "deviceDrawing"
        x: keyGrid.width + 126
        // Centred on the keys, but never below the preview area's edge.
        y: Math.min(keyGrid.y + (keyGrid.height - height) / 2, overlay.imageAnchor.height - overlay.y - height)
        height: 152
        fillMode: Image.PreserveAspectFit
        source: "Model209-Device.png"
        KeyPreviewGrid {
            x: overlay.keyCount === 8 ? 22 : 70
            y: 76 + (overlay.keyCount === 8 ? 15 : 0)
            keys: overlay.keys
            columns: 8
            keyWidth: 6
            keyHeight: 6
            rowSpacing: 10
            columnSpacing: 3
            bottomUp: overlay.keyCount > 8
            showText: false
            showRemoteIcon: false
            showTalkListenStates: false
        }
    }
}
