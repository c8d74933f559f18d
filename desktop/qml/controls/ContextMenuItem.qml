import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// One entry of a menu; hidden entries take no room.
MenuItem {
    id: root

    // A warning entry (clear, delete) reads in the error red: the warning
    // colour reaches only 2.68:1 on the dark menu.
    property bool warning: false
    property color textColor: warning ? Style.textColor.error : Style.textColor.normal
    property alias contentTextItem: label
    property string shortcutText: ""
    // The width of the shortcut column, which its menu sets to its widest
    // shortcut on opening.
    property real shortcutColumnWidth: 0
    // Where the entry's text starts: past the check column when it has a
    // check or a switch. Its menu sets `textX` on opening to the furthest of
    // its entries', so that all their texts start at one x.
    readonly property real ownTextX: (showToggleSwitch || checkable) ? 34 : 6
    property real textX: ownTextX
    readonly property real shortcutWidth: shortcutText !== "" ? shortcut.implicitWidth : 0
    property url image: ""
    property bool showToggleSwitch: false
    property alias toggleSwitch: switchItem
    property alias toggleSwitchState: switchItem.toggleState
    property bool parentHovered: false
    property bool selected: false
    readonly property color stateColor: (hovered && enabled) ? Style.textColor.hovered
                                      : !enabled ? Style.textColor.disabledEntry : textColor

    signal toggled

    height: visible ? 24 : 0
    // Hidden, it is passed over by the arrow keys too.
    focusPolicy: visible ? Qt.StrongFocus : Qt.NoFocus
    leftPadding: 8
    rightPadding: 18
    hoverEnabled: true

    indicator: Item {
        x: root.leftPadding
        width: 16
        height: root.height
        Image {
            visible: root.checked
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            source: "GreenCheckIcon.png"
        }
        Image {
            visible: root.image.toString() !== "" && !root.checked // qmllint disable type
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            source: root.image
        }
        ToggleSwitchSmall {
            id: switchItem
            visible: root.showToggleSwitch
            anchors.verticalCenter: parent.verticalCenter
            parentHovered: root.parentHovered
            text: root.text
            onClicked: root.toggled()
        }
    }
    arrow: Image {
        visible: root.subMenu !== null
        x: root.width - width - 6
        anchors.verticalCenter: parent.verticalCenter
        rotation: -90
        source: "vectorArrowDown.png"
    }
    contentItem: Item {
        // Its whole text and shortcut: the menu is as wide as its widest entry.
        implicitWidth: label.implicitWidth + (root.shortcutText !== "" ? shortcut.width + 8 : 0)
        Text {
            id: label
            anchors.fill: parent
            anchors.rightMargin: shortcut.visible ? shortcut.width + 8 : 0
            leftPadding: root.textX
            // Entries may name a resource ("Go to ..."): bidi controls show as marks.
            text: OutsideText.shown(root.text)
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: (root.showToggleSwitch && switchItem.toggleState && root.enabled && !root.hovered)
                   ? Style.enabledColor : root.stateColor
        }
        // Shortcuts start in one column whatever their length, as the
        // entries' texts do.
        Text {
            id: shortcut
            visible: root.shortcutText !== ""
            width: Math.max(implicitWidth, root.shortcutColumnWidth)
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.shortcutText
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: root.stateColor
        }
    }
    background: Rectangle {
        implicitWidth: 160
        color: (root.hovered && root.enabled) ? Style.selectionColor : Style.menuBackgroundColor
        border.width: root.highlighted ? 1 : 0
        border.color: Style.selectionColor
    }
}
