import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import "utility.js" as Utility
import "helpfilePaths.js" as HelpFiles
import "editorWindowKeys.js" as EditorWindowKeys

// The resource finder's dock content: the search field, the filter bar and
// every assignable resource of the connected intercom, narrowed by the
// matrix filter, the kind filters and the search text with its options.
Rectangle {
    id: root

    property var parentWindow: null
    property bool dockWidgetFocus: false
    property var kpeditorList: []
    readonly property bool focused: focusArea.activeFocus
    property alias focusScopeArea: focusArea
    property alias focusArea: focusArea
    readonly property alias searchField: searchField
    readonly property alias filterMenu: filterMenu
    readonly property alias resourceList: resourceList
    readonly property alias searchModel: searchModel

    signal openKeypanelEditor(int portIndex)

    function setSearchFocus() {
        if (!focusArea.activeFocus)
            focusArea.forceActiveFocus()
        searchField.textInput.forceActiveFocus()
    }

    color: Style.windowBackgroundColor
    onDockWidgetFocusChanged: if (dockWidgetFocus) focusArea.forceActiveFocus()

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RApplicationSettingsProxy {
        id: applicationSettings
        entityAlias: "applicationSettings"
    }
    RSearchOptionModelProxy {
        id: searchOptions
        entityAlias: "imSearchOptionModel"
    }
    RResourceFilterModelProxy {
        id: resourceFilter
        entityAlias: "imResourceFilterModel"
    }
    RMatrixFilterModelProxy {
        id: matrixFilter
        entityAlias: "imResourceMatrixModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    // Once connected the keyboard starts in the list of what was found,
    // when the connection's own dialogs have closed. A disconnect called
    // off (back from disconnecting) is no new connection: the keyboard
    // stays where the person left it.
    RVisualStateModelProxy {
        id: vsModel
        entityAlias: "vsModel"
        onIsIntercomConnectSuccessWindowVisibleChanged: root.focusListWhenConnected()
    }
    property int connectionStatus: appModel.intercomConnectionStatus
    Connections {
        target: appModel
        function onIntercomConnectionStatusChanged() {
            const calledOff = root.connectionStatus === 3
            root.connectionStatus = appModel.intercomConnectionStatus
            if (!calledOff)
                root.focusListWhenConnected()
        }
    }
    function focusListWhenConnected() {
        if (appModel.intercomConnectionStatus === 2 && !vsModel.isIntercomConnectSuccessWindowVisible)
            Qt.callLater(() => resourceList.enterRows()) // qmllint disable type
    }

    MatrixFilterProxyModel {
        id: matrixModel
        objectName: "finderMatrixModel"
        sourceModel: appState.intercomManagerItemViewModels
        isFilterActive: matrixFilter.isFilterActive
        matrixIndexList: matrixFilter.matrixIndexList
    }
    AssignableResourceFilterProxyModel {
        id: filterModel
        objectName: "finderFilterModel"
        sourceModel: matrixModel
        areFiltersActive: resourceFilter.areFiltersActive
        isP2P: resourceFilter.areFiltersActive && resourceFilter.isPointToPointFilterActive
        isPL: resourceFilter.areFiltersActive && resourceFilter.isPartyLineFilterActive
        isIFB: resourceFilter.areFiltersActive && resourceFilter.isIFBFilterActive
        isIFB_SL: resourceFilter.areFiltersActive && resourceFilter.isIFBSpecialListFilterActive
        isSL: resourceFilter.areFiltersActive && resourceFilter.isSpecialListFilterActive
        isRY: resourceFilter.areFiltersActive && resourceFilter.isRelayFilterActive
        isISO: resourceFilter.areFiltersActive && resourceFilter.isISOFilterActive
        isUR: resourceFilter.areFiltersActive && resourceFilter.isUserResourceFilterActive
        isSPCL: false
    }
    AssignableResourceSearchProxyModel {
        id: searchModel
        objectName: "finderSearchModel"
        sourceModel: filterModel
        searchQuery: searchField.text
        alphaFormat: appModel.applicationAlphaLength
        isCaseSensitive: searchOptions.isMatchCaseActive
        isMatchWholeWord: searchOptions.isWholeWordActive
        isInvertedMatch: searchOptions.isExcludeMatchesActive
        minSearchLength: 0
        isDescriptionSearchEnabled: true
        isDescriptionExSearchEnabled: activeIntercom.usesSecondaryDescriptions
        isInputAlphasEnabled: activeIntercom.isInputAlphaEnabled
        showAllAlphas: true
        matrixSortOrder: Qt.AscendingOrder
        roleSortOrder: Qt.AscendingOrder
        keyIndexSortOrder: Qt.AscendingOrder
        sortByChanged: false
        sortByAlpha: applicationSettings.isSortedByAlpha
    }
    Connections {
        target: appState.intercomManagerItemViewModels
        function onResort() {
            if (resourceList.isDragging)
                return
            resourceList.isResorting = true
            filterModel.refilter()
            searchModel.invalidateList()
            resourceList.isResorting = false
        }
    }

    FocusScope {
        id: focusArea
        objectName: "intercomManagerFocusScope"
        anchors.fill: parent
        onActiveFocusChanged: if (activeFocus) appActions.setCurrentWidgetFocus(0)

        TapHandler {
            onTapped: if (!focusArea.activeFocus) focusArea.forceActiveFocus()
        }
        Keys.onPressed: event => {
            const control = event.modifiers & Qt.ControlModifier
            if ((event.modifiers & Qt.AltModifier) && event.key === Qt.Key_M) {
                EditorWindowKeys.floatAndMaximise(root.parentWindow ? root.parentWindow.intercomManagerDock : null)
                event.accepted = true
            } else if (control && event.key === Qt.Key_F) {
                root.setSearchFocus()
                event.accepted = true
            } else if (event.key === Qt.Key_Down && searchField.textInput.activeFocus) {
                // Down from the search goes to its results, as in the other lists.
                resourceList.enterRows()
                event.accepted = true
            } else if (EditorWindowKeys.isHelpKey(event)) {
                HelpFiles.openIntercomManagerHelpFile()
                event.accepted = true
            } else {
                Utility.HandleCommonKeyPressEvent(event, root.parentWindow)
            }
        }

        Column {
            anchors.fill: parent

            SearchField {
                id: searchField
                objectName: "intercomManagerSearchField"
                width: parent.width
                isAdvancedSearch: false
                searchModel: searchOptions
            }
            FilterMenu {
                id: filterMenu
                objectName: "intercomManagerFilterMenu"
                width: parent.width
                isAdvancedSearch: 0
                resourceModel: resourceFilter
                matrixModel: matrixFilter
                isVisible: true
            }
            // An answer the link dropped unread, said where the rows it would
            // have brought are (the found intercoms' list: in its dialog).
            Rectangle {
                id: droppedAnswer
                width: parent.width
                height: droppedAnswerText.height
                visible: appModel.droppedAnswerText !== "" && appModel.droppedAnswerType !== 12
                color: Style.dialogs.toolbar
                Text {
                    id: droppedAnswerText
                    objectName: "droppedAnswerText"
                    width: parent.width
                    padding: 8
                    text: appModel.droppedAnswerText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Fonts.defaultFont
                    color: Style.textColor.error
                }
            }
            ResourceListView {
                id: resourceList
                objectName: "intercomManagerResourceList"
                width: parent.width
                height: parent.height - searchField.height - filterMenu.height
                        - (droppedAnswer.visible ? droppedAnswer.height : 0)
                model: searchModel
                isAdvancedSearch: false
                parentHasFocus: root.focused
                isSortedByAlpha: applicationSettings.isSortedByAlpha
                alphaLength: appModel.applicationAlphaLength
                // A list dropped unread is said above; "no resources" would contradict it.
                emptyText: appModel.intercomConnectionStatus !== 2
                           ? qsTr("No intercom connected. Connect to one to list its assignable resources.")
                           : droppedAnswer.visible ? ""
                           : searchField.text !== "" || filterMenu.filtersOn || filterMenu.matrixFilterOn
                             ? qsTr("No resource matches the search and filters.")
                             : qsTr("The intercom has no assignable resources.")
                onSortAlphaToggle: {
                    searchModel.sortByAlpha = !searchModel.sortByAlpha
                    resourceList.isSortedByAlpha = !resourceList.isSortedByAlpha
                }
                onSortChangedToggle: searchModel.sortByChanged = !searchModel.sortByChanged
                onOpenKeypanelEditor: portIndex => root.openKeypanelEditor(portIndex)
                Component.onCompleted: searchModel.sortList()
            }
        }
    }
}
