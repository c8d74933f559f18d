import QtQuick
import App.Entity 1.0
import App.Component 1.0
import "utility.js" as Utility

// The resource editors' selector: its button and the selector window over
// the local resources of the editor's kind.
Item {
    id: root

    required property int resourceType
    required property int currentItemIndex
    required property string currentItemText
    required property bool isChanged
    required property string buttonToolTipHeaderText
    required property string buttonToolTipContentText
    required property string searchPlaceHolderText
    property bool showEmptyState: true
    readonly property alias window: selectorWindow
    readonly property alias searchModel: search
    // The kind filter's flag of each editor kind.
    readonly property var kindFlag: ({ 0: "isP2P", 1: "isPL", 2: "isIFB", 14: "isIFB_SL", 3: "isSL", 4: "isRY",
                                       5: "isISO", 9: "isUR", 6: "isSPCL" })

    signal currentItemChanged(int index)
    signal itemDropped(int index)

    function openResourceSelectorWindow() {
        if (selectorWindow.opened)
            selectorWindow.close()
        else
            selectorWindow.open()
    }

    implicitWidth: button.width
    implicitHeight: button.height

    RApplicationSettingsProxy {
        id: settings
        entityAlias: "applicationSettings"
    }
    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    // Local resources of the editor's kind, searched and sorted for the window.
    MatrixFilterProxyModel {
        id: localOnly
        sourceModel: appState.intercomManagerItemViewModels
        isFilterActive: true
        matrixIndexList: [0]
    }
    AssignableResourceFilterProxyModel {
        id: ofKind
        sourceModel: localOnly
        areFiltersActive: true
        isP2P: root.kindFlag[root.resourceType] === "isP2P"
        isPL: root.kindFlag[root.resourceType] === "isPL"
        isIFB: root.kindFlag[root.resourceType] === "isIFB"
        isIFB_SL: root.kindFlag[root.resourceType] === "isIFB_SL"
        isSL: root.kindFlag[root.resourceType] === "isSL"
        isRY: root.kindFlag[root.resourceType] === "isRY"
        isISO: root.kindFlag[root.resourceType] === "isISO"
        isUR: root.kindFlag[root.resourceType] === "isUR"
        isSPCL: root.kindFlag[root.resourceType] === "isSPCL"
    }
    AssignableResourceSearchProxyModel {
        id: search
        sourceModel: ofKind
        searchQuery: selectorWindow.searchText
        alphaFormat: appModel.applicationAlphaLength
        isCaseSensitive: false
        isMatchWholeWord: false
        isInvertedMatch: false
        searchByPortNumber: true
        minSearchLength: 0
        isDescriptionSearchEnabled: true
        isDescriptionExSearchEnabled: activeIntercom.usesSecondaryDescriptions
        isInputAlphasEnabled: activeIntercom.isInputAlphaEnabled
        showAllAlphas: true
        matrixSortOrder: Qt.AscendingOrder
        roleSortOrder: Qt.AscendingOrder
        keyIndexSortOrder: Qt.AscendingOrder
        sortByChanged: false
        sortByAlpha: settings.isSortedByAlpha
        Component.onCompleted: sortList()
    }
    Connections {
        target: appState.intercomManagerItemViewModels
        ignoreUnknownSignals: true
        function onResort() { search.invalidateList() }
    }

    ResourceSelectorButton {
        id: button
        objectName: "selectorButton"
        resourceType: root.resourceType
        resourceIndex: root.currentItemIndex
        resourceAlpha: root.currentItemText
        isChanged: root.isChanged
        showEmptyState: root.showEmptyState
        toolTipHeaderText: root.buttonToolTipHeaderText
        toolTipContentText: root.buttonToolTipContentText
        enabled: !selectorWindow.opened
        onClicked: root.openResourceSelectorWindow()
        onDropped: index => root.itemDropped(index)
    }
    ResourceSelectorWindow {
        id: selectorWindow
        objectName: "selectorWindow"
        y: button.height
        resourceType: root.resourceType
        activeKeyAssignmentIndex: root.showEmptyState ? 0 : root.currentItemIndex
        searchPlaceHolderText: root.searchPlaceHolderText
        model: search
        parentItemWidth: root.width
        onAboutToShow: {
            selectorWindow.isSortedByAlpha = settings.isSortedByAlpha
            search.sortByAlpha = settings.isSortedByAlpha
        }
        onSortAlphaToggle: {
            selectorWindow.isSortedByAlpha = !selectorWindow.isSortedByAlpha
            search.sortByAlpha = selectorWindow.isSortedByAlpha
        }
        onCurrentSelectionChanged: index => root.currentItemChanged(index)
        onClosed: button.forceActiveFocus()
    }
}
