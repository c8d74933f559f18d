import QtQuick

// The Model225 family: one row of keys read right to left, in the standard
// talk and listen colours; the drawing repeats them as tiny keys.
Item {
    id: overlay
    required property var keys
    required property Item imageAnchor
    required property int alphaLength
    required property bool labelsEnabled
    // The preview keys' box in the preview area's frame, for the outline behind them.
    readonly property rect keyBounds: Qt.rect(x + keyRow.x, y + keyRow.y, keyRow.width, keyRow.height)

    x: 136
    y: 52

    KeyPreviewGrid {
        id: keyRow
        objectName: "previewKeys"
        keys: overlay.keys
        columns: 1000
        keyWidth: 40
        keyHeight: 40
        columnSpacing: 2
        rightToLeft: true
        showRemoteIcon: false
        showCustomTalkListenColors: false
        showLabels: overlay.labelsEnabled
        alphaLength: overlay.alphaLength
    }
    Image {
        objectName: "deviceDrawing"
        x: keyRow.width + 132
        y: (keyRow.height - height) / 2
        width: 78
        height: 97
        source: "WENDRICK-Device.png"
        KeyPreviewGrid {
            x: 24
            y: 40
            keys: overlay.keys
            columns: 1000
            keyWidth: 6
            keyHeight: 6
            columnSpacing: 2
            rightToLeft: true
            showText: false
            showRemoteIcon: false
            showTalkListenStates: false
        }
    }
}
