import QtQuick
import App.Style 1.0

import "utility.js" as Utility
import App.OutsideText

// A beltpack key in conference mode: its first talk assignment on the
// resource's colour, and two corner triangles that light orange while the
// key talks (the upper one for keys 0 and 1, the lower one for 2 and 3).
Rectangle {
    id: plKey
    property int keyIndex: 0
    property var keyData: null
    property int keyPanelAlphaSize: 0
    property bool showText: true

    readonly property var firstTalkResource: talkFinder.count > 0 && talkFinder.itemAt(0) && talkFinder.itemAt(0).assignment
                                             ? talkFinder.itemAt(0).assignment.keyAssignmentResource : null
    readonly property bool talkActive: keyData && keyData.keyActivity ? keyData.keyActivity.talkActive === true : false
    // Keys 0 and 3 mark the top-left and bottom-right corners, 1 and 2 the others.
    readonly property bool leftTop: keyIndex === 0 || keyIndex === 3
    readonly property color topColor: talkActive && keyIndex <= 1 ? Colors.orange1 : Colors.black
    readonly property color bottomColor: talkActive && keyIndex >= 2 ? Colors.orange1 : Colors.black

    width: 47
    height: 39
    color: firstTalkResource && firstTalkResource.backgroundColor ? firstTalkResource.backgroundColor : "black"

    Repeater {
        id: talkFinder
        model: plKey.keyData ? plKey.keyData.talkAssignments : 0
        delegate: Item {
            required property var modelData
            readonly property var assignment: modelData
        }
    }
    Text {
        anchors.centerIn: parent
        visible: plKey.showText
        text: {
            const alpha = plKey.firstTalkResource ? (Utility.getAlpha(plKey.firstTalkResource, plKey.keyPanelAlphaSize) || "") : ""
            return alpha === "" ? "" : OutsideText.shown(Utility.splitAlpha(alpha).lines.join("\n"))
        }
        textFormat: Text.PlainText
        font: Fonts.defaultFont
        color: plKey.firstTalkResource && plKey.firstTalkResource.textColor ? plKey.firstTalkResource.textColor : "white"
    }
    Canvas {
        id: triangles
        objectName: "triangles"
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const side = width / 3
            function corner(x, y, dx, dy, fill) {
                ctx.fillStyle = String(fill)
                ctx.beginPath()
                ctx.moveTo(x, y)
                ctx.lineTo(x + dx, y)
                ctx.lineTo(x, y + dy)
                ctx.closePath()
                ctx.fill()
            }
            if (plKey.leftTop) {
                corner(0, 0, side, side, plKey.topColor)
                corner(width, height, -side, -side, plKey.bottomColor)
            } else {
                corner(width, 0, -side, side, plKey.topColor)
                corner(0, height, side, -side, plKey.bottomColor)
            }
        }
    }
    onTalkActiveChanged: triangles.requestPaint()
}
