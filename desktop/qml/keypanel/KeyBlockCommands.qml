import QtQuick
import App.Entity 1.0
import ClipboardAdapter 1.0

// What a key block's menu and keys do beyond selecting: copy, paste, go to
// the resource's editor or open it in a new one, and the advanced search of
// one key level. Every change leaves through the action objects.
Item {
    id: commands
    property int widgetId: 0
    property int finalAlphaLength: 0
    // The clipboard the editor shares; an own one otherwise.
    property var clipboard: ownClipboard
    // Where the advanced search dialog is placed.
    property Item dialogParent: null
    // One advanced search at a time.
    property var advancedSearchDialog: null

    signal createNewKeypanel(int portNumber)
    // A block taken alone for its menu or a key: the view's selection anchor.
    signal selectedAlone(int keyIndex)

    visible: false

    QClipboard {
        id: ownClipboard
    }
    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }

    function canGoTo(resource) {
        return resource !== null && resource !== undefined && [0, 1, 2, 3, 14].indexOf(resource.role) >= 0
               && (!resource.matrixResource || resource.matrixResource.matrixIndex === 0)
    }
    function canOpenInNewEditor(resource) {
        return canGoTo(resource) && resource.role === 0 && !(typeof window !== "undefined" && window && window.kpsHidden === true)
    }
    function focusEditor(name) {
        if (typeof window !== "undefined" && window && typeof window[name] === "function")
            window[name]()
    }
    function goTo(resource, inNewEditor) {
        if (!canGoTo(resource))
            return
        const index = resource.keyAssignmentIndex
        switch (resource.role) {
        case 1:
            partyLineEditorActions.viewPartyLine(index, 2)
            focusEditor("setPLFocus")
            break
        case 2:
            ifbEditorActions.viewIFB(index, 3)
            focusEditor("setIFBFocus")
            break
        case 14:
            ifbSpecialListEditorActions.viewIFBSpecialList(index, 4)
            focusEditor("setIFBSLFocus")
            break
        case 3:
            specialListEditorActions.viewSpecialList(index, 5)
            focusEditor("setSLFocus")
            break
        default:
            if (inNewEditor)
                createNewKeypanel(index)
            else
                portEditorActions.portRequest(index, widgetId)
        }
    }
    function hasPaste() {
        return clipboard.hasKeyAssignmentResource()
    }
    function copySelection() {
        clipboard.clear()
        const selections = appState.portEditorKeyAssignmentSelectionModels
        const count = selections ? selections.count : 0
        if (count > 1)
            clipboard.setKeyAssignmentResources(selections, appState.keyPanelKeyCopySelections, widgetId)
        else if (count === 1)
            clipboard.setKeyAssignmentResource(selections)
    }
    function paste(keyIndex) {
        resourceSelectionActions.pasteCopiedResource(keyIndex, clipboard.getKeyPanelKeys(), clipboard.getKeyAssignmentResources(), widgetId)
        keyBlockSelectionActions.clearSelectedKeyBlocks(widgetId)
    }
    // A block's menu and its copy and paste keys act on the selection the
    // block lies in, else on the block alone.
    function selectForMenu(selected, assignmentId, keyIndex) {
        if (selected)
            return
        keyBlockSelectionActions.clearSelectedKeyBlocks(widgetId)
        // The id is a QUuid: "" passes the null one.
        keyBlockSelectionActions.addSelectedKeyBlock(widgetId, assignmentId || "", keyIndex)
        selectedAlone(keyIndex)
    }
    // Ctrl+C and Ctrl+V on a focused block are the block's, ahead of the
    // editor's shortcuts.
    function ownsShortcut(event) {
        return (event.modifiers & Qt.ControlModifier) !== 0 && (event.key === Qt.Key_C || event.key === Qt.Key_V)
    }
    // Copy and paste by key take the focused block as its menu does, once
    // the selection's list has taken the block in. Whether the key was one.
    function copyOrPasteByKey(event, selected, assignmentId, keyIndex) {
        if (!ownsShortcut(event))
            return false
        selectForMenu(selected, assignmentId, keyIndex)
        const copying = event.key === Qt.Key_C
        Qt.callLater(() => copying ? copySelection() : paste(keyIndex))
        return true
    }

    Component {
        id: advancedSearchComponent
        KPAdvancedSearchDialog {
            objectName: "keyAdvancedSearch"
            onClosed: destroy()
        }
    }
    // The dialog's choice goes to the key level it was opened for.
    function openAdvancedSearch(block, keyIndex, level, isTalk) {
        if (advancedSearchDialog)
            advancedSearchDialog.close()
        const host = dialogParent ? dialogParent : commands.Window.contentItem ? commands.Window.contentItem : commands
        const dialog = advancedSearchComponent.createObject(host, {
            portViewModelId: widgetId, keyIndex: keyIndex, keyLevel: level, isTalkKey: isTalk,
            keyAssignmentId: block ? block.keyAssignmentId : "", parentKeyBlock: block,
            finalAlphaLength: finalAlphaLength })
        dialog.advancedEdit.connect(modelId => { // qmllint disable type
            if (modelId)
                portEditorActions.modifyKeyAssignment(modelId, commands.widgetId, keyIndex, level, isTalk)
        })
        advancedSearchDialog = dialog
        dialog.open()
        return dialog
    }
}
