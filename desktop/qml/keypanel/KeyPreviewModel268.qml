import QtQuick

import "utility.js" as Utility

// The beltpacks: two columns of keys, or conference keys in conference mode,
// then the drawing of the beltpack with the keys in small.
Item {
    id: overlay
    required property var keys
    required property Item imageAnchor
    required property int alphaLength
    required property bool labelsEnabled
    // The preview keys' box in the preview area's frame, for the outline behind them.
    readonly property rect keyBounds: Qt.rect(x + keyGrid.x, y + keyGrid.y, keyGrid.width, keyGrid.height)
    property bool isPlMode: false
    property int type: 0
    readonly property bool model277: Utility.isModel277(type)

    x: model277 ? (isPlMode ? 29 : 31) : (isPlMode ? 161 : 164)
    y: model277 ? (isPlMode ? 28 : 36) : (isPlMode ? 16 : 20)

    KeyPreviewGrid {
        id: keyGrid
        objectName: "previewKeys"
        keys: overlay.keys
        columns: 2
        conferenceKeys: overlay.isPlMode
        keyWidth: overlay.isPlMode ? 47 : 46
        keyHeight: overlay.isPlMode ? 39 : 46
        rowSpacing: overlay.isPlMode ? 22 : 1
        columnSpacing: overlay.isPlMode ? 0 : 1
        showRemoteIcon: false
        showCustomTalkListenColors: false
        showLabels: overlay.labelsEnabled
        alphaLength: overlay.alphaLength
    }
    Image {
        objectName: "deviceDrawing"
        x: keyGrid.width + 66
        y: (keyGrid.height - height) / 2
        width: overlay.model277 ? 180 : implicitWidth
        height: overlay.model277 ? 116 : implicitHeight
        source: overlay.model277 ? "Model277-Device.png" : "Model268-Device.png"
        KeyPreviewGrid {
            x: overlay.isPlMode ? (overlay.model277 ? 72 : 49) : (overlay.model277 ? 77 : 52)
            y: overlay.isPlMode ? (overlay.model277 ? 44 : 62) : (overlay.model277 ? 45 : 63)
            keys: overlay.keys
            columns: 2
            conferenceKeys: overlay.isPlMode
            keyWidth: overlay.isPlMode ? 14 : (overlay.model277 ? 11 : 15)
            keyHeight: overlay.isPlMode ? 11 : (overlay.model277 ? 11 : 15)
            rowSpacing: 1
            columnSpacing: overlay.isPlMode ? 8 : 1
            showText: false
            showRemoteIcon: false
            showTalkListenStates: false
        }
    }
}
