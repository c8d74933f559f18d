import QtQuick

// A tool-bar button with a text and the revert arrow before it,
// of the Default or the Danger type; it emits clicked only while enabled.
ToolbarButton {
    iconSource: "revertArrow.png"
    iconBeforeText: true
}
