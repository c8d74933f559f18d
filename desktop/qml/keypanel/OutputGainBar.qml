import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import "gainTables.js" as GainTables

// The output gain as a bar from -20 to +20 dB with a mark at 0 dB.
Rectangle {
    id: root

    property int gainValue: 192
    property bool available: true
    property bool changed: false

    readonly property var db: GainTables.convertOutputGainValue(gainValue)
    readonly property real fill: db === undefined ? 0 : (db + 20) / 40

    width: 120
    height: 14
    color: Style.listBackgroundColor
    border.color: Style.defaultControlColor

    Rectangle {
        objectName: "gainFill"
        visible: root.available
        x: 1
        y: 1
        height: parent.height - 2
        width: (parent.width - 2) * root.fill
        color: root.db !== undefined && root.db > 4 ? Style.warningColor : Style.enabledColor
    }
    Rectangle {
        visible: root.available
        x: (parent.width - 2) / 2
        width: 1
        height: parent.height
        color: Style.textColor.normal
    }
    Text {
        visible: !root.available
        anchors.centerIn: parent
        text: qsTr("N/A")
        font: Fonts.extraSmall
        color: Style.textColor.lessImportant
    }
    ChangeIndicator {
        visible: root.changed
        size: ChangeIndicator.Size.Small
        x: parent.width - width / 2
        y: -height / 2
    }
    HoverHandler {
        id: hover
    }
    TavroToolTip {
        visible: hover.hovered
        contentText: qsTr("Set the gain for IFB output")
    }
}
