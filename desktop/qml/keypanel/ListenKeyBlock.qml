import QtQuick
import App.Style 1.0
import AlphaUtilityAdapter 1.0

import "utility.js" as Utility

// The listen assignment of a key as a block. It shows its resource by the
// editor's show/hide flags (a local port by its input alpha while the
// intercom uses them) and reports what the user does with it to the key view
// that holds it; Enter asks for the quick assignment and Delete clears it.
KeyBlock {
    id: listenBlock
    property var model: null
    property var keyModel: null
    property var viewModel: null
    property int index: 0
    property int alphaLength: 0
    property int keyIndex: 0
    property bool isListenActive: false
    property bool isLeaveListenActiveSupported: false
    property int effectiveKeyPanelType: 0
    property int effectiveWidgetId: 0
    // The editor's show/hide flags (colours, assignment info).
    property var kpShowHideBar: null
    property bool inputAlphasEnabled: false
    property var inputAlphas: null
    property bool unicodeSupported: false

    readonly property var resource: model ? model.keyAssignmentResource : null
    readonly property bool special: resource ? resource.role === 6 : false
    readonly property bool colorsShown: !kpShowHideBar || kpShowHideBar.colorsShown !== false
    readonly property bool assignmentInfoShown: !kpShowHideBar || kpShowHideBar.assignmentInfoShown !== false
    // A local port shows its input alpha while the intercom uses them.
    readonly property bool inputAlphaShown: inputAlphasEnabled && resource !== null && resource.role === 0
                                            && (!resource.matrixResource || resource.matrixResource.matrixIndex === 0)

    signal listenKeyClicked()
    signal advancedSearchPressed()
    signal rightSelectionPressed()
    signal leftSelectionPressed()
    signal upSelectionPressed()
    signal downSelectionPressed()
    signal openKeypanelEditor(int portIndex)
    signal focusKeySearch()
    signal openPortSelector()

    // Unassigned: no resource, or the special "null" and empty listen functions.
    assigned: resource !== null && !(special && (resource.keyAssignmentIndex === 1 || resource.keyAssignmentIndex === 8))
    backgroundColor: colorsShown && assigned && resource.backgroundColor ? resource.backgroundColor : Style.panelView.panelBackground
    textColor: colorsShown && resource && resource.textColor ? resource.textColor : Style.textColor.normal
    keyText: !assigned ? "" : inputAlphaShown && inputAlpha.item ? (inputAlpha.item as QAlphaUtility).alpha : (Utility.getAlpha(resource, alphaLength) || "")
    infoText: assignmentInfoShown && assigned && !special ? Utility.getInfoText(resource) : ""
    remoteAssignment: resource && resource.matrixResource ? resource.matrixResource.matrixIndex !== 0 : false
    matrixNameText: remoteAssignment ? (Utility.getAlpha(resource.matrixResource, alphaLength) || "") : ""
    changed: model ? model.assignmentChanged === true : false
    selected: model ? model.isSelected === true : false
    keyAssignmentId: model && model.id !== undefined ? String(model.id) : ""

    onClicked: listenKeyClicked()

    Loader {
        id: inputAlpha
        active: listenBlock.inputAlphaShown
        sourceComponent: QAlphaUtility {
            keyAssignmentResource: listenBlock.resource
            matrixResourceIndex: 0
            alphaFormat: listenBlock.alphaLength
            inputAlphas: listenBlock.inputAlphas
            useInputAlpha: true
            unicodeSupported: listenBlock.unicodeSupported
        }
    }

    Keys.onPressed: event => {
        const shift = (event.modifiers & Qt.ShiftModifier) !== 0
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && (event.modifiers & Qt.AltModifier)) {
            listenBlock.advancedSearchPressed()
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if (listenBlock.model)
                portEditorActions.openQuickEdit(listenBlock.keyAssignmentId, true)
        } else if ((event.key === Qt.Key_Delete || Qt.platform.os === "osx" && event.key === Qt.Key_Backspace) && !ctrl) {
            portEditorActions.clearKeyAssignment(listenBlock.effectiveWidgetId, listenBlock.keyIndex, listenBlock.index, false)
        } else if (shift && event.key === Qt.Key_Right) {
            listenBlock.rightSelectionPressed()
        } else if (shift && event.key === Qt.Key_Left) {
            listenBlock.leftSelectionPressed()
        } else {
            return
        }
        event.accepted = true
    }
}
