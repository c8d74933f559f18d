import QtQuick

// The advanced search for a resource key of a resource editor: only the
// kinds that key may take, remote matrices only where it allows them, and no
// filter bar. Closes after a choice.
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

    titleText: qsTr("SEARCH FOR ASSIGNMENT FOR RESOURCE")
    showFilterMenu: false
    matrixFilterActive: root.showRemote ? root.matrixFilter.isFilterActive : true
    matrixIndexList: root.showRemote ? root.matrixFilter.matrixIndexList : [0]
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
}
