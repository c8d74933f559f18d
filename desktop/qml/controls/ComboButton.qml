import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// A button with a side part: the label on the left, an arrow (or "+" in
// state "Add") on the right, each with its own click and tooltip.
Item {
    id: root

    property string text: ""
    property color leftColor: Style.defaultControlColor
    property color rightColor: Style.defaultControlColor
    property color contentMouseOverColor: "white"
    property color textColor: Style.textColor.normal
    property bool selected: false
    property string leftToolTipText: ""
    property string rightToolTipText: ""
    property bool rightDisabled: false
    readonly property bool addState: state === "Add"

    signal leftClicked
    signal rightClicked

    width: left.width + 1 + right.width
    height: 24

    Rectangle {
        id: left
        objectName: "leftPart"
        Accessible.role: Accessible.Button
        Accessible.name: root.text
        Accessible.description: root.leftToolTipText
        Accessible.checkable: true
        Accessible.checked: root.selected
        Accessible.onPressAction: root.leftClicked()
        activeFocusOnTab: true
        Keys.onSpacePressed: root.leftClicked()
        Keys.onReturnPressed: root.leftClicked()
        Keys.onEnterPressed: root.leftClicked()
        FocusMark {}
        width: label.implicitWidth + 20
        height: parent.height
        radius: 4
        color: leftArea.pressed ? Style.enabledColor : leftArea.containsMouse ? Style.hoverColor
             : root.selected ? Style.enabledColor : root.leftColor
        Text {
            id: label
            anchors.centerIn: parent
            text: root.text
            textFormat: Text.PlainText
            font: Fonts.control
            color: root.addState ? root.textColor : (leftArea.containsMouse ? root.contentMouseOverColor : root.textColor)
        }
        MouseArea {
            id: leftArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                left.forceActiveFocus()
                root.leftClicked()
            }
        }
        TavroToolTip {
            visible: leftArea.containsMouse && root.leftToolTipText !== ""
            contentText: root.leftToolTipText
        }
    }
    Rectangle {
        x: left.width
        width: 1
        height: parent.height
        color: Colors.light_black_111
    }
    Rectangle {
        id: right
        objectName: "rightPart"
        Accessible.role: Accessible.Button
        Accessible.name: root.rightToolTipText !== "" ? root.rightToolTipText : root.text + " " + qsTr("options")
        Accessible.onPressAction: if (!root.rightDisabled) root.rightClicked()
        enabled: !root.rightDisabled
        activeFocusOnTab: true
        Keys.onSpacePressed: root.rightClicked()
        Keys.onReturnPressed: root.rightClicked()
        Keys.onEnterPressed: root.rightClicked()
        FocusMark {}
        x: left.width + 1
        width: root.addState ? 24 : 20
        height: parent.height
        radius: 4
        color: root.rightDisabled ? Style.disabledControlColor : rightArea.pressed ? Style.enabledColor
             : rightArea.containsMouse ? Style.hoverColor : root.rightColor
        Image {
            visible: !root.addState
            anchors.centerIn: parent
            rotation: 90
            source: "vectorArrowDown.png"
        }
        Text {
            textFormat: Text.PlainText
            visible: root.addState
            anchors.centerIn: parent
            text: "+"
            font: Fonts.medium
            color: root.contentMouseOverColor
        }
        MouseArea {
            id: rightArea
            anchors.fill: parent
            hoverEnabled: true
            enabled: !root.rightDisabled
            onClicked: {
                right.forceActiveFocus()
                root.rightClicked()
            }
        }
        TavroToolTip {
            visible: rightArea.containsMouse && root.rightToolTipText !== ""
            contentText: root.rightToolTipText
        }
    }
}
