import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

import "GainCodes.js" as GainCodes

// One key's gain as a bar: the louder, the longer. Without a gain setting it
// reads "N/A"; a muted gain shows the mute icon.
Item {
    id: gainBar
    property int gainValue: -1
    property bool available: gainValue !== -1
    property bool muted: gainValue === GainCodes.muteCode
    property bool changed: false
    readonly property bool onScale: available && GainCodes.isValid(gainValue)
    readonly property string band: onScale ? GainCodes.band(gainValue) : ""
    readonly property string toolTipText: !available ? qsTr("Not available. No gain setting possible.")
                                                     : muted ? qsTr("Mute") : GainCodes.text(gainValue, qsTr("dB"))

    implicitWidth: 76
    implicitHeight: 10

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 2
        color: Style.unselectedControlColor
        border.width: 1
        border.color: hover.containsMouse ? Style.hoverColor : "transparent"
        Rectangle {
            objectName: "gainLevel"
            visible: gainBar.onScale && !gainBar.muted
            x: 1
            y: 1
            height: parent.height - 2
            width: visible ? (parent.width - 2) * (GainCodes.muteCode - gainBar.gainValue) / GainCodes.muteCode : 0
            radius: 1
            color: gainBar.band === "red" ? Colors.red : gainBar.band === "yellow" ? Colors.yellow
                 : gainBar.band === "green" ? Colors.green : Style.enabledColor
        }
        Image {
            visible: gainBar.onScale && gainBar.muted
            anchors.centerIn: parent
            height: parent.height
            fillMode: Image.PreserveAspectFit
            source: "gainMute.png"
        }
        Text {
            visible: !gainBar.available
            anchors.centerIn: parent
            text: qsTr("N/A")
            textFormat: Text.PlainText
            font: Fonts.extraSmall
            color: Style.textColor.lessImportant
        }
    }
    ChangeIndicator {
        visible: gainBar.changed
        size: ChangeIndicator.Size.Small
        x: parent.width - width / 2
        y: -height / 2
    }
    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }
    TavroToolTip {
        visible: hover.containsMouse
        contentText: gainBar.toolTipText
    }
}
