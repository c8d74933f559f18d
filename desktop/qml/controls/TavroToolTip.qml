import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// The program's tooltip: a bold headline over the content, an optional icon,
// coloured by its type. Shown 1.5 s after the pointer stays on its parent,
// centred under it, or beside it where under it would cover the field a
// person is typing into; it goes when its parent is hidden.
// Its texts may name resources: bidi controls in them are shown as marks.
ToolTip {
    id: root

    enum Type { Default, Error, Warning }

    property string headline: ""
    property string contentText: ""
    property url source: ""
    property int type: TavroToolTip.Type.Default
    property int textWidth: 250
    readonly property color textColor: type === TavroToolTip.Type.Error ? Style.errorTooltipText
                                     : type === TavroToolTip.Type.Warning ? Style.warningTooltipText
                                                                          : Style.defaultTooltipText

    // Placed beside its parent rather than under it, chosen as it opens.
    property bool besideParent: false

    // Whether the tooltip, under its parent, would cover another text field
    // that has the keyboard focus.
    function coversFieldBeingTyped() {
        const window = parent ? parent.Window.window : null
        const typed = window ? window.activeFocusItem : null
        if (!typed || typed === parent || typed.cursorPosition === undefined)
            return false
        const under = parent.mapToItem(null, Math.round((parent.width - implicitWidth) / 2), parent.height + 4)
        const field = typed.mapToItem(null, 0, 0)
        return under.x < field.x + typed.width && field.x < under.x + implicitWidth
            && under.y < field.y + typed.height && field.y < under.y + implicitHeight
    }

    delay: 1500
    x: !parent ? 0 : besideParent ? parent.width + 6 : Math.round((parent.width - width) / 2)
    y: !parent ? 0 : besideParent ? Math.round((parent.height - height) / 2) : parent.height + 4
    onAboutToShow: {
        besideParent = coversFieldBeingTyped()
        if (parent && !parent.visible)
            close()
    }
    leftPadding: root.source.toString() !== "" ? 48 : 12
    rightPadding: 12
    topPadding: 6
    bottomPadding: 6

    Connections {
        target: root.parent
        function onVisibleChanged() {
            if (!root.parent.visible)
                root.close()
        }
    }

    background: Rectangle {
        radius: 4
        border.width: 1
        border.color: Style.defaultControlColor
        color: root.type === TavroToolTip.Type.Error ? Style.errorTooltipBackground
             : root.type === TavroToolTip.Type.Warning ? Style.warningTooltipBackground
                                                       : Style.defaultTooltipBackground
        Image {
            visible: root.source.toString() !== ""
            source: root.source
            x: 18
            anchors.verticalCenter: parent.verticalCenter
            width: root.headline !== "" ? 24 : 18
            height: width
        }
    }

    contentItem: Column {
        spacing: 2
        Text {
            visible: root.headline !== ""
            text: OutsideText.shown(root.headline)
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: root.textColor
            width: Math.min(implicitWidth, root.textWidth)
            wrapMode: Text.WordWrap
        }
        Text {
            visible: root.contentText !== "" || root.text !== ""
            text: OutsideText.shown(root.contentText !== "" ? root.contentText : root.text)
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: root.textColor
            width: Math.min(implicitWidth, root.textWidth)
            wrapMode: Text.WordWrap
        }
    }
}
