// The edit popup of one resource's names: typing changes only the popup's
// view model; leaving it (Close, Enter, Previous, Next) sends what differs.
import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

Popup {
    id: root

    property var editViewModel: null
    property int targetObjectType: 1
    property bool isDuplicateDialog: false
    property int resourceIndex: 0
    property int resourceType: 0
    property string typeText: ""
    property bool showInputNames: false
    property bool showTrunkedNames: false
    property bool showUnicodeNames: false
    property bool showSecondDescription: false
    property bool longDescriptions: false
    // The field to focus when the popup opens: "name_<format>" and so on.
    property string initialField: "name_0"

    signal previousRequested
    signal nextRequested

    function save() {
        if (editViewModel && editViewModel.nameModel)
            nameEditorActions.applyResourceNameChange(editViewModel.nameModel.id, false);
    }
    // The field edited last, where Previous and Next go on.
    property Item lastField: null
    // Previous or Next: save, move to the neighbouring row and go on in the
    // field that was being edited.
    function step(forward) {
        save();
        if (forward)
            nextRequested();
        else
            previousRequested();
        if (lastField)
            lastField.forceActiveFocus();
    }
    function closeAndSave() {
        close();
        save();
    }
    function fieldName(kind, format) {
        return ["name_", "input_", "trunked_"][kind] + format;
    }

    objectName: "editNamePopup"
    // Kept inside the editor's window, whatever it was opened beside.
    margins: 0
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    padding: 12
    onOpened: {
        const field = fields.itemAt(0) ? findField(initialField) : null;
        if (field)
            field.forceActiveFocus();
    }
    function findField(name) {
        for (let i = 0; i < fields.count; ++i)
            if (fields.itemAt(i).objectName === name)
                return fields.itemAt(i);
        return null;
    }

    background: Rectangle {
        color: Style.windowBackgroundColor
        border.color: Colors.grey_text_3
    }

    contentItem: Column {
        id: content
        spacing: 8
        PopupTitle {
            content: content
            value: qsTr("EDIT NAMES")
        }
        Keys.onPressed: event => {
            if (event.modifiers & Qt.AltModifier) {
                if (event.key === Qt.Key_Left || event.key === Qt.Key_Up) {
                    root.step(false);
                    event.accepted = true;
                } else if (event.key === Qt.Key_Right || event.key === Qt.Key_Down) {
                    root.step(true);
                    event.accepted = true;
                }
            }
        }

        Text {
            textFormat: Text.PlainText
            text: qsTr("EDIT NAMES")
            font: Fonts.defaultFont
            color: Colors.white
        }
        Text {
            objectName: "headerCell"
            text: root.typeText + " " + String(root.resourceIndex).padStart(3, "0")
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: Colors.white
        }
        Grid {
            columns: 4
            spacing: 6
            // Each label on the middle of its row's fields.
            verticalItemAlignment: Grid.AlignVCenter
            // Column heads, then one row per format.
            Item { width: 60; height: 1 }
            Text { textFormat: Text.PlainText; text: qsTr("NAME"); color: Colors.white; font: Fonts.defaultFont; width: 120 }
            Text { textFormat: Text.PlainText; text: qsTr("INPUT NAME"); color: Colors.white; font: Fonts.defaultFont; width: 120; opacity: root.showInputNames && root.targetObjectType === 1 ? 1 : 0 }
            Text { textFormat: Text.PlainText; text: qsTr("TRUNKED NAME"); color: Colors.white; font: Fonts.defaultFont; width: 120; opacity: root.showTrunkedNames && root.targetObjectType === 1 ? 1 : 0 }
            Repeater {
                id: fields
                // Four formats by three kinds, row by row, each row led by its label.
                model: 16
                delegate: Loader {
                    id: field
                    required property int index
                    readonly property int format: Math.floor(index / 4)
                    readonly property int kind: index % 4 - 1
                    objectName: kind < 0 ? "label_" + format : root.fieldName(kind, format)
                    sourceComponent: kind < 0 ? labelCell : alphaField
                    function forceActiveFocus() { if (item) (item as Item).forceActiveFocus(); }
                }
            }
        }
        Component {
            id: labelCell
            Text {
                textFormat: Text.PlainText
                width: 60
                readonly property int format: parent ? parent.format : 0 // qmllint disable type
                text: ["4", "6", "8", "8 UNICODE"][format]
                // A label only beside its fields: the Unicode row shows where they do.
                visible: format !== 3 || (root.showUnicodeNames && root.targetObjectType === 1)
                color: Colors.white
                font: Fonts.defaultFont
            }
        }
        Component {
            id: alphaField
            TavroTextField {
                id: alphaInput
                readonly property int format: parent.format // qmllint disable type
                readonly property int kind: parent.kind // qmllint disable type
                readonly property string property: ["alpha_", "inputAlpha_", "trunkedAlpha_"][kind] + ["4", "6", "8", "8U"][format]
                width: 120
                visible: (format !== 3 || (root.showUnicodeNames && root.targetObjectType === 1)) &&
                         (kind !== 1 || (root.showInputNames && root.targetObjectType === 1)) &&
                         (kind !== 2 || (root.showTrunkedNames && root.targetObjectType === 1))
                maximumLength: [4, 6, 8, 8][format]
                validator: format === 3 ? null : asciiOnly
                Accessible.name: [qsTr("NAME"), qsTr("INPUT NAME"), qsTr("TRUNKED NAME")][kind] + " " +
                                 ["4", "6", "8", "8 UNICODE"][format]
                placeholderText: [["ALP4", "ALPHA6", "ALPHA__8", "ALPHA_8U"], ["INP4", "INPUT6", "INPUT__8", "INPUT_8U"],
                                  ["ALI4", "ALIAS6", "ALIAS__8", "ALIAS_8U"]][kind][format]
                text: root.editViewModel ? root.editViewModel[property] : ""
                changed: root.editViewModel ? root.editViewModel[property + "_changed"] === true : false
                onActiveFocusChanged: if (activeFocus) root.lastField = alphaInput
                onTextEdited: nameEditorActions.updatePopupModelName(text, kind, format)
                onEditingFinished: if (root.isDuplicateDialog)
                                       nameEditorActions.resourceDuplicateAlphaRequest(root.resourceIndex, root.resourceType)
                onAccepted: root.closeAndSave()
                Text {
                    textFormat: Text.PlainText
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.isDuplicateDialog && root.editViewModel && root.editViewModel[parent.property + "_isDuplicate"] === true
                    text: "!"
                    color: Colors.pendingChanges
                }
            }
        }
        RegularExpressionValidator {
            id: asciiOnly
            regularExpression: /[\x00-\x7F]*/
        }
        Repeater {
            model: 2
            delegate: Row {
                id: descriptionRow
                required property int index
                spacing: 6
                visible: index === 0 || root.showSecondDescription
                Text { textFormat: Text.PlainText; width: 60; anchors.verticalCenter: parent.verticalCenter; text: String(descriptionRow.index + 1); color: Colors.white; font: Fonts.defaultFont }
                TavroTextField {
                    id: descriptionInput
                    objectName: "description_" + (descriptionRow.index + 1)
                    Accessible.name: qsTr("Description %1").arg(descriptionRow.index + 1)
                    placeholderText: descriptionRow.index === 0 ? qsTr("No description") : qsTr("No second description")
                    width: 380
                    maximumLength: root.longDescriptions ? 32 : 24
                    validator: root.longDescriptions ? null : asciiOnly
                    text: root.editViewModel ? (descriptionRow.index === 0 ? root.editViewModel.description : root.editViewModel.descriptionEx) : ""
                    onActiveFocusChanged: if (activeFocus) root.lastField = descriptionInput
                    onEditingFinished: nameEditorActions.updateDescriptionText(text, descriptionRow.index === 1)
                    onAccepted: root.closeAndSave()
                }
            }
        }
        // The tool bar; Enter or Return on a focused button presses it.
        Row {
            spacing: 6
            RevertToolbarButton {
                objectName: "clearChangesButton"
                contentText: qsTr("Clear Changes")
                type: ToolbarButton.Type.Danger
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: nameEditorActions.revertChanges()
            }
            PreviousToolbarButton {
                objectName: "previousButton"
                contentText: qsTr("PREVIOUS")
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.step(false)
            }
            NextToolbarButton {
                objectName: "nextButton"
                contentText: qsTr("NEXT")
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.step(true)
            }
            ToolbarButton {
                objectName: "closeButton"
                contentText: qsTr("Close")
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.closeAndSave()
            }
        }
    }
}
