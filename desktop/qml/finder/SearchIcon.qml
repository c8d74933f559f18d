import QtQuick

// The header's search icon.
Image {
    id: root

    signal clicked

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
}
