import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// The configuration's test: asks for a result when it opens, then shows it
// with the memory it needs against the memory there is.
TavroDialog {
    id: root

    readonly property int result: configuration.testResult
    readonly property bool showPanels: result < 3

    function onClose() {
        close()
    }
    function resultText(value) {
        switch (value) {
        case 0:
            return qsTr("The Intercom may be resized.");
        case 1:
            return qsTr("Test failed! The intercom may not be resized. The configuration requires more RAM than is available.");
        case 2:
            return qsTr("Test failed! The intercom may not be resized. The configuration requires more flash memory than is available.");
        case 4:
            return qsTr("Test failed! The intercom may not be resized. The configuration has one or more invalid parameters.");
        default:
            return qsTr("Test failed! The intercom may not be resized. The configuration failed for an unrecognized reason.");
        }
    }
    // Kilobytes, rounded: a blank between digit groups read as two numbers.
    function kilobytes(bytes) {
        return String(Math.round(bytes / 1024)) + " kB";
    }
    function usage(used, available) {
        var quotient = used / available * 100;
        return isFinite(quotient) ? Math.floor(quotient) : 0;
    }

    title: qsTr("INTERCOM RESIZING TEST RESULTS")
    initialFocus: closeButton
    visible: false
    onOpened: intercomConfigurationActions.checkIfValid()
    // A result that arrives while the dialog is open is checked again.
    onResultChanged: if (visible) intercomConfigurationActions.checkIfValid()

    RIntercomConfigurationModelProxy {
        id: configuration
        entityAlias: "intercomConfigurationModel"
    }

    innerContent: Rectangle {
        width: 520
        height: root.showPanels ? 200 : 70
        color: Colors.tabsUnselected
        Column {
            x: 16
            y: 12
            spacing: 10
            Row {
                spacing: 10
                Image {
                    objectName: "resultMark"
                    width: 20
                    height: 20
                    source: root.result === 0 ? "greenCheckmark.png" : "redErrorXCircle.png"
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "resultText"
                    width: 458
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.WordWrap
                    text: root.resultText(root.result)
                    font: Fonts.defaultBold
                    color: root.result === 0 ? Colors.grey_text_1 : Style.errorTextColor
                }
            }
            Row {
                visible: root.showPanels
                spacing: 24
                Repeater {
                    model: [[qsTr("OPERATING MEMORY (RAM)"), configuration.ramUsage, configuration.ramAvailable],
                            [qsTr("CONFIGURATION MEMORY (FLASH)"), configuration.flashUsage, configuration.flashAvailable]]
                    delegate: Column {
                        id: usage
                        required property int index
                        required property var modelData
                        spacing: 2
                        Text { textFormat: Text.PlainText; text: usage.modelData[0]; font: Fonts.defaultBold; color: Colors.grey_text_3 }
                        // Labels and amounts in two columns, the amounts aligned on their unit.
                        Grid {
                            columns: 2
                            columnSpacing: 12
                            rowSpacing: 2
                            Text { textFormat: Text.PlainText; text: qsTr("Amount required"); font: Fonts.defaultFont; color: Colors.grey_text_1 }
                            Text {
                                objectName: "required" + usage.index
                                width: 70
                                horizontalAlignment: Text.AlignRight
                                textFormat: Text.PlainText
                                text: root.kilobytes(usage.modelData[1])
                                font: Fonts.defaultFont
                                color: Colors.grey_text_1
                            }
                            Text { textFormat: Text.PlainText; text: qsTr("Amount available"); font: Fonts.defaultFont; color: Colors.grey_text_1 }
                            Text {
                                objectName: "available" + usage.index
                                width: 70
                                horizontalAlignment: Text.AlignRight
                                textFormat: Text.PlainText
                                text: root.kilobytes(usage.modelData[2])
                                font: Fonts.defaultFont
                                color: Colors.grey_text_1
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "usage" + usage.index
                            readonly property int percent: root.usage(usage.modelData[1], usage.modelData[2])
                            text: qsTr("Usage") + " " + percent + " %"
                            font: Fonts.defaultFont
                            color: percent >= 0 && percent <= 80 ? Colors.green : (percent > 80 && percent < 100 ? Colors.yellow : Style.errorTextColor)
                        }
                    }
                }
            }
            Column {
                visible: root.showPanels
                spacing: 2
                Text { textFormat: Text.PlainText; text: qsTr("REMOTE NAME STORAGE"); font: Fonts.defaultBold; color: Colors.grey_text_3 }
                // Labels, amounts and usages in columns, as the memory panels'.
                Grid {
                    columns: 3
                    columnSpacing: 12
                    rowSpacing: 2
                    Repeater {
                        // Three cells a line: label, amount, usage.
                        model: [qsTr("Current # of Names"), String(configuration.currentAllocated), "",
                                qsTr("Current Pool Size"), String(configuration.currentPoolSize),
                                qsTr("Usage") + " " + root.usage(configuration.currentAllocated, configuration.currentPoolSize) + " %",
                                qsTr("New Pool Size"), String(configuration.newPoolSize),
                                qsTr("Usage") + " " + root.usage(configuration.currentAllocated, configuration.newPoolSize) + " %"]
                        delegate: Text {
                            required property string modelData
                            required property int index
                            // The empty usage cell keeps its place: a positioner skips
                            // what has no size.
                            width: index % 3 === 1 ? 40 : Math.max(1, implicitWidth)
                            horizontalAlignment: index % 3 === 1 ? Text.AlignRight : Text.AlignLeft
                            text: modelData
                            textFormat: Text.PlainText
                            font: Fonts.defaultFont
                            color: Colors.grey_text_1
                        }
                    }
                }
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: closeButton
            objectName: "closeButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Close")
            onClicked: root.onClose()
        }
    }
}
