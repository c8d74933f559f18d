import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// The look of one key assignment block: the resource's colours, its name
// and info line, the remote and change markers and the selection frame; an
// unassigned block shows a "+" in a dashed outline. Its users decide what a
// click does.
FocusScope {
    id: block

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    // The key the control belongs to, said before its own name: a row of
    // keys otherwise reads as the same few names again and again.
    property string keyName: ""
    Accessible.name: (keyName !== "" ? keyName + ": " : "")
                     + (awaitedText !== "" ? awaitedText : keyText !== "" ? keyText : toolTipText)
    // The name a quick assignment chose, said in place of the shown one
    // until the block shows the gateway's answer or the keyboard leaves it:
    // the keyboard is back on the block before the answer comes.
    property string awaitedText: ""
    onKeyTextChanged: awaitedText = ""
    onActiveFocusChanged: if (!activeFocus) awaitedText = ""
    // Its selection frame, for a reader too.
    Accessible.selectable: true
    Accessible.selected: selected
    Accessible.onPressAction: clicked()
    // One block of a grid takes Tab; the others are reached by arrows.
    Accessible.focusable: true
    property color backgroundColor: Style.panelView.panelBackground
    property color textColor: Style.textColor.normal
    property string keyText: ""
    property string infoText: ""
    property bool isAssignmentTextVisible: true
    property bool remoteAssignment: false
    property string matrixNameText: ""
    property bool assigned: true
    property bool changed: false
    property bool selected: false
    property string keyAssignmentId: ""
    property bool quickSearchVisible: false
    property string toolTipText: qsTr("Click NAME for quick assignment. Double click for Advanced Search.")
    property string toolTipHeadline: qsTr("Enter/Alt + Enter")
    property bool mouseAreaEnabled: true
    property bool keyInspectorOpen: false
    property bool keyInspectorKey: false
    property bool focused: activeFocus

    // The modifiers held when the block was last pressed, for the views'
    // Ctrl and Shift selection.
    property int pressModifiers: Qt.NoModifier
    signal clicked()
    signal rightClicked()
    signal doubleClicked()
    signal hotspotClicked()

    implicitWidth: 76
    implicitHeight: 44
    // Above its neighbours while focused, so they do not cover its mark.
    z: activeFocus ? 1 : 0

    Rectangle {
        objectName: "blockFace"
        anchors.fill: parent
        radius: 4
        color: block.assigned ? block.backgroundColor : "transparent"
        border.width: block.selected ? 2 : block.focused && !block.quickSearchVisible ? 1 : 0
        border.color: block.selected ? Colors.selectionOn : Style.hoverColor

        Column {
            id: nameText
            visible: block.assigned && block.isAssignmentTextVisible
            anchors.centerIn: parent
            Text {
                objectName: "blockText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: OutsideText.shown(block.keyText)
                textFormat: Text.PlainText
                font: Fonts.defaultFontMono
                color: block.textColor
            }
            Text {
                visible: text !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                text: OutsideText.shown(block.infoText)
                textFormat: Text.PlainText
                font: Fonts.extraSmall
                color: block.textColor
            }
        }
        // Unassigned: a "+" in a dashed outline, filled while selected.
        Canvas {
            visible: !block.assigned
            anchors.fill: parent
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.setLineDash([3, 3])
                ctx.strokeStyle = String(Style.textColor.lessImportant)
                ctx.strokeRect(1, 1, width - 2, height - 2)
            }
        }
        Text {
            visible: !block.assigned
            anchors.centerIn: parent
            text: "+"
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: hover.containsMouse || block.selected ? Style.textColor.hovered : Style.textColor.lessImportant
        }
        Rectangle {
            visible: block.assigned && block.remoteAssignment
            x: parent.width - width - 2
            y: 2
            width: remoteText.implicitWidth + 4
            height: 10
            radius: 1
            color: "white"
            Text {
                id: remoteText
                anchors.centerIn: parent
                text: OutsideText.shown(block.matrixNameText)
                textFormat: Text.PlainText
                font: Fonts.extraSmall
                color: "black"
            }
        }
    }
    ChangeIndicator {
        visible: block.changed
        size: ChangeIndicator.Size.Small
        x: parent.width - width / 2
        y: -height / 2
    }
    // The name area: the text when assigned, else a 35 x 26 spot in the middle.
    Item {
        id: hotspot
        anchors.centerIn: parent
        width: block.assigned ? (nameText.visible ? nameText.width : 0) : 35
        height: block.assigned ? (nameText.visible ? nameText.height : 0) : 26
    }
    function onHotspot(x, y) {
        const p = hover.mapToItem(hotspot, x, y)
        return p.x >= 0 && p.y >= 0 && p.x <= hotspot.width && p.y <= hotspot.height
    }
    MouseArea {
        id: hover
        anchors.fill: parent
        enabled: block.mouseAreaEnabled
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: mouse => block.pressModifiers = mouse.modifiers
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton) {
                block.rightClicked()
                return
            }
            block.clicked()
            if (block.onHotspot(mouse.x, mouse.y))
                block.hotspotClicked()
        }
        onDoubleClicked: mouse => {
            if (mouse.button === Qt.LeftButton)
                block.doubleClicked()
        }
    }
    FocusMark {
        shown: block.activeFocus && !block.quickSearchVisible
    }
}
