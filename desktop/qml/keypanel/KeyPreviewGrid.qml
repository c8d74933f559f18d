import QtQuick

// Key previews placed as on a device: `columns` per row, extra room before
// some columns, rows stacked downwards or, when `bottomUp`, with the first
// keys in the bottom row; `rightToLeft` runs each row the other way.
Item {
    id: grid
    property var keys: null
    property int columns: 16
    property real keyWidth: 40
    property real keyHeight: 40
    property real rowSpacing: 0
    property real columnSpacing: 2
    // Extra room before a column: { column: pixels }.
    property var gapsBefore: ({})
    property bool bottomUp: false
    property bool rightToLeft: false
    // Conference keys instead of key previews.
    property bool conferenceKeys: false
    property bool showText: true
    property bool showLabels: false
    property bool showRemoteIcon: true
    property bool showTalkListenStates: true
    property bool showCustomTalkListenColors: true
    property int alphaLength: 0

    readonly property int keyCount: repeater.count
    readonly property int usedColumns: Math.max(1, Math.min(columns, keyCount))
    readonly property int rows: Math.ceil(keyCount / Math.max(1, columns))

    function gapsUpTo(column) {
        let extra = 0
        for (const key in gapsBefore)
            if (Number(key) <= column)
                extra += gapsBefore[key]
        return extra
    }
    function columnX(column) {
        const c = rightToLeft ? usedColumns - 1 - column : column
        return c * (keyWidth + columnSpacing) + gapsUpTo(c)
    }
    function rowY(row) {
        const r = bottomUp ? rows - 1 - row : row
        return r * (keyHeight + rowSpacing)
    }

    implicitWidth: keyCount === 0 ? 0 : columnX(rightToLeft ? 0 : usedColumns - 1) + keyWidth
    implicitHeight: keyCount === 0 ? 0 : rows * keyHeight + (rows - 1) * rowSpacing
    width: implicitWidth
    height: implicitHeight

    Repeater {
        id: repeater
        model: grid.keys ? grid.keys : 0
        delegate: Loader {
            id: keyLoader
            required property var modelData
            required property int index
            x: grid.columnX(index % Math.max(1, grid.columns))
            y: grid.rowY(Math.floor(index / Math.max(1, grid.columns)))
            width: grid.keyWidth
            height: grid.keyHeight
            sourceComponent: grid.conferenceKeys ? conferenceKey : keyPreview
            Component {
                id: keyPreview
                DeviceViewKeyPreview {
                    keyData: keyLoader.modelData
                    width: grid.keyWidth
                    height: grid.keyHeight
                    showText: grid.showText
                    showLabels: grid.showLabels
                    showRemoteIcon: grid.showRemoteIcon
                    showTalkListenStates: grid.showTalkListenStates
                    showCustomTalkListenColors: grid.showCustomTalkListenColors
                    finalAlphaLength: grid.alphaLength
                }
            }
            Component {
                id: conferenceKey
                DeviceViewPLModeKey {
                    keyData: keyLoader.modelData
                    keyIndex: keyLoader.index
                    width: grid.keyWidth
                    height: grid.keyHeight
                    showText: grid.showText
                    keyPanelAlphaSize: grid.alphaLength
                }
            }
        }
    }
}
