import QtQuick
import App.Entity 1.0
import App.Component 1.0

// The quick search of a resource editor's key: local resources of the kinds
// the key may hold; the opener assigns the choice.
QuickSearch {
    id: root

    required property bool showP2P
    required property bool showPL
    required property bool showIFB
    required property bool showIFB_SL
    required property bool showSL
    required property bool showRY
    required property bool showISO
    required property bool showUR
    required property bool showSPCL
    required property bool showNull

    listModel: searchModel

    RApplicationStateProxy {
        id: itemState
        entityAlias: "appState"
    }
    RIntercomDeviceProxy {
        id: intercom
        entityAlias: "activeIntercom"
    }
    MatrixFilterProxyModel {
        id: localModel
        sourceModel: itemState.intercomManagerItemViewModels
        isFilterActive: true
        matrixIndexList: [0]
    }
    AssignableResourceFilterProxyModel {
        id: kindModel
        sourceModel: localModel
        areFiltersActive: true
        isP2P: root.showP2P
        isPL: root.showPL
        isIFB: root.showIFB
        isIFB_SL: root.showIFB_SL
        isSL: root.showSL
        isRY: root.showRY
        isISO: root.showISO
        isUR: root.showUR
        isSPCL: root.showSPCL
        showNull: root.showNull
    }
    AssignableResourceSearchProxyModel {
        id: searchModel
        objectName: "quickSearchModel"
        sourceModel: kindModel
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
