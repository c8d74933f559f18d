// The name editor's dock content: the header with the search, the resource
// type buttons and the pending names, the toolbar with the column toggles
// and the table edits, and the names table through its chain of proxies.
import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import "utility.js" as Utility

Rectangle {
    id: root

    property var parentWindow: null
    property bool dockWidgetFocus: false
    property string focusedWidget: ""
    property var focusedComponent: null

    readonly property bool tarnel: intercom.intercomType === 13
    readonly property bool inputNamesAvailable: intercom.isInputAlphaEnabled
    readonly property bool trunkedNamesAvailable: intercom.isTrunkingActive || (fileMode.isInFileMode && !tarnel)
    readonly property bool unicodeNamesAvailable: intercom.isUnicodeSupported
    readonly property bool extendedDescriptionsAvailable: intercom.usesSecondaryDescriptions
    readonly property int role: viewModel.activeRole

    // The width of each of the 21 columns; 0 hides a column.
    function columnWidth(column) {
        const vm = viewModel;
        switch (column) {
        case 0: return 18;
        case 1: return 0;
        case 2: return 37;
        case 3: return vm.are4CharNamesShown ? 60 : 0;
        case 4: return vm.are6CharNamesShown ? 80 : 0;
        case 5: return vm.are8CharNamesShown ? 104 : 0;
        case 6: return unicodeNamesAvailable && vm.areUnicodeNamesShown ? 136 : 0;
        case 7: case 8: case 9: case 10: {
            const forms = [vm.are4CharNamesShown, vm.are6CharNamesShown, vm.are8CharNamesShown,
                           unicodeNamesAvailable && vm.areUnicodeNamesShown];
            return inputNamesAvailable && vm.areInputNamesShown && role === 0 && forms[column - 7]
                    ? [60, 80, 104, 136][column - 7] : 0;
        }
        case 11: return vm.isDescription1Shown ? 266 : 0;
        case 12: return extendedDescriptionsAvailable && vm.isDescription2Shown && role !== 13 ? 266 : 0;
        case 13: return vm.areScrollEnablesShown ? 60 : 0;
        case 14: case 15: return vm.areScrollEnablesShown && !tarnel && role !== 13 ? 60 : 0;
        case 16: return vm.areScrollEnablesShown && !tarnel && (role === 0 || role === 2) ? 60 : 0;
        case 17: case 18: case 19: case 20: {
            const forms = [vm.are4CharNamesShown, vm.are6CharNamesShown, vm.are8CharNamesShown,
                           unicodeNamesAvailable && vm.areUnicodeNamesShown];
            return trunkedNamesAvailable && vm.areTrunkedNamesShown && role !== 13 && forms[column - 17]
                    ? [60, 80, 104, 136][column - 17] : 0;
        }
        }
        return 0;
    }

    color: Style.windowBackgroundColor
    Keys.onPressed: event => Utility.HandleCommonKeyPressEvent(event, root.parentWindow)

    RNameEditorViewModelProxy {
        id: viewModel
        entityAlias: "nameEditorViewModel"
    }
    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RIntercomDeviceProxy {
        id: intercom
        entityAlias: "activeIntercom"
    }
    RFileModeModelProxy {
        id: fileMode
        entityAlias: "fileModeModel"
    }

    NameDuplicateFilterProxyModel {
        id: duplicateModel
        sourceModel: appState.nameModels
        filterActive: false
    }
    NameResourceTypeFilterProxyModel {
        id: typeModel
        sourceModel: duplicateModel
        isFilterActive: true
        targetResourceType: root.role
        onTargetResourceTypeChanged: table.contentX = 0
    }
    NameSearchProxyModel {
        id: searchModel
        objectName: "nameSearchModel"
        sourceModel: typeModel
        minSearchLength: 2
        searchByPortNumber: true
        searchQuery: viewModel.searchText
        isCaseSensitive: viewModel.isMatchCaseActive
        isMatchWholeWord: viewModel.isWholeWordActive
        isInvertedMatch: viewModel.isExcludeMatchesActive
        isResourceTypeEnabled: viewModel.isResourceTypeShown
        is4CharNamesEnabled: viewModel.are4CharNamesShown
        is6CharNamesEnabled: viewModel.are6CharNamesShown
        is8CharNamesEnabled: viewModel.are8CharNamesShown
        isUnicodeNamesEnabled: root.columnWidth(6) > 0
        isInputAlphasEnabled: root.columnWidth(7) > 0 || root.columnWidth(10) > 0
        isTrunkedAlphasEnabled: root.columnWidth(17) > 0 || root.columnWidth(20) > 0
        isDescriptionSearchEnabled: viewModel.isDescription1Shown
        isDescriptionExSearchEnabled: root.columnWidth(12) > 0
    }

    FocusScope {
        anchors.fill: parent
        onActiveFocusChanged: {
            if (activeFocus) {
                appActions.setCurrentWidgetFocus(10);
                if (propertyEditorActions.clearKeyAssignmentResourceSelectedObject)
                    propertyEditorActions.clearKeyAssignmentResourceSelectedObject();
            }
        }

        Column {
            anchors.fill: parent

            // Header: search, resource types, pending names.
            Row {
                id: header
                objectName: "nameEditorHeader"
                height: 45
                spacing: 6
                leftPadding: 8

                TextField {
                    id: searchField
                    objectName: "nameSearchField"
                    width: 200
                    anchors.verticalCenter: parent.verticalCenter
                    placeholderText: qsTr("Search...")
                    text: viewModel.searchText
                    onTextChanged: nameEditorActions.updateSearchText(text)
                    onActiveFocusChanged: if (activeFocus) selectAll()
                }
                Repeater {
                    model: [{ text: "Aa", tip: qsTr("Match case"), on: viewModel.isMatchCaseActive,
                              act: () => nameEditorActions.isMatchCaseActive(!viewModel.isMatchCaseActive) },
                            { text: "W", tip: qsTr("Whole word"), on: viewModel.isWholeWordActive,
                              act: () => nameEditorActions.isWholeWordActive(!viewModel.isWholeWordActive) },
                            { text: "!", tip: qsTr("Exclude matches"), on: viewModel.isExcludeMatchesActive,
                              act: () => nameEditorActions.isExcludeMatchesActive(!viewModel.isExcludeMatchesActive) }]
                    delegate: Button {
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.text
                        checkable: true
                        checked: modelData.on
                        ToolTip.text: modelData.tip
                        ToolTip.visible: hovered
                        onClicked: modelData.act()
                    }
                }
                Repeater {
                    objectName: "typeButtons"
                    model: [{ text: "P-P", type: 0, count: appModel.ppNamePendingChangeCount, tip: qsTr("Show all Point-to-Point Names"), shown: true },
                            { text: "PL", type: 1, count: appModel.plNamePendingChangeCount, tip: qsTr("Show all PL Names"), shown: true },
                            { text: "IFB", type: 2, count: appModel.ifbNamePendingChangeCount, tip: qsTr("Show all IFB Names"), shown: true },
                            { text: "IFB SL", type: 14, count: appModel.ifbslNamePendingChangeCount, tip: qsTr("Show all IFB SL Names"), shown: !root.tarnel },
                            { text: "SL", type: 3, count: appModel.slNamePendingChangeCount, tip: qsTr("Show all SL Names"), shown: true },
                            { text: "RY", type: 4, count: appModel.ryNamePendingChangeCount, tip: qsTr("Show all RY Names"), shown: true },
                            { text: "ISO", type: 5, count: appModel.isoNamePendingChangeCount, tip: qsTr("Show all ISO Names"), shown: true },
                            { text: "UR", type: 9, count: appModel.urNamePendingChangeCount, tip: qsTr("Show all UR Names"), shown: true },
                            { text: "AGRP", type: 13, count: appModel.agrpNamePendingChangeCount, tip: qsTr("Show all AGRP Names"), shown: !root.tarnel }]
                    delegate: Button {
                        objectName: "typeButton_" + modelData.text
                        anchors.verticalCenter: parent.verticalCenter
                        visible: modelData.shown
                        text: modelData.count > 0 ? modelData.text + " \u2022" : modelData.text
                        checkable: true
                        checked: root.role === modelData.type
                        ToolTip.text: modelData.tip
                        ToolTip.visible: hovered
                        onClicked: nameEditorActions.viewResourceType(modelData.type, 10)
                    }
                }
                Text {
                    objectName: "pendingCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: appModel.resourcePendingChangesCount
                    textFormat: Text.PlainText
                    font: Fonts.defaultFont
                    color: Colors.white
                    ToolTip.text: qsTr("Number of pending changes in the Names Editor")
                }
                Button {
                    objectName: "clearButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("CLEAR")
                    enabled: appModel.resourcePendingChangesCount > 0
                    ToolTip.text: qsTr("Clear pending changes in the Names Editor")
                    onClicked: nameEditorActions.clearAllNameEditorChanges()
                }
                Button {
                    objectName: "sendButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("SEND")
                    enabled: appModel.resourcePendingChangesCount > 0
                    ToolTip.text: qsTr("Send all pending Names Editor changes to the intercom")
                    onClicked: nameEditorActions.applyNameEditorChanges()
                }
            }

            // Toolbar: column toggles.
            Row {
                id: toolbar
                objectName: "nameEditorToolBar"
                height: 54
                spacing: 4
                leftPadding: 8
                Repeater {
                    model: [{ text: "4", on: viewModel.are4CharNamesShown, act: v => nameEditorActions.show4CharNames(v), tip: qsTr("Show/Hide 4-letter Names"), shown: true },
                            { text: "6", on: viewModel.are6CharNamesShown, act: v => nameEditorActions.show6CharNames(v), tip: qsTr("Show/Hide 6-letter Names"), shown: true },
                            { text: "8", on: viewModel.are8CharNamesShown, act: v => nameEditorActions.show8CharNames(v), tip: qsTr("Show/Hide 8-letter Names"), shown: true },
                            { text: "Unicode", on: viewModel.areUnicodeNamesShown, act: v => nameEditorActions.showUnicodeNames(v), tip: qsTr("Show/Hide Unicode Names"), shown: root.unicodeNamesAvailable },
                            { text: "Input", on: viewModel.areInputNamesShown, act: v => nameEditorActions.showInputNames(v), tip: qsTr("Show/Hide Input Names"), shown: root.inputNamesAvailable && root.role === 0 },
                            { text: "Desc 1", on: viewModel.isDescription1Shown, act: v => nameEditorActions.showDescription1(v), tip: qsTr("Show/Hide Description 1 column"), shown: true },
                            { text: "Desc 2", on: viewModel.isDescription2Shown, act: v => nameEditorActions.showDescription2(v), tip: qsTr("Show/Hide Description 2 column"), shown: root.extendedDescriptionsAvailable && root.role !== 13 },
                            { text: "Scroll", on: viewModel.areScrollEnablesShown, act: v => nameEditorActions.showScrollEnables(v), tip: qsTr("Show/Hide Scroll options"), shown: true },
                            { text: "Trunked", on: viewModel.areTrunkedNamesShown, act: v => nameEditorActions.showTrunkedNames(v), tip: qsTr("Show/Hide Trunked Names"), shown: root.trunkedNamesAvailable && root.role !== 13 }]
                    delegate: Button {
                        objectName: "toggle_" + modelData.text
                        anchors.verticalCenter: parent.verticalCenter
                        visible: modelData.shown
                        text: modelData.text
                        checkable: true
                        checked: modelData.on
                        ToolTip.text: modelData.tip
                        ToolTip.visible: hovered
                        onClicked: modelData.act(!modelData.on)
                    }
                }
                Button {
                    objectName: "duplicatesButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Duplicates")
                    ToolTip.text: qsTr("Check & Edit all Duplicates")
                    ToolTip.visible: hovered
                    onClicked: {
                        nameEditorActions.globalDuplicateAlphaRequest();
                        if (appActions.showDuplicatesLoadingDialog)
                            appActions.showDuplicatesLoadingDialog(true);
                    }
                }
            }

            // The names table.
            TableView {
                id: table
                objectName: "nameTable"
                width: parent.width
                height: parent.height - header.height - toolbar.height
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: searchModel
                columnWidthProvider: column => root.columnWidth(column)
                Connections {
                    target: viewModel
                    function onActiveRoleChanged() { table.forceLayout(); }
                }
                delegate: Rectangle {
                    implicitHeight: 24
                    color: row % 2 ? Colors.tabsUnselected : Style.windowBackgroundColor
                    clip: true
                    Text {
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                        font: Fonts.defaultFont
                        color: Colors.white
                        text: roleType === "changeIndicator" || roleType === "boolValue" ? ""
                              : (tabledata === undefined ? "" : String(tabledata))
                    }
                    CheckBox {
                        visible: roleType === "boolValue"
                        anchors.centerIn: parent
                        checked: tabledata === true
                        enabled: false
                    }
                    TapHandler {
                        onTapped: table.editedRow = row
                        onDoubleTapped: root.openPopup(row, column)
                    }
                }
                property int editedRow: -1
            }
        }
    }

    // The row's names in the popup, the field of the cell's column focused.
    function openPopup(row, column) {
        if (row < 0 || row >= searchModel.rowCount())
            return;
        table.editedRow = row;
        nameEditorActions.fillNameChangeViewModel(searchModel.data(searchModel.index(row, 0), 260));
        const fields = { 3: "name_0", 4: "name_1", 5: "name_2", 6: "name_3", 7: "input_0", 8: "input_1",
                         9: "input_2", 10: "input_3", 17: "trunked_0", 18: "trunked_1", 19: "trunked_2",
                         20: "trunked_3" };
        const byLength = ["name_0", "name_1", "name_2", "name_3"];
        popup.initialField = fields[column] || byLength[appModel.applicationAlphaLength] || "name_0";
        popup.open();
    }
    function stepPopup(step) {
        const next = table.editedRow + step;
        if (next < 0 || next >= searchModel.rowCount())
            return;
        table.editedRow = next;
        table.positionViewAtRow(next, TableView.Contain);
        nameEditorActions.fillNameChangeViewModel(searchModel.data(searchModel.index(next, 0), 260));
    }

    EditNamePopup {
        id: popup
        parent: root
        editViewModel: viewModel.data ? viewModel.data.editNameVm : null
        readonly property var resource: editViewModel && editViewModel.nameModel && editViewModel.nameModel.intercomManagerItemViewModel
                                        ? editViewModel.nameModel.intercomManagerItemViewModel.keyAssignmentResource : null
        resourceIndex: resource ? resource.keyAssignmentIndex : 0
        resourceType: resource ? resource.role : 0
        typeText: ["PP", "PL", "IFB", "SL", "RY", "ISO", "SPCL", "", "", "UR", "", "", "", "AGRP", "IFB SL"][resourceType] || ""
        showInputNames: root.inputNamesAvailable && resourceType === 0
        showTrunkedNames: root.trunkedNamesAvailable && resourceType !== 13
        showUnicodeNames: root.unicodeNamesAvailable
        showSecondDescription: root.extendedDescriptionsAvailable && resourceType !== 13
        longDescriptions: intercom.uses32CharacterUnicodeDescriptions
        onPreviousRequested: root.stepPopup(-1)
        onNextRequested: root.stepPopup(1)
    }

    RVisualStateModelProxy {
        id: visualState
        entityAlias: "vsModel"
    }
    DialogHost {
        objectName: "duplicatesLoadingHost"
        active: visualState.isDuplicatesLoadingDialogVisible
        source: "DuplicatesLoadingDialog.qml"
    }
    DialogHost {
        objectName: "changeResultsHost"
        active: visualState.isResourceChangeResultDialogVisible
        source: "ResourceChangeResultsDialog.qml"
        onLoaded: item.results = viewModel.changeResultLists
    }
}
