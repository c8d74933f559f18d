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
    readonly property int count: results ? results.rowCount() : 0
    readonly property var roleTexts: ["PP", "PL", "IFB", "SL", "RY", "ISO", "SPCL", "MTX", "GRP", "UR", "IN", "LU", "AD", "AGRP", "IFB SL"]
    readonly property var warningTexts: [qsTr("Name is not unique"), qsTr("Name was trimmed"), qsTr("Unicode name ignored"),
                                         qsTr("Not supported"), qsTr("Invalid type or index"), qsTr("Failed")]

    function onClose() {
        appActions.showResourceChangeResultsDialog(false);
    }
    function entryAt(row) {
        return results ? results.data(results.index(row, 0), Qt.UserRole + 1) : null;
    }
    function lineOf(entry) {
        if (!entry)
            return "";
        const role = roleTexts[entry.role] || "";
        const warning = warningTexts[entry.errorCode] || warningTexts[5];
        return "%1 %2 %3     %4".arg(role).arg(String(entry.resourceIndex).padStart(3, "0")).arg(entry.field).arg(warning);
    }
    function copyText() {
        let text = "";
        for (let row = 0; row < count; ++row)
            text += lineOf(entryAt(row)) + "\n";
        return text;
    }

    title: qsTr("IMPORT NAMES ERROR LOG")
    visible: true
    onEscapePressed: onClose()
    onReturnEnterPressed: onClose()

    innerContent: Rectangle {
        width: 480
        height: 300
        color: Colors.tabsUnselected
        Column {
            x: 12
            y: 10
            spacing: 8
            Text {
                textFormat: Text.PlainText
                objectName: "heading"
                text: root.count > 1 ? qsTr("Import completed.  There are %1 warnings and/or errors.").arg(root.count)
                                     : qsTr("Import completed.  There is %1 warning or error.").arg(root.count)
                font: Fonts.defaultBold
                color: Colors.grey_text_2
            }
            ListView {
                objectName: "lines"
                width: 456
                height: 200
                clip: true
                model: root.results
                delegate: Text {
                    required property var modelData
                    text: OutsideText.shown(root.lineOf(modelData))
                    textFormat: Text.PlainText
                    font: Fonts.defaultFont
                    color: modelData && modelData.errorCode >= 3 ? Style.textColor.error : Colors.pendingChanges
                }
            }
            Row {
                spacing: 8
                TavroButton {
                    objectName: "copyButton"
                    text: qsTr("Copy list to clipboard")
                    onClicked: nameEditorActions.copyImportErrorsToClipboard(root.copyText())
                }
                TavroButton {
                    objectName: "closeButton"
                    text: qsTr("Close")
                    onClicked: root.onClose()
                }
            }
        }
    }
}
