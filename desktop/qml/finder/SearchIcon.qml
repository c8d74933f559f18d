import QtQuick

// The header's search icon.
Image {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Search")
    Accessible.onPressAction: clicked()

    signal clicked

    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()

    width: 24
    height: 18
    source: area.containsMouse ? "searchIconHovered.png" : "searchIcon.png"

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
    TavroToolTip {
        visible: area.containsMouse
        headline: qsTr("Search the intercom for assignable resources")
        contentText: Qt.platform.os === "osx" ? "\u2318" + qsTr(" + Shift + F") : qsTr("CTRL + SHIFT + F")
    }
    FocusMark {}
}
