import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0

// Every form of the shown object's names at once. Each keystroke edits the
// popup's view model; Enter, Return or Close sends the changed forms.
Popup {
    id: root

    property var resourceModel: null
    property int targetObjectType: 0

    readonly property bool remote: resourceModel && resourceModel.matrixResource
                                   ? resourceModel.matrixResource.matrixIndex !== 0 : false
    readonly property bool isGroup: targetObjectType === 2
    readonly property bool showInput: activeIntercom.isInputAlphaEnabled && !remote && targetObjectType === 1
                                      && resourceModel && resourceModel.role === 0
    readonly property bool showTrunked: (fileModeModel.isInFileMode && activeIntercom.intercomType !== 13 && !isGroup)
                                        || (activeIntercom.isTrunkingActive && !remote && targetObjectType === 1)
    readonly property var lengths: [4, 6, 8, 8]
    readonly property var suffixes: ["_4", "_6", "_8", "_8U"]

    function applyAndClose() {
        root.close()
        propertyEditorActions.applyAlphaChanges()
    }
    function moveAcross(column, row, step) {
        for (let next = column + step; next >= 0 && next < 3; next += step) {
            const target = fieldAt(next, row)
            if (target && target.visible) {
                target.forceActiveFocus()
                return
            }
        }
    }
    // By the field's own column: a Repeater's items do not keep the order
    // of the row's children.
    function fieldAt(column, row) {
        const formRow = rows.itemAt(row)
        if (!formRow)
            return null
        for (let i = 0; i < formRow.children.length; ++i) {
            if (formRow.children[i].column === column)
                return formRow.children[i]
        }
        return null
    }

    padding: 8
    // Kept inside the window by moving it, at its own size: without margins
    // the popup is cut down to what fits, to nothing beside a narrow dock.
    margins: 0
    onAboutToShow: {
        propertyEditorActions.fillAlphaViewModel(resourceModel ? resourceModel.id : "")
        var row = Math.min(appModel.applicationAlphaLength, activeIntercom.isUnicodeSupported ? 3 : 2)
        var field = fieldAt(0, row)
        if (field)
            field.forceActiveFocus()
    }
    background: Rectangle {
        color: Style.propertyEditor.popupBackground
        border.color: Style.propertyEditor.popupBorder
    }

    RAlphaChangeViewModelProxy {
        id: alphaVm
        entityAlias: "alphaChangeVm"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RFileModeModelProxy {
        id: fileModeModel
        entityAlias: "fileModeModel"
    }
    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }

    contentItem: Column {
        id: content
        spacing: 6
        PopupTitle {
            content: content
            value: qsTr("Names")
        }
        Grid {
            id: grid
            columns: 4
            spacing: 4
            Text { textFormat: Text.PlainText; text: "" }
            Text { textFormat: Text.PlainText; text: qsTr("NAME"); color: Style.textColor.lessImportant; font: Fonts.extraSmall }
            Text { textFormat: Text.PlainText; text: qsTr("INPUT"); visible: root.showInput; color: Style.textColor.lessImportant; font: Fonts.extraSmall }
            Text { textFormat: Text.PlainText; text: qsTr("TRUNKED NAME"); visible: root.showTrunked; color: Style.textColor.lessImportant; font: Fonts.extraSmall }
        }
        Repeater {
            id: rows
            model: activeIntercom.isUnicodeSupported ? 4 : 3
            delegate: Row {
                id: formRow
                required property int index
                readonly property int length: root.lengths[index]
                readonly property bool unicode: index === 3
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    width: 24
                    text: ["4", "6", "8", "8U"][formRow.index]
                    color: Style.textColor.lessImportant
                    anchors.verticalCenter: parent.verticalCenter
                }
                Repeater {
                    model: [{ kind: "alpha", shown: true, editable: !root.remote, holder: ["NAM4", "NAME6", "NAME__8", "NAME_8U"], label: qsTr("Name") },
                            { kind: "inputAlpha", shown: root.showInput, editable: true, holder: ["INP4", "INPUT6", "INPUT__8", "INPUT_8U"], label: qsTr("Input name") },
                            { kind: "trunkedAlpha", shown: root.showTrunked, editable: true, holder: ["TRU4", "TRUNK6", "TRUNK__8", "TRUNK_8U"], label: qsTr("Trunked name") }]
                    delegate: TavroTextField {
                        id: field
                        required property var modelData
                        required property int index
                        readonly property int column: index
                        readonly property string property: modelData.kind + root.suffixes[formRow.index]
                        objectName: "alphaField" + property
                        // Said with its column and row: "Name 8U".
                        Accessible.name: modelData.label + " " + ["4", "6", "8", "8U"][formRow.index]
                        visible: modelData.shown
                        readOnly: !modelData.editable
                        width: 90
                        text: alphaVm[property]
                        placeholderText: modelData.holder[formRow.index]
                        maximumLength: formRow.length
                        color: Style.textColor.normal
                        background: Rectangle {
                            radius: 2
                            color: Style.fieldBackgroundColor
                            border.width: 1
                            border.color: Style.defaultControlColor
                        }
                        validator: RegularExpressionValidator {
                            regularExpression: formRow.unicode ? /.*/ : /[\x00-\x7F]*/
                        }
                        font: Fonts.defaultFont
                        onTextEdited: {
                            var call = { alpha: "changeAlpha", inputAlpha: "changeInputAlpha", trunkedAlpha: "changeTrunkAlpha" }
                            propertyEditorActions[call[modelData.kind]](text, formRow.length, formRow.unicode)
                        }
                        Keys.onReturnPressed: root.applyAndClose()
                        Keys.onEnterPressed: root.applyAndClose()
                        // Down walks the forms of a column round; Right and Left
                        // the shown columns of a row.
                        Keys.onDownPressed: {
                            const next = root.fieldAt(field.column, (formRow.index + 1) % rows.count)
                            if (next)
                                next.forceActiveFocus()
                        }
                        Keys.onRightPressed: root.moveAcross(field.column, formRow.index, 1)
                        Keys.onLeftPressed: root.moveAcross(field.column, formRow.index, -1)
                        ChangeIndicator {
                            visible: alphaVm[parent.property + "_changed"] === true
                            size: ChangeIndicator.Size.Small
                            x: parent.width - width / 2
                            y: -height / 2
                        }
                    }
                }
            }
        }
        Row {
            spacing: 8
            TavroButton {
                text: qsTr("Revert")
                visible: !root.remote
                onClicked: propertyEditorActions.revertAlphaChanges()
            }
            TavroButton {
                text: qsTr("Close")
                onClicked: root.applyAndClose()
            }
        }
    }
}
