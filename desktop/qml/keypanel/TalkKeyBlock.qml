import QtQuick
import App.Style 1.0

import "utility.js" as Utility

// One talk level of a key as a block. It reports what the user does with it
// (click, Space for the key inspector, Shift+arrows) to the key view that
// holds it; Enter asks the editor for the quick assignment and Delete clears
// the level.
KeyBlock {
    id: talkBlock
    property var model: null
    property var keyModel: null
    property var viewModel: null
    property int index: 0
    property int alphaLength: 0
    property int keyIndex: 0
    property bool isTalkActive: false
    property bool colorsShown: true
    property bool assignmentInfoShown: true
    property bool isLeaveListenActiveSupported: false
    property bool keyInspectorQSActive: false
    property Item assignmentParent: null
    property int effectiveKeyPanelType: 0
    property int effectiveWidgetId: 0
    property int parentRole: -1
    // Set where the holder shows its own quick search (the key inspector):
    // Enter asks the holder instead of the editor.
    property bool opensOwnQuickSearch: false

    readonly property var resource: model ? model.keyAssignmentResource : null
    readonly property bool special: resource ? resource.role === 6 : false

    signal talkKeyClicked()
    signal keyInspectorInvoked()
    signal advancedSearchPressed()
    signal rightSelectionPressed()
    signal leftSelectionPressed()
    signal upSelectionPressed()
    signal downSelectionPressed()
    signal openKeypanelEditor(int portIndex)
    signal focusKeySearch()
    signal openPortSelector()
    signal quickEditRequested()

    // Unassigned: no resource, or the special "null" and "@" functions.
    assigned: resource !== null && !(special && (resource.keyAssignmentIndex === 1 || resource.keyAssignmentIndex === 8))
    backgroundColor: colorsShown && resource && resource.backgroundColor ? resource.backgroundColor : Style.panelView.panelBackground
    textColor: colorsShown && resource && resource.textColor ? resource.textColor : Style.textColor.normal
    keyText: resource ? (Utility.getAlpha(resource, alphaLength) || "") : ""
    infoText: assignmentInfoShown && resource && !special ? Utility.getInfoText(resource) : ""
    remoteAssignment: resource && resource.matrixResource ? resource.matrixResource.matrixIndex !== 0 : false
    matrixNameText: remoteAssignment ? (Utility.getAlpha(resource.matrixResource, alphaLength) || "") : ""
    changed: model ? model.assignmentChanged === true : false
    selected: model ? model.isSelected === true : false
    keyAssignmentId: model && model.id !== undefined ? String(model.id) : ""

    onClicked: talkKeyClicked()

    Keys.onPressed: event => {
        const shift = (event.modifiers & Qt.ShiftModifier) !== 0
        if (event.key === Qt.Key_Space) {
            talkBlock.keyInspectorInvoked()
        } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && (event.modifiers & Qt.AltModifier)) {
            talkBlock.advancedSearchPressed()
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if (talkBlock.opensOwnQuickSearch)
                talkBlock.quickEditRequested()
            else if (talkBlock.model)
                portEditorActions.openQuickEdit(talkBlock.keyAssignmentId, true)
        } else if (event.key === Qt.Key_Delete && !(event.modifiers & Qt.ControlModifier)) {
            portEditorActions.clearKeyAssignment(talkBlock.effectiveWidgetId, talkBlock.keyIndex, talkBlock.index, true)
        } else if (shift && event.key === Qt.Key_Right) {
            talkBlock.rightSelectionPressed()
        } else if (shift && event.key === Qt.Key_Left) {
            talkBlock.leftSelectionPressed()
        } else if (shift && event.key === Qt.Key_Up) {
            talkBlock.upSelectionPressed()
        } else if (shift && event.key === Qt.Key_Down) {
            talkBlock.downSelectionPressed()
        } else {
            return
        }
        event.accepted = true
    }
}
