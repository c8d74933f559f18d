import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// A resource's two description lines, "-" for an empty one.
Column {
    id: root

    required property string description1Text
    required property bool isDescription1Changed
    required property bool showExtendedDescription
    property string description2Text: ""
    property bool isDescription2Changed: false
    property bool showNumbers: true
    readonly property int contentWidth: Math.max(line1.implicitWidth, line2.visible ? line2.implicitWidth : 0) + 4

    spacing: 2

    Repeater {
        model: [{ number: "1", text: root.description1Text, changed: root.isDescription1Changed, shown: true },
                { number: "2", text: root.description2Text, changed: root.isDescription2Changed,
                  shown: root.showExtendedDescription }]
        delegate: Row {
            required property var modelData
            spacing: 4
            visible: modelData.shown
            Text {
                textFormat: Text.PlainText
                visible: root.showNumbers
                text: modelData.number
                font: Fonts.extraSmall
                color: Style.textColor.lessImportant
            }
            Text {
                textFormat: Text.PlainText
                objectName: "descriptionText"
                text: modelData.text === "" ? "-" : OutsideText.shown(modelData.text)
                font: Fonts.defaultFont
                color: Style.textColor.description
            }
            ChangeIndicator {
                visible: modelData.text !== "" && modelData.changed
                size: ChangeIndicator.Size.Small
            }
        }
    }
    // Widths of the two lines, for the editors' header layout.
    TextMetrics {
        id: line1
        readonly property real implicitWidth: advanceWidth
        font: Fonts.defaultFont
        text: root.description1Text === "" ? "-" : OutsideText.shown(root.description1Text)
    }
    TextMetrics {
        id: line2
        readonly property bool visible: root.showExtendedDescription
        readonly property real implicitWidth: advanceWidth
        font: Fonts.defaultFont
        text: root.description2Text === "" ? "-" : OutsideText.shown(root.description2Text)
    }
}
