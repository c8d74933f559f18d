import QtQuick
import App.Fonts 1.0

// A text cell of a list row; its text is outside text, shown plain. Cut to
// its column, it shows its whole text in a tooltip, made only while the
// pointer rests on it.
Text {
    id: root

    readonly property string toolTipText: truncated ? text : ""
    // As the program's tooltips wait, unless a test says otherwise.
    property int toolTipDelay: 1500

    topPadding: 6
    bottomPadding: 6
    leftPadding: 8
    rightPadding: 8
    textFormat: Text.PlainText
    font: Fonts.defaultFont
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter

    HoverHandler {
        id: hover
        enabled: root.truncated
    }
    Loader {
        anchors.fill: parent
        active: hover.hovered && root.toolTipText !== ""
        // A loader makes items: the tooltip hangs on one.
        sourceComponent: Item {
            TavroToolTip {
                objectName: "cellToolTip"
                delay: root.toolTipDelay
                contentText: root.toolTipText
                // Once its delay is set: it waits that long before it shows.
                Component.onCompleted: open()
            }
        }
    }
}
