import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// How much of the intercom's RAM and flash the configuration uses, each in
// the colour of its share.
Rectangle {
    id: root

    property real ramUsage: 0
    property real ramAvailable: 0
    property real flashUsage: 0
    property real flashAvailable: 0

    // The integer part of the share; nothing available counts as 0.
    function percent(used, available) {
        const quotient = 100 * used / available;
        return isFinite(quotient) ? Math.trunc(quotient) : 0;
    }
    function percentColor(value) {
        if (value >= 0 && value <= 80)
            return Style.intercomConfigurationDialog.testResultGreenPercentColor;
        if (value > 80 && value < 100)
            return Style.intercomConfigurationDialog.testResultOrangePercentColor;
        return Style.intercomConfigurationDialog.testResultRedPercentColor;
    }

    width: 120
    height: 60
    radius: 4
    color: Style.intercomConfigurationDialog.darkBackground

    Column {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Repeater {
            model: [[qsTr("RAM"), root.percent(root.ramUsage, root.ramAvailable)],
                    [qsTr("Flash"), root.percent(root.flashUsage, root.flashAvailable)]]
            delegate: Row {
                id: usage
                required property int index
                required property var modelData
                spacing: 6
                Text {
                    textFormat: Text.PlainText
                    width: 44
                    text: usage.modelData[0]
                    font: Fonts.defaultBold
                    color: Colors.grey_text_3
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: ["ramPercent", "flashPercent"][usage.index]
                    text: usage.modelData[1] + "%"
                    font: Fonts.defaultBold
                    color: root.percentColor(usage.modelData[1])
                }
            }
        }
    }
    HoverHandler {
        id: hover
    }
    TavroToolTip {
        objectName: "tip"
        contentText: qsTr("Total Flash and RAM usage. Smaller resource numbers will increase the overall intercom response.")
        visible: hover.hovered
    }
}
