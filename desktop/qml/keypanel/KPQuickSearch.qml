import QtQuick
import App.Entity 1.0
import App.Component 1.0
import "helpfilePaths.js" as HelpFiles

// The quick search of a keypanel editor's key: only what the key may hold,
// and its choice goes to the port editor.
QuickSearch {
    id: root

    required property var portViewModelId
    property int keyIndex: -1
    required property int keyLevel
    required property int parentRole
    required property bool isLeaveListenActiveSupported
    required property int effectiveKeyPanelType
    required property var parentItem
    // The keypanel editor whose Control and Shift state the popup reports.
    property var keypanelEditor: null
    readonly property alias listenFilter: listenModel

    function focusNeighbour(direction) {
        const target = root.parentItem ? root.parentItem.KeyNavigation[direction] : null
        if (target)
            target.forceActiveFocus()
    }

    listModel: searchModel
    ownerName: parentItem && parentItem.keyName !== undefined ? String(parentItem.keyName) : ""
    // As wide as the key it edits, not wider.
    searchFieldWidth: parentItem && parentItem.width > 0 ? parentItem.width : 90
    useInputAlpha: !isTalkKey

    onQuickEdit: modelId => {
        // The key is said by its new name as the keyboard comes back to it.
        if (root.parentItem && root.parentItem.awaitedText !== undefined)
            root.parentItem.awaitedText = root.reportedName
        portEditorActions.modifyKeyAssignment(modelId, root.portViewModelId, root.keyIndex, root.keyLevel,
                                              root.isTalkKey)
    }
    onClearAssignment: portEditorActions.clearKeyAssignment(root.portViewModelId, root.keyIndex, root.keyLevel,
                                                            root.isTalkKey)
    onRightPress: focusNeighbour("right")
    onLeftPress: focusNeighbour("left")
    onUpPress: focusNeighbour("up")
    onDownPress: focusNeighbour("down")
    onTabPress: focusNeighbour("tab")
    onBackTabPress: focusNeighbour("backtab")
    onHelpFile: HelpFiles.openKeypanelEditorHelpFile()
    onControlPress: pressed => {
        if (root.keypanelEditor)
            root.keypanelEditor.controlPressed = pressed
    }
    onShiftPress: pressed => {
        if (root.keypanelEditor)
            root.keypanelEditor.shiftPressed = pressed
    }
    onListenFilterActive: listenModel.active = false
    onAboutToShow: listenModel.active = !root.isTalkKey

    RApplicationStateProxy {
        id: itemState
        entityAlias: "appState"
    }
    RIntercomDeviceProxy {
        id: intercom
        entityAlias: "activeIntercom"
    }
    DeviceTypeKeyAssignmentFilterProxyModel {
        id: deviceTypeModel
        sourceModel: itemState.intercomManagerItemViewModels
        keypanelEffectiveDeviceType: root.effectiveKeyPanelType
        isTalkKey: root.isTalkKey
    }
    ListenKeyAssignmentFilterProxyModel {
        id: listenModel
        sourceModel: deviceTypeModel
        active: !root.isTalkKey
    }
    AssignableResourceFilterProxyModel {
        id: kindModel
        sourceModel: listenModel
        areFiltersActive: false
        isP2P: true
        isPL: true
        isIFB: true
        isIFB_SL: true
        isSL: true
        isRY: true
        isISO: true
        isUR: true
        isSPCL: true
    }
    KeyAssignmentFilterProxyModel {
        id: keyModel
        sourceModel: kindModel
        keyIndex: root.keyIndex
        keyLevel: root.keyLevel
        isTalkKey: root.isTalkKey
        parentRole: root.parentRole
        isLeaveListenActiveSupported: root.isLeaveListenActiveSupported
    }
    AssignableResourceSearchProxyModel {
        id: searchModel
        objectName: "quickSearchModel"
        sourceModel: keyModel
        searchQuery: root.searchBarText
        alphaFormat: root.finalAlphaLength
        isCaseSensitive: false
        isMatchWholeWord: false
        isInvertedMatch: false
        searchByPortNumber: false
        minSearchLength: 0
        isDescriptionSearchEnabled: false
        isDescriptionExSearchEnabled: false
        isInputAlphasEnabled: intercom.isInputAlphaEnabled
        showInputAlphas: !root.isTalkKey
        showAllAlphas: false
        sortByChanged: false
        sortByAlpha: false
        isTalkKey: root.isTalkKey
        onSourceModelChanged: sortList()
        Component.onCompleted: sortList()
    }
    // Answers that change many rows at once say so with resort: the rows
    // tested for the typed text are tested again. A row changed alone is
    // re-tested and re-placed by the proxies themselves.
    Connections {
        target: itemState.intercomManagerItemViewModels
        function onResort() { searchModel.invalidateList() }
    }
}
