import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0

// The frame of the advanced search dialogs: the advanced set's search text,
// options and filters over the resources one key may take, and the choice
// reported as advancedEdit(id). The dialogs set the kind and matrix inputs
// of the chain and the buttons' texts.
Popup {
    id: root

    property string titleText: ""
    property bool showFilterMenu: true
    property string keyAssignmentId: ""
    property int currentIndex: -1
    property int finalAlphaLength: appModel.applicationAlphaLength
    property var portViewModelId: ""
    property var keyIndex: -1
    property var keyLevel: -1
    property var isTalkKey: true
    property var parentKeyBlock: null
    property bool isMemberSearch: false
    property string chooseText: qsTr("Assign")
    property string dismissText: qsTr("Cancel")
    // How long a member's notice stays after the last choice.
    property int noticeDuration: 3000

    // The kind and matrix inputs of the chain.
    property bool matrixFilterActive: matrixFilterEntity.isFilterActive
    property var matrixIndexList: matrixFilterEntity.matrixIndexList
    property bool areFiltersActive: resourceFilterEntity.areFiltersActive
    property bool isP2P: false
    property bool isPL: false
    property bool isIFB: false
    property bool isIFB_SL: false
    property bool isSL: false
    property bool isRY: false
    property bool isISO: false
    property bool isUR: false
    property bool isSPCL: true
    property bool showNull: false

    // The advanced set's filter entities, which the dialogs combine.
    readonly property alias resourceFilter: resourceFilterEntity
    readonly property alias matrixFilter: matrixFilterEntity
    readonly property alias searchField: searchField
    readonly property alias resourceList: resourceList
    readonly property alias searchModel: searchModel
    readonly property alias filterModel: filterModel
    readonly property bool canChoose: assignButton.enabled
    readonly property bool chooseHighlighted: assignButton.highlighted
    readonly property string noticeText: notice.visible ? noticeLabel.text : ""
    readonly property string kindInputs: [areFiltersActive, isP2P, isPL, isIFB, isIFB_SL, isSL, isRY, isISO, isUR,
                                          isSPCL, showNull].join() // qmllint disable type

    signal advancedEdit(var modelId)

    function updateSearchFieldStyling(count) {
        if (count === 1 && searchField.text !== "") {
            searchField.state = "one"
            // The list reads its rows from its delegates: lay them out first.
            resourceList.listView.forceLayout()
            resourceList.makeCurrent(0)
        } else {
            searchField.state = count === 0 ? "none" : "multiple"
            resourceList.currentIndex = -1
        }
        updateAssignButton()
    }
    function updateAssignButton() {
        assignButton.enabled = resourceList.currentIndex >= 0
        assignButton.highlighted = assignButton.enabled && searchField.state === "one"
    }
    function noteChoice(modelId) {
        if (!root.isMemberSearch)
            return
        const resource = resourceList.resourceAt(resourceList.currentIndex)
        noticeLabel.text = (resource ? alphaOf(resource) : "") + " " + qsTr("added to list")
        noticeTimer.restart()
    }
    function alphaOf(resource) {
        switch (root.finalAlphaLength) {
        case 1: return resource.alpha_6
        case 2: return resource.alpha_8
        case 3: return resource.alpha_8U
        default: return resource.alpha_4
        }
    }
    function choose() {
        const chosen = resourceList.keyAssignmentId
        noteChoice(chosen)
        root.advancedEdit(chosen)
        if (!root.isMemberSearch)
            root.close()
    }

    modal: true
    dim: true
    width: 680
    height: 478
    padding: 0
    closePolicy: Popup.CloseOnEscape
    focus: true
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0

    // Each opening is a search of its own: a search typed before, and then
    // called off, is gone (the options and filters stay, one set for all).
    onAboutToShow: {
        searchField.clearText()
        resourceList.keyAssignmentId = root.keyAssignmentId
        resourceList.currentIndex = root.currentIndex
        noticeTimer.stop()
        assignButton.enabled = false
        assignButton.highlighted = false
        searchField.textInput.forceActiveFocus()
    }
    onClosed: if (root.parentKeyBlock) root.parentKeyBlock.forceActiveFocus()
    onKindInputsChanged: {
        resourceList.currentIndex = -1
        updateAssignButton()
    }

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
        entityAlias: "advSearchOptionModel"
    }
    RResourceFilterModelProxy {
        id: resourceFilterEntity
        entityAlias: "advResourceFilterModel"
    }
    RMatrixFilterModelProxy {
        id: matrixFilterEntity
        entityAlias: "advMatrixFilterModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    MatrixFilterProxyModel {
        id: matrixModel
        sourceModel: appState.intercomManagerItemViewModels
        isFilterActive: root.matrixFilterActive
        matrixIndexList: root.matrixIndexList
    }
    DeviceTypeKeyAssignmentFilterProxyModel {
        id: deviceTypeModel
        sourceModel: matrixModel
        keypanelEffectiveDeviceType: root.parentKeyBlock && root.parentKeyBlock.effectiveKeyPanelType
                                     ? root.parentKeyBlock.effectiveKeyPanelType : 0
        isTalkKey: root.isTalkKey
    }
    AssignableResourceFilterProxyModel {
        id: filterModel
        objectName: "advancedFilterModel"
        sourceModel: deviceTypeModel
        areFiltersActive: root.areFiltersActive
        isP2P: root.isP2P
        isPL: root.isPL
        isIFB: root.isIFB
        isIFB_SL: root.isIFB_SL
        isSL: root.isSL
        isRY: root.isRY
        isISO: root.isISO
        isUR: root.isUR
        isSPCL: root.isSPCL
        showNull: root.showNull
    }
    KeyAssignmentFilterProxyModel {
        id: keyModel
        sourceModel: filterModel
        keyIndex: root.keyIndex
        keyLevel: root.keyLevel
        isTalkKey: root.isTalkKey
    }
    AssignableResourceSearchProxyModel {
        id: searchModel
        objectName: "advancedSearchModel"
        sourceModel: keyModel
        searchQuery: searchField.text
        alphaFormat: root.finalAlphaLength
        isCaseSensitive: searchOptions.isMatchCaseActive
        isMatchWholeWord: searchOptions.isWholeWordActive
        isInvertedMatch: searchOptions.isExcludeMatchesActive
        minSearchLength: 0
        isDescriptionSearchEnabled: true
        isDescriptionExSearchEnabled: activeIntercom.usesSecondaryDescriptions
        isInputAlphasEnabled: activeIntercom.isInputAlphaEnabled
        showInputAlphas: !root.isTalkKey
        showAllAlphas: false
        matrixSortOrder: Qt.AscendingOrder
        roleSortOrder: Qt.AscendingOrder
        keyIndexSortOrder: Qt.AscendingOrder
        sortByChanged: false
        sortByAlpha: applicationSettings.isSortedByAlpha
        isTalkKey: root.isTalkKey
        onRowsInserted: root.updateSearchFieldStyling(rowCount())
        onRowsRemoved: root.updateSearchFieldStyling(rowCount())
        onModelReset: root.updateSearchFieldStyling(rowCount())
        onLayoutChanged: root.updateSearchFieldStyling(rowCount())
    }
    Connections {
        target: appState.intercomManagerItemViewModels
        function onResort() {
            searchModel.invalidateList()
        }
    }
    Timer {
        id: noticeTimer
        interval: root.noticeDuration
    }

    background: Rectangle {
        color: Colors.tabsUnselected
        border.color: Style.outlineColor
        radius: 8
    }

    contentItem: Item {
        id: face

        PopupTitle {
            content: face
            value: root.titleText
        }
        DialogTitleBar {
            id: titleBar
            objectName: "advancedSearchTitleBar"
            width: parent.width
            height: 32
            title: root.titleText
            onCloseClicked: root.close()

            // Dragging the title moves the dialog.
            MouseArea {
                anchors.fill: parent
                anchors.rightMargin: 32
                property point pressedAt
                onPressed: mouse => pressedAt = Qt.point(mouse.x, mouse.y)
                onPositionChanged: mouse => {
                    root.x += mouse.x - pressedAt.x
                    root.y += mouse.y - pressedAt.y
                }
            }
        }

        Column {
            id: content
            anchors.top: titleBar.bottom
            anchors.bottom: bottomBar.top
            width: parent.width

            SearchField {
                id: searchField
                objectName: "advancedSearchField"
                width: parent.width
                isAdvancedSearch: true
                searchModel: searchOptions
                toolTipText: qsTr("Enter search term")
                onTextEdited: {
                    console.debug("onTextEdited")
                    root.updateSearchFieldStyling(searchModel.rowCount())
                }
                onReturnEnterPressed: {
                    resourceList.listView.forceLayout()
                    resourceList.sendModifyKeyAssignment()
                    if (!root.isMemberSearch)
                        root.close()
                }
            }
            FilterMenu {
                id: filterMenu
                objectName: "advancedFilterMenu"
                width: parent.width
                isAdvancedSearch: 1
                resourceModel: resourceFilterEntity
                matrixModel: matrixFilterEntity
                isVisible: root.showFilterMenu
            }
            ResourceListView {
                id: resourceList
                objectName: "advancedResourceList"
                width: parent.width
                height: parent.height - searchField.height - filterMenu.height
                model: searchModel
                isAdvancedSearch: true
                isMemberSearch: root.isMemberSearch
                parentHasFocus: true
                parentObject: root
                portViewModelId: root.portViewModelId
                keyIndex: root.keyIndex
                keyLevel: root.keyLevel
                isTalkKey: root.isTalkKey
                isSortedByAlpha: searchModel.sortByAlpha
                alphaLength: root.finalAlphaLength
                onCurrentIndexChanged: {
                    root.currentIndex = currentIndex
                    root.updateAssignButton()
                }
                onEdit: modelId => {
                    root.noteChoice(modelId)
                    root.advancedEdit(modelId)
                }
                onSortAlphaToggle: searchModel.sortByAlpha = !searchModel.sortByAlpha
                onSortChangedToggle: searchModel.sortByChanged = !searchModel.sortByChanged
                Component.onCompleted: searchModel.sortList()
            }
        }

        // The footer band every dialog has: the buttons at its right as Qt's
        // button box sets them, the notice of the last choice at its left.
        Rectangle {
            id: bottomBar
            objectName: "advancedSearchFooterBand"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 40
            color: Style.dialogs.toolbar
            radius: 8
            // Square upper corners: only the bottom ones are round.
            Rectangle {
                width: parent.width
                height: 8
                color: parent.color
            }

            DialogFooter {
                id: buttons
                ToolbarButton {
                    id: assignButton
                    objectName: "advancedChooseButton"
                    dialogRole: DialogFooter.Accept
                    // What Return in the search field chooses: its one match.
                    property bool highlighted: false
                    // Return presses a focused button, as Space does.
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    contentText: root.chooseText
                    important: true
                    brighterTextColor: highlighted
                    enabled: false
                    onClicked: root.choose()
                }
                ToolbarButton {
                    id: dismissButton
                    objectName: "advancedDismissButton"
                    dialogRole: DialogFooter.Reject
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    contentText: root.dismissText
                    onClicked: root.close()
                }
            }
            Row {
                id: notice
                objectName: "memberNotice"
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                visible: root.isMemberSearch && noticeTimer.running && resourceList.currentIndex >= 0
                Text {
                    textFormat: Text.PlainText
                    text: "\u2713"
                    color: Style.enabledColor
                    font: Fonts.defaultBold
                }
                Text {
                    id: noticeLabel
                    textFormat: Text.PlainText
                    color: Style.textColor.normal
                    font: Fonts.defaultFont
                }
            }
        }

        // 4-pixel edges resize the dialog vertically, never below 100 pixels.
        Repeater {
            model: 2
            MouseArea {
                required property int index
                readonly property bool isTopEdge: index === 0
                y: isTopEdge ? 0 : parent.height - 4
                width: parent.width
                height: 4
                cursorShape: Qt.SizeVerCursor
                property real pressedY
                onPressed: mouse => pressedY = mouse.y
                onPositionChanged: mouse => {
                    const change = mouse.y - pressedY
                    const height = Math.max(100, root.height + (isTopEdge ? -change : change))
                    if (isTopEdge)
                        root.y += root.height - height
                    root.height = height
                }
            }
        }
    }

    // Named for a screen reader, which reads the popup as a dialog.
    PopupTitle {
        content: root.contentItem
        value: root.titleText
    }
}
