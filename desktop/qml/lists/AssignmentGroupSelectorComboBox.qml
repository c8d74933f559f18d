import QtQuick
import App.Entity 1.0
import App.Component 1.0
import "utility.js" as Utility

// The assignment group editor's selector: its button and a window over the
// application's assignment groups, searched and sorted on their own.
Item {
    id: root

    required property int currentItemIndex
    required property string currentItemText
    required property bool isChanged
    required property string buttonToolTipHeaderText
    required property string buttonToolTipContentText
    required property string searchPlaceHolderText
    property bool showEmptyState: true
    readonly property alias window: selectorWindow
    readonly property alias proxy: groups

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

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RApplicationSettingsProxy {
        id: settings
        entityAlias: "applicationSettings"
    }
    AssignmentGroupSearchProxyModel {
        id: groups
        sourceModel: appState.agrpResources
        searchQuery: selectorWindow.searchText
        alphaFormat: appModel.applicationAlphaLength
        isCaseSensitive: false
        isMatchWholeWord: false
        isInvertedMatch: false
        searchByPortNumber: true
        minSearchLength: 0
        isDescriptionSearchEnabled: true
        keyIndexSortOrder: Qt.AscendingOrder
        sortByAlpha: settings.isSortedByAlpha
        Component.onCompleted: sortList()
    }
    Connections {
        target: appState.agrpResources
        ignoreUnknownSignals: true
        function onResort() { groups.invalidateList() }
    }

    ResourceSelectorButton {
        id: button
        objectName: "selectorButton"
        resourceType: 13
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
    AssignmentGroupSelectorWindow {
        id: selectorWindow
        objectName: "selectorWindow"
        y: button.height
        activeKeyAssignmentIndex: root.showEmptyState ? 0 : root.currentItemIndex
        searchPlaceHolderText: root.searchPlaceHolderText
        model: groups
        parentItemWidth: root.width
        onAboutToShow: {
            selectorWindow.isSortedByAlpha = settings.isSortedByAlpha
            groups.sortByAlpha = settings.isSortedByAlpha
        }
        onSortAlphaToggle: {
            selectorWindow.isSortedByAlpha = !selectorWindow.isSortedByAlpha
            groups.sortByAlpha = selectorWindow.isSortedByAlpha
        }
        onCurrentSelectionChanged: index => root.currentItemChanged(index)
        onClosed: button.forceActiveFocus()
    }
}
