import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// "Advanced" under a quick search's list: asks for the advanced search dialog.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Advanced")
    Accessible.onPressAction: clicked()

    signal clicked

    width: 82
    height: 18
    radius: 2
    state: !enabled ? "Disabled_n_a" : area.pressed ? "Click" : area.containsMouse ? "Mouseover" : "Default"
    color: state === "Click" ? Style.enabledColor : state === "Mouseover" ? Style.hoverColor : "transparent"

    Row {
        anchors.centerIn: parent
        spacing: 4
        Image {
            width: 12
            height: 12
            anchors.verticalCenter: parent.verticalCenter
            source: root.state === "Disabled_n_a" ? "searchIcon.png" : "searchIconHovered.png"
        }
        Text {
            textFormat: Text.PlainText
            text: qsTr("Advanced")
            font: Fonts.defaultFont
            color: root.state === "Disabled_n_a" ? Style.textColor.disabled
                                                 : root.state === "Default" ? Style.textColor.normal
                                                                            : Style.textColor.hovered
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: root.enabled
        onClicked: root.clicked()
    }
}
