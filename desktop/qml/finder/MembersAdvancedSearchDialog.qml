import QtQuick

// The advanced search that adds members to a resource list: the kinds the
// list may hold, narrowed by the filter bar while it is shown, remote
// matrices only where the list allows them. Stays open for more members and
// names each one added.
AdvancedSearchDialog {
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
    required property bool showRemote
    readonly property bool barFilters: root.showFilterMenu && root.resourceFilter.areFiltersActive

    titleText: qsTr("SEARCH FOR ASSIGNMENT FOR RESOURCE")
    isMemberSearch: true
    chooseText: qsTr("Add")
    dismissText: qsTr("Close")
    matrixFilterActive: root.showRemote ? root.matrixFilter.isFilterActive : true
    matrixIndexList: root.showRemote ? root.matrixFilter.matrixIndexList : [0]
    areFiltersActive: root.showFilterMenu ? root.resourceFilter.areFiltersActive : true
    isP2P: root.showP2P && (!root.showFilterMenu || root.barFilters && root.resourceFilter.isPointToPointFilterActive)
    isPL: root.showPL && (!root.showFilterMenu || root.barFilters && root.resourceFilter.isPartyLineFilterActive)
    isIFB: root.showIFB && (!root.showFilterMenu || root.barFilters && root.resourceFilter.isIFBFilterActive)
    isIFB_SL: root.showIFB_SL && (!root.showFilterMenu || root.barFilters && root.resourceFilter.isIFBSpecialListFilterActive)
    isSL: root.showSL && (!root.showFilterMenu || root.barFilters && root.resourceFilter.isSpecialListFilterActive)
    isRY: root.showRY && (!root.showFilterMenu || root.barFilters && root.resourceFilter.isRelayFilterActive)
    isISO: root.showISO && (!root.showFilterMenu || root.barFilters && root.resourceFilter.isISOFilterActive)
    isUR: root.showUR && (!root.showFilterMenu || root.barFilters && root.resourceFilter.isUserResourceFilterActive)
    isSPCL: root.showSPCL
}
