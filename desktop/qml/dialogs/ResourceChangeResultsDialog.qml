import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// The warnings and errors of the last import (or of a refused change), one
// line per report, with a copy of them as text.
TavroDialog {
    id: root

    property var results: null
    property string summary: ""
    readonly property int count: results ? results.rowCount() : 0

    function onClose() {
        appActions.showResourceChangeResultsDialog(false);
    }
    function entryAt(row) {
        return results ? results.data(results.index(row, 0), Qt.UserRole + 1) : null;
    }
    // What the line is about: the kind, the number and the field by name. A
    // report that names no field (0) shows none rather than a made-up one.
    function subjectOf(entry) {
        if (!entry)
            return "";
        const resource = "%1 %2".arg(Utility.getRole(entry)).arg(String(entry.resourceIndex).padStart(3, "0"));
        return entry.field > 0 ? resource + " " + Utility.getResourceChangeParameterText(entry.field) : resource;
    }
    function lineOf(entry) {
        return entry ? "%1     %2".arg(subjectOf(entry)).arg(Utility.getResourceChangeWarningText(entry.errorCode)) : "";
    }
    // The subjects' column, as wide as the widest: the reports start in one column.
    readonly property real subjectWidth: {
        let widest = 0;
        for (let row = 0; row < count; ++row)
            widest = Math.max(widest, subjectMetrics.advanceWidth(OutsideText.shown(subjectOf(entryAt(row)))));
        return Math.ceil(widest);
    }
    function copyText() {
        let text = "";
        for (let row = 0; row < count; ++row)
            text += lineOf(entryAt(row)) + "\n";
        return text;
    }

    title: qsTr("IMPORT NAMES ERROR LOG")
    initialFocus: closeButton
    visible: true
    onEscapePressed: onClose()
    onReturnEnterPressed: onClose()

    FontMetrics {
        id: subjectMetrics
        font: Fonts.defaultBold
    }
    innerContent: Rectangle {
        width: 480
        height: 240
        color: Colors.tabsUnselected
        Column {
            x: 12
            y: 10
            spacing: 8
            Text {
                textFormat: Text.PlainText
                objectName: "heading"
                visible: root.count > 0
                text: root.count > 1 ? qsTr("Import completed.  There are %1 warnings and/or errors.").arg(root.count)
                                     : qsTr("Import completed.  There is %1 warning or error.").arg(root.count)
                font: Fonts.defaultBold
                color: Colors.grey_text_2
            }
            // What the answer did: nothing, how many names changed, or why
            // it was refused as a whole.
            Text {
                id: summaryLine
                objectName: "summary"
                visible: text !== ""
                width: 456
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: root.summary
                font: Fonts.defaultBold
                color: Colors.grey_text_2
            }
            ListView {
                objectName: "lines"
                width: 456
                height: 200 - (summaryLine.visible ? summaryLine.height + 8 : 0)
                clip: true
                model: root.results
                delegate: Row {
                    id: line
                    required property var modelData
                    readonly property bool failed: modelData ? modelData.errorCode >= 3 : false
                    height: 22
                    spacing: 6
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 14
                        source: line.failed ? "redAttentionHollowTriangle.png" : "yellowAttentionHollowTriangle.png"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: root.subjectWidth
                        text: OutsideText.shown(root.subjectOf(line.modelData))
                        textFormat: Text.PlainText
                        font: Fonts.defaultBold
                        color: Style.textColor.highlighted
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        leftPadding: 12
                        text: line.modelData ? Utility.getResourceChangeWarningText(line.modelData.errorCode) : ""
                        textFormat: Text.PlainText
                        font: Fonts.defaultFont
                        color: line.failed ? Style.errorTextColor : Style.pendingChangesColor
                    }
                }
            }
        }
    }
    // The buttons stand in the dialog's button band, as every dialog's do.
    toolbar: DialogFooter {
        ToolbarButton {
            objectName: "copyButton"
            dialogRole: DialogFooter.Action
            contentText: qsTr("Copy list to clipboard")
            onClicked: nameEditorActions.copyImportErrorsToClipboard(root.copyText())
        }
        ToolbarButton {
            id: closeButton
            objectName: "closeButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Close")
            important: true
            onClicked: root.onClose()
        }
    }
}
