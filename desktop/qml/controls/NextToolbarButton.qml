import QtQuick

// A tool-bar button with a text and the next arrow after it,
// of the Default or the Danger type; it emits clicked only while enabled.
ToolbarButton {
    iconSource: "nextArrow.png"
}
