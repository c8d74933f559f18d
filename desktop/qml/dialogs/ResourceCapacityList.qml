import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// The intercom's resource counts, one box per count; each box sends its
// change method when an edit ends.
Column {
    id: root

    property bool keyboardNavigation: false
    readonly property int tramselLimit: Math.min(activeIntercom.portCount, 64)

    signal travel(Item from, bool forward)

    // The boxes in reading order.
    function fields() {
        const boxes = [];
        for (let i = 0; i < countFields.count; ++i)
            boxes.push(countFields.itemAt(i).children[1]);
        return boxes;
    }

    // Counts: label, value, pending mark, method, highest value, extra rule.
    // The rows name the model's properties rather than hold their values, so
    // an answer updates the boxes in place instead of making them anew
    // (which would drop the focus of the one being edited).
    readonly property var countRows: [
        [qsTr("Party Lines"), "partyLineCount", "isPartyLineCount_changed", "changePartyLineCount", 999, ""],
        [qsTr("IFBs"), "ifbCount", "isIfbCount_changed", "changeIFBCount", 999, ""],
        [qsTr("Special Lists"), "specialListCount", "isSpecialListCount_changed", "changeSpecialListCount", 999, ""],
        [qsTr("IFB Special Lists"), "ifbSpecialListCount", "isIfbSpecialListCount_changed", "changeIFBSpecialListCount", 999, ""],
        [qsTr("GPI Outputs"), "gpiOutputCount", "isGpiOutputCount_changed", "changeGPIOutputCount", 256, "gpi"],
        [qsTr("GPI Inputs"), "gpiInputCount", "isGpiInputCount_changed", "changeGPIInputCount", 256, "gpi"],
        [qsTr("ISOs"), "isoCount", "isIsoCount_changed", "changeISOCount", 999, ""],
        [qsTr("Assignment Groups"), "assignmentGroupCount", "isAssignmentGroupCount_changed", "changeAssignmentGroupCount", 999, ""],
        [qsTr("UPL Resources"), "uplResourceCount", "isUplResourceCount_changed", "changeUPLResourceCount", 999, ""],
        [qsTr("UPL Statements"), "uplStatementCount", "isUplStatementCount_changed", "changeUPLStatementCount", 2000, ""],
        [qsTr("Auto Dials"), "autoDialCount", "isAutoDialCount_changed", "changeAutoDialCount", 999, ""],
        [qsTr("Interpanel Dims"), "interpanelDimCount", "isInterpnaelDimCount_changed", "changeInterpanelDimCount", 999, ""],
        [qsTr("Tramsel-5032s"), "tramsel5032Count", "isTramsel5032Count_changed", "changeTramsel5032Count", "tramsels", ""]
    ]
    // Tooltips by method: text, headline, text under the headline, and
    // whether an invalid entry shows it too.
    function tips() {
        const range = qsTr("Value: 0-999");
        const gpi = qsTr("Value:") + "\n  \u2022  " + qsTr("0-8 for the local frame") + "\n  \u2022  "
                    + qsTr("Up to 256 with additional hardware") + "\n  \u2022  " + qsTr("Must be a multiple of 16");
        return {
            "changePartyLineCount": [qsTr("Number of Partylines in the Intercom."), range, "", false],
            "changeIFBCount": [qsTr("Number of IFBs in the Intercom."), range,
                               qsTr("If 0 IFB are used, all IFB features become inactive and Program Assign Panels are not able to operate"), false],
            "changeSpecialListCount": [qsTr("Number of Special Lists in the Intercom."), range, "", false],
            "changeIFBSpecialListCount": [qsTr("Number of IFB Special Lists in the Intercom."), range, "", false],
            "changeGPIOutputCount": [qsTr("Number of GPI Outputs in the Intercom."), gpi, "", true],
            "changeGPIInputCount": [qsTr("Number of GPI Inputs in the Intercom."), gpi, "", true],
            "changeISOCount": [qsTr("Number of ISOs in the Intercom."), range, "", false],
            "changeAssignmentGroupCount": [qsTr("Number of Assignment Groups (AGRP) in the Intercom."), range, "", false],
            "changeUPLResourceCount": [qsTr("Number of UPL Resources in the Intercom."), range, "", false],
            "changeUPLStatementCount": [qsTr("Number of UPL Statements in the Intercom."), qsTr("Value: 0-2000"), "", false],
            "changeAutoDialCount": [qsTr("Number of Auto Dials (AD) in the Intercom."), range, "", false],
            "changeInterpanelDimCount": [qsTr("Number of Interpanel Dims in the Intercom."), range, "", false],
            "changeTramsel5032Count": [qsTr("Number of Tramsel/Tovin-102 devices allowed in your intercom system."),
                                       qsTr("Value: up to ") + root.tramselLimit + qsTr(" (Tramsels and Tovins combined)"), "", false]
        };
    }

    spacing: 2

    RIntercomConfigurationModelProxy {
        id: configuration
        entityAlias: "intercomConfigurationModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    Text {
        textFormat: Text.PlainText
        text: qsTr("Intercom Resources")
        font: Fonts.defaultBold
        color: Colors.grey_text_1
    }
    Repeater {
        id: countFields
        model: root.countRows
        delegate: Row {
            id: countRow
            required property var modelData
            readonly property var tip: root.tips()[modelData[3]]
            spacing: 8
            Text {
                textFormat: Text.PlainText
                width: 160
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                text: countRow.modelData[0]
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
            ResourceInputBox {
                objectName: "count_" + countRow.modelData[3]
                // Said by its row's label, as it is drawn beside it.
                Accessible.name: countRow.modelData[0]
                value: configuration[countRow.modelData[1]]
                changed: configuration[countRow.modelData[2]]
                highest: countRow.modelData[4] === "tramsels" ? root.tramselLimit : countRow.modelData[4]
                rule: countRow.modelData[5]
                keyboardNavigation: root.keyboardNavigation
                tipText: countRow.tip[0]
                tipHeadline: countRow.tip[1]
                tipTextUnderHeadline: countRow.tip[2]
                tipWhenInvalid: countRow.tip[3]
                onTravel: (from, forward) => root.travel(from, forward)
                onEditEnded: newValue => intercomConfigurationActions[countRow.modelData[3]](newValue)
            }
        }
    }
}
