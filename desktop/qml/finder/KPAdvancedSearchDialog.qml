import QtQuick

// The advanced search for one talk or listen key of a keypanel editor: the
// kinds come from the advanced filter bar, special functions are offered as
// the key allows them. Closes after a choice.
AdvancedSearchDialog {
    id: root

    titleText: root.isTalkKey
               ? qsTr("SEARCH FOR ASSIGNMENT FOR TALK LEVEL ") + (root.keyLevel + 1) + qsTr(" KEY ") + (root.keyIndex + 1)
               : qsTr("SEARCH FOR ASSIGNMENT FOR LISTEN KEY ") + (root.keyIndex + 1)
    isP2P: root.areFiltersActive && root.resourceFilter.isPointToPointFilterActive
    isPL: root.areFiltersActive && root.resourceFilter.isPartyLineFilterActive
    isIFB: root.areFiltersActive && root.resourceFilter.isIFBFilterActive
    isIFB_SL: root.areFiltersActive && root.resourceFilter.isIFBSpecialListFilterActive
    isSL: root.areFiltersActive && root.resourceFilter.isSpecialListFilterActive
    isRY: root.areFiltersActive && root.resourceFilter.isRelayFilterActive
    isISO: root.areFiltersActive && root.resourceFilter.isISOFilterActive
    isUR: root.areFiltersActive && root.resourceFilter.isUserResourceFilterActive
    isSPCL: true
}
