import QtQuick
import App.Style 1.0

// A round clear button.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: toolTipText !== "" ? toolTipText : qsTr("Clear")
    Accessible.onPressAction: clicked()

    property int buttonSize: 24
    property int imagePadding: 5
    property alias toolTipText: toolTip.contentText

    signal clicked

    width: buttonSize
    height: buttonSize
    radius: 14
    color: area.pressed ? Style.enabledColor : area.containsMouse ? Style.hoverColor : Style.warningColor
    activeFocusOnTab: visible
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    state: area.pressed ? "On" : area.containsMouse ? "Mouseover" : "Default"

    Image {
        anchors.fill: parent
        anchors.margins: root.imagePadding
        source: "close_white.png"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onPressed: root.forceActiveFocus()
        onClicked: root.clicked()
    }
    TavroToolTip {
        id: toolTip
        visible: area.containsMouse && contentText !== ""
    }
    FocusMark {}
}
