import QtQuick

// A small menu button of three lines: default, under the mouse, or on while
// its menu is open.
Item {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Menu")
    Accessible.onPressAction: click()

    property bool isOn: false

    signal click()

    width: 26
    height: 19
    state: isOn ? "On" : area.containsMouse ? "Mouseover" : "Default"
    states: [
        State { name: "Default" },
        State { name: "Mouseover" },
        State { name: "On" }
    ]

    Image {
        objectName: "hamburgerImage"
        anchors.centerIn: parent
        width: 18
        height: 18
        source: root.state === "On" ? "hamburgerVectorIcon_On.png"
                                    : root.state === "Mouseover" ? "hamburgerVectorIcon_Mouseover.png" : "hamburgerVectorIcon_Default.png"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.click()
    }
}
