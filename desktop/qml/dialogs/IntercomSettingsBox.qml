import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// Which intercom-wide settings the frames run with: a blue mark for on, a
// grey one for off.
Rectangle {
    id: root

    property bool hasRedundantAudio: false
    property bool hasTestAudio: false
    property bool hasRingWiring: false

    width: 232
    height: column.height + 16
    radius: 4
    color: Style.intercomConfigurationDialog.darkBackground

    Column {
        id: column
        x: 12
        y: 8
        spacing: 4
        Text {
            textFormat: Text.PlainText
            text: qsTr("Intercom Settings")
            font: Fonts.defaultBold
            color: Colors.grey_text_1
        }
        Repeater {
            model: [[qsTr("Redundant"), root.hasRedundantAudio], [qsTr("Test Audio"), root.hasTestAudio],
                    [qsTr("Ring Wiring"), root.hasRingWiring]]
            delegate: Row {
                id: setting
                required property int index
                required property var modelData
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    width: 160
                    text: setting.modelData[0]
                    font: Fonts.defaultFont
                    color: Colors.grey_text_3
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: ["redundantMark", "testAudioMark", "ringWiringMark"][setting.index]
                    text: "\u2713"
                    font: Fonts.defaultBold
                    color: setting.modelData[1] ? Colors.blue : Colors.grey_text_4
                }
            }
        }
    }
}
