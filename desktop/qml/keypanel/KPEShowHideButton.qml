import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// A show/hide chip of the editors. Disabled it does nothing, yet it still
// reads at 3:1 on its bar, in a dimmer grey than when it is off.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: status
    Accessible.onPressAction: clicked()
    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    property string text: qsTr("Labels")
    readonly property alias containsMouse: area.containsMouse
    property bool status: false
    property bool showCheckmark: true

    signal clicked

    width: 6 + 10 + 4 + label.implicitWidth + 6
    height: 17
    radius: 2
    color: "transparent"
    state: !enabled ? "Disabled" : area.containsMouse ? (status ? "On_Mouseover" : "Off_Mouseover")
                                                      : (status ? "On" : "Off")

    Image {
        id: icon
        visible: root.showCheckmark
        x: 6
        width: 10
        height: 10
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        id: label
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        font: Fonts.controlUppercase
    }
    states: [
        State {
            name: "On"
            PropertyChanges { target: icon; source: "GreenCheckIcon.png" }
            PropertyChanges { target: label; color: Style.textColor.highlighted }
        },
        State {
            name: "Off"
            PropertyChanges { target: icon; source: "greyPlus.png" }
            PropertyChanges { target: label; color: Colors.grey_text_3 }
        },
        State {
            name: "Disabled"
            PropertyChanges { target: icon; source: "disabledPlus.png" }
            PropertyChanges { target: label; color: Colors.gray02 }
        },
        State {
            name: "On_Mouseover"
            PropertyChanges { target: root; color: Style.hoverColor }
            PropertyChanges { target: icon; source: "WhiteCheckIcon.png" }
            PropertyChanges { target: label; color: Style.textColor.hovered }
        },
        State {
            name: "Off_Mouseover"
            PropertyChanges { target: root; color: Style.hoverColor }
            PropertyChanges { target: icon; source: "whitePlus.png" }
            PropertyChanges { target: label; color: Style.textColor.hovered }
        }
    ]
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: root.enabled
        onClicked: {
            root.forceActiveFocus()
            root.clicked()
        }
    }
    TavroToolTip {
        visible: area.containsMouse
        contentText: qsTr("Show/Hide editor elements")
    }
    FocusMark {
        inside: true
    }
}
