import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import "gainTables.js" as GainTables

// The IFB's DIM level: its decibels, MUTE, or blank without a value.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: (qsTr("DIM") + " " + valueText).trim()
    Accessible.onPressAction: clicked()

    property int dimLevel: 0
    property bool changed: false

    signal clicked

    readonly property var db: GainTables.convertDimGainValue(dimLevel)
    readonly property string valueText: dimLevel === 255 ? qsTr("MUTE") : db === undefined ? "" : db + " " + qsTr("dB")

    width: 80
    height: 28
    radius: 3
    color: area.containsMouse && enabled ? Style.hoverColor : Style.listBackgroundColor

    Text {
        textFormat: Text.PlainText
        objectName: "dimText"
        anchors.centerIn: parent
        text: root.valueText
        font: Fonts.defaultBold
        color: Style.textColor.highlighted
    }
    ChangeIndicator {
        visible: root.changed
        x: parent.width - width / 2
        y: -height / 2
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: if (root.enabled) root.clicked()
    }
    TavroToolTip {
        visible: area.containsMouse
        contentText: qsTr("The amount by which PGM IN is reduced in volume when the IFB is being called")
    }
}
