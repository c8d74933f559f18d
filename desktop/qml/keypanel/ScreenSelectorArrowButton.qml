import QtQuick
import App.Style 1.0
import App.Colors 1.0

// One of the two arrows that step the mobile app's screens.
Rectangle {
    id: arrow

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: isLeftArrow ? qsTr("Previous Screen") : qsTr("Next Screen")
    Accessible.onPressAction: clicked()

    property bool isLeftArrow: true
    property bool selected: false
    signal clicked()

    width: 45
    height: 30
    radius: 6
    color: area.pressed || selected ? Colors.selectionOn : area.containsMouse ? Colors.mouseOver : Style.listBorderColor
    Image {
        anchors.centerIn: parent
        width: 15
        height: 15
        source: arrow.isLeftArrow ? "screenSelectorArrowLeft.png" : "screenSelectorArrowRight.png"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: arrow.clicked()
    }
}
