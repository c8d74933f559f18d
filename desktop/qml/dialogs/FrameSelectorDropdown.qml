import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// The chosen frame of the intercom, with its picture and warning; a click
// opens the frame list.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Frame") + " " + (selectedIndex + 1)
    Accessible.onPressAction: clicked()

    property int selectedIndex: 0
    property bool isCloud: false
    property bool hasWarning: false
    signal switchFrame(int frameIndex)
    signal clicked()

    onSwitchFrame: frameIndex => selectedIndex = frameIndex

    width: 342
    height: 48
    radius: 4
    color: mouse.containsMouse ? Style.hoverColor : Style.panelView.panelBackground
    border.width: 1
    border.color: Style.menuDividerColor

    Image {
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 32
        fillMode: Image.PreserveAspectFit
        source: root.isCloud ? "DUNBRAE-Engine-s.png" : "DUNBRAE-Frame.png"
    }
    Text {
        objectName: "frameText"
        x: 64
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Frame") + " " + (root.selectedIndex + 1)
        textFormat: Text.PlainText
        font: Fonts.defaultBold
        color: Style.textColor.normal
    }
    Image {
        objectName: "frameWarning"
        visible: root.hasWarning
        anchors.right: chevron.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 16
        source: "yellowAttentionHollowTriangle.png"
    }
    Image {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 14
        source: "whiteChevronDown.png"
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
