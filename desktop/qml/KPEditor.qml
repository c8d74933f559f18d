import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import ClipboardAdapter 1.0

import "utility.js" as Utility

// The content of one keypanel editor window: the status bar with the port,
// its neighbours and SEND, and below it the key list of the active setup
// page, or what stands in for it (an unsupported device, a trunk or
// Tramsel-5032 port, no port yet). The editor's state is its view model in
// appState, found by the editor number.
FocusScope {
    id: root

    required property int editorNumber
    property var editorViewModel: null
    readonly property var viewModel: editorViewModel ? editorViewModel.activePort : null
    readonly property int portIndex: viewModel ? viewModel.portIndex : 0
    readonly property int pageCount: viewModel ? viewModel.pageCount : 0
    readonly property int pendingCount: viewModel ? viewModel.pendingChangesCount : 0
    readonly property int keypanelType: editorViewModel ? editorViewModel.keypanelType : 0
    readonly property int displayMode: editorViewModel ? editorViewModel.displayMode : 0
    readonly property int deviceFormFactor: editorViewModel && editorViewModel.panelModeViewModel ? editorViewModel.panelModeViewModel.formFactor : 0
    readonly property bool unsupportedDevice: keypanelType >= 256 && keypanelType <= 259
    readonly property bool specialPort: keypanelType === 3 || (keypanelType >= 242 && keypanelType <= 249)
    readonly property int alphaLength: {
        const keyPanel = editorViewModel ? editorViewModel.activeKeyPanel : null
        const size = keyPanel ? keyPanel.deviceAlphaSize : 0
        if (size >= 1 && size <= 3)
            return size - 1
        if (size === 4 && activeIntercom.isUnicodeSupported)
            return 3
        return appModel.applicationAlphaLength
    }
    readonly property string title: {
        const detail = viewModel ? viewModel.portDetail : null
        const page = editorViewModel ? editorViewModel.activeSetupPageIndex : -1
        return (portIndex > 0 ? (detail ? Utility.getAlpha(detail, appModel.applicationAlphaLength) : "") + " : Page " + (page + 1) : qsTr("Keypanel Editor")) + ";" + editorNumber
    }

    readonly property bool deviceViewSupported: viewModel ? viewModel.isDeviceViewSupported === true : false
    readonly property bool deviceViewActive: displayMode === 2
    // The main window's drag board, shared by every view that drags.
    readonly property var sharedDragBoard: typeof dragBoard !== "undefined" ? dragBoard : null
    property bool portSelectorOpen: false
    readonly property bool toolsShown: (displayMode === 0 || displayMode === 2) && pageCount > 0 && !unsupportedDevice && !specialPort
    readonly property alias kpShowHideBar: showHideBar
    signal selectAll()
    onSelectAll: keyList.selectAll()

    // The focused editor is the keypanel editor of the moment, and the
    // property editor shows its port.
    property bool isFocused: activeFocus
    function announceFocus() {
        if (!isFocused)
            return
        if (vsModel.activeFocusKeypanelEditor !== editorNumber)
            appActions.setKeypanelActiveFocus(editorNumber)
        if (viewModel && viewModel.portDetail)
            propertyEditorActions.setKeyAssignmentResourceSelectedObject(viewModel.portDetail.id)
    }
    onIsFocusedChanged: announceFocus()
    onViewModelChanged: announceFocus()
    onActiveFocusChanged: if (activeFocus) appActions.setCurrentWidgetFocus(editorNumber)

    function toggleDeviceView() {
        if (!deviceViewSupported)
            return
        if (displayMode === 2)
            portEditorActions.openKeypanelEditorView(editorNumber)
        else
            portEditorActions.openDeviceView(editorNumber)
    }
    function toggleSetupPageManager() {
        if (!editorViewModel || !editorViewModel.hasSetupPages)
            return
        if (displayMode === 1)
            portEditorActions.openKeypanelEditorView(editorNumber)
        else
            portEditorActions.openSetupPageView(editorNumber)
    }
    onDeviceViewSupportedChanged: {
        if (displayMode === 1)
            return
        if (displayMode === 2 && !deviceViewSupported)
            portEditorActions.openKeypanelEditorView(editorNumber)
        else if (deviceViewSupported && viewModel.defaultViewMode === 0)
            portEditorActions.openKeypanelEditorView(editorNumber)
        else if (deviceViewSupported)
            portEditorActions.openDeviceView(editorNumber)
    }
    onPortIndexChanged: {
        if (portIndex <= 0)
            return
        if (viewModel.defaultViewMode === 1 && deviceViewSupported)
            portEditorActions.openDeviceView(editorNumber)
        else
            portEditorActions.openKeypanelEditorView(editorNumber)
    }
    onDeviceViewActiveChanged: portEditorActions.displayModeChanged(editorNumber)

    // The key search's choice: the key list shows its page with the key's
    // block selected and its quick edit open; the device view opens the
    // inspector on it where the device shows the key.
    function chooseSearchResult(entry) {
        if (!entry || !entry.keyAssignment || !entry.keyPanelKey || !entry.setupPage)
            return
        const page = entry.setupPage.setupPageIndex
        const keyIndex = entry.keyPanelKey.keyIndex
        const panel = entry.keyPanel
        const panelType = panel && panel.effectiveKeyPanel ? panel.effectiveKeyPanel.panelType : 0
        const family209 = panelType >= 209 && panelType <= 216
        const beltPack = (panelType >= 225 && panelType <= 228) || (panelType >= 277 && panelType <= 284)
        const hiddenOnDevice = family209 && !((keyIndex >= 0 && keyIndex <= 7) || (keyIndex >= 16 && keyIndex <= 23)) || beltPack && keyIndex > 3
        let mode = displayMode
        if (mode === 2 && (!panel || panel.keyPanelIndex === -1 || panelType === 0 || panelType === 1 || hiddenOnDevice)) {
            portEditorActions.openKeypanelEditorView(editorNumber)
            mode = 0
        }
        if (mode === 2) {
            const formFactor = editorViewModel.panelModeViewModel ? editorViewModel.panelModeViewModel.formFactor : 0
            if (formFactor === 6)
                portEditorActions.changeScreen(editorNumber, Math.floor((page * 16 + keyIndex) / 9))
            if (panelType >= 197 && panelType <= 200)
                portEditorActions.setActiveKeypanel(portIndex, entry.setupPage.assignedKeypanelIndex, editorNumber)
            keyBlockSelectionActions.clearSelectedKeyBlocks(editorNumber)
            portEditorActions.openKeyInspector(editorNumber, true, entry.keyPanelKey.id, entry.keyAssignment.id)
        } else {
            portEditorActions.setActiveSetupPage(portIndex, page, editorNumber)
            keyBlockSelectionActions.clearSelectedKeyBlocks(editorNumber)
            keyBlockSelectionActions.addSelectedKeyBlock(editorNumber, entry.keyAssignment.id, keyIndex)
        }
        portEditorActions.openQuickEdit(entry.keyAssignment.id, true)
        keySearch.text = ""
        keySearchPopup.close()
    }

    function copySelection() {
        keyList.copySelection()
    }
    function pasteSelection() {
        keyList.paste(-1)
    }
    // Control and Shift held while the editor, or a key's quick search, has the keys.
    property bool controlPressed: false
    property bool shiftPressed: false
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Control)
            controlPressed = true
        else if (event.key === Qt.Key_Shift)
            shiftPressed = true
    }
    Keys.onReleased: event => {
        if (event.key === Qt.Key_Control)
            controlPressed = false
        else if (event.key === Qt.Key_Shift)
            shiftPressed = false
    }

    QClipboard {
        id: kpClipboard
    }
    // A lost intercom leaves nothing on the clipboard to paste into another.
    Connections {
        target: appModel
        function onIntercomConnectionStatusChanged() {
            if (appModel.intercomConnectionStatus === 0)
                kpClipboard.clear()
        }
    }
    Shortcut {
        sequence: "Ctrl+A"
        enabled: root.activeFocus
        onActivated: root.selectAll()
    }
    Shortcut {
        sequence: "Ctrl+L"
        enabled: root.activeFocus
        onActivated: root.portSelectorOpen = !root.portSelectorOpen
    }
    Shortcut {
        sequence: "Ctrl+F"
        enabled: root.activeFocus
        onActivated: keySearch.forceActiveFocus()
    }
    Shortcut {
        sequence: "Ctrl+P"
        enabled: root.activeFocus
        onActivated: root.toggleSetupPageManager()
    }
    Shortcut {
        sequence: "Ctrl+Shift+I"
        enabled: root.activeFocus && root.pendingCount > 0
        onActivated: portEditorActions.applyPortChanges(root.editorNumber)
    }
    Shortcut {
        sequence: "Ctrl+C"
        enabled: root.activeFocus
        onActivated: root.copySelection()
    }
    Shortcut {
        sequences: ["Ctrl+Del", "Ctrl+Backspace"]
        enabled: root.activeFocus
        onActivated: appActions.showClearKeypanelEditorWindow(true)
    }

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RVisualStateModelProxy {
        id: vsModel
        entityAlias: "vsModel"
    }
    RApplicationSettingsProxy {
        id: applicationSettings
        entityAlias: "applicationSettings"
    }
    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RFileModeModelProxy {
        id: fileModeModel
        entityAlias: "fileModeModel"
    }

    // The editor's own view model among all editors'.
    Repeater {
        model: appState.portEditorViewModels
        delegate: Item {
            required property var modelData
            readonly property bool mine: modelData && modelData.widgetId === root.editorNumber
            onMineChanged: if (mine) root.editorViewModel = modelData
            Component.onCompleted: if (mine) root.editorViewModel = modelData
        }
    }

    Rectangle {
        id: statusBar
        width: parent.width
        height: 45
        color: Colors.bgHeader
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 8
            spacing: 8
            DeviceViewModeButton {
                objectName: "deviceViewButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.portIndex > 0
                available: root.deviceViewSupported
                active: root.deviceViewActive
                onClicked: root.toggleDeviceView()
            }
            Text {
                objectName: "portText"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Port") + " " + (root.portIndex > 0 ? root.portIndex : "-")
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: root.specialPort ? Colors.warning_dark : Colors.grey_text_2
            }
            PortSelectorButton {
                objectName: "portSelectorButton"
                anchors.verticalCenter: parent.verticalCenter
                readonly property var detail: root.viewModel ? root.viewModel.portDetail : null
                portIndex: root.portIndex
                alphaText: detail ? (Utility.getAlpha(detail, appModel.applicationAlphaLength) || "") : ""
                special: root.specialPort
                pending: root.pendingCount > 0
                dragBoard: root.sharedDragBoard
                enabled: !root.portSelectorOpen
                onClicked: root.portSelectorOpen = !root.portSelectorOpen
                onPortDropped: port => {
                    portEditorActions.portRequest(port, root.editorNumber)
                    root.forceActiveFocus()
                }
            }
            Button {
                objectName: "previousPort"
                visible: root.portIndex > 0
                text: "<"
                ToolTip.text: qsTr("Switch to previous/next Port.")
                onClicked: if (root.portIndex > 1) portEditorActions.portRequest(root.portIndex - 1, root.editorNumber)
            }
            Button {
                objectName: "nextPort"
                visible: root.portIndex > 0
                text: ">"
                ToolTip.text: qsTr("Switch to previous/next Port.")
                onClicked: if (root.portIndex < activeIntercom.portCount) portEditorActions.portRequest(root.portIndex + 1, root.editorNumber)
            }
            // The port's descriptions, each "-" when empty.
            Repeater {
                model: root.portIndex > 0 ? (appModel.showSecondaryDescriptions ? 2 : 1) : 0
                delegate: Row {
                    required property int index
                    readonly property var detail: root.viewModel ? root.viewModel.portDetail : null
                    readonly property string shown: detail ? (index === 0 ? detail.description : detail.descriptionEx) || "" : ""
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    ToolTip.text: qsTr("Port Descriptions")
                    Text {
                        text: String(index + 1)
                        font: Fonts.controlUppercase
                        color: Colors.grey_text_3
                    }
                    Text {
                        objectName: "portDescription" + index
                        text: parent.shown !== "" ? parent.shown : "-"
                        textFormat: Text.PlainText
                        font: Fonts.defaultFont
                        color: Colors.grey_text_2
                    }
                    ChangeIndicator {
                        size: ChangeIndicator.Size.Small
                        visible: parent.detail ? (index === 0 ? parent.detail.description_changed : parent.detail.descriptionEx_changed) === true : false
                    }
                }
            }
            OverviewButton {
                objectName: "overviewButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.portIndex > 0 && (root.displayMode === 0 || root.displayMode === 1)
                enabled: root.editorViewModel ? root.editorViewModel.hasSetupPages === true : false
                selected: root.displayMode === 1
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Show/Hide the setup page manager view") + " CTRL + P"
                onClicked: root.toggleSetupPageManager()
            }
            Text {
                objectName: "setupPageRestrict"
                anchors.verticalCenter: parent.verticalCenter
                readonly property bool restricted: root.viewModel ? root.viewModel.setupPageRestrictEnabled === true : false
                visible: root.portIndex > 0 && (root.displayMode === 0 || root.displayMode === 1) && root.viewModel && root.viewModel.setupPageRestrictEnabled_visible === true
                text: restricted ? "\u{1F512}" : "\u{1F513}"
                color: Colors.grey_text_2
                ToolTip.text: restricted ? qsTr("Keypanel user may not change selected setup page(s)") : qsTr("Keypanel user may change selected setup page(s)")
            }
            SetupPageSelectorButton {
                id: pageSelector
                objectName: "pageSelectorButton"
                visible: root.portIndex > 0 && root.pageCount > 0 && root.displayMode !== 2
                viewModel: root.editorViewModel
                onClicked: pageSelectorWindow.open()
            }
            KeypanelPanelListControl {
                objectName: "keypanelList"
                visible: root.portIndex > 0 && root.displayMode === 2
                maxWidth: Math.max(0, root.width - 420)
                keyPanelList: root.viewModel ? root.viewModel.hardwareKeyPanels : null
                selectedIndex: root.editorViewModel ? root.editorViewModel.activeKeyPanelIndex : -1
                portChangeCount: root.pendingCount
                portIndex: root.portIndex
                displayMode: root.displayMode
                onKeypanelItemClicked: itemIndex => portEditorActions.setActiveKeypanel(root.portIndex, itemIndex, root.editorNumber)
            }
        }
        SetupPageSelectorWindow {
            id: pageSelectorWindow
            objectName: "pageSelectorWindow"
            x: pageSelector.x + 8
            y: statusBar.height
            setupPageSelectorWindowViewModel: root.editorViewModel
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            visible: root.portIndex > 0
            Text {
                objectName: "pendingCount"
                anchors.verticalCenter: parent.verticalCenter
                text: String(root.pendingCount)
                font: Fonts.defaultFont
                color: root.pendingCount > 0 ? Colors.pendingChanges : Colors.grey_text_3
                ToolTip.text: qsTr("Number of pending changes to this keypanel")
            }
            Button {
                objectName: "clearPendingButton"
                visible: root.pendingCount > 0
                text: "\u2715"
                ToolTip.text: qsTr("Clear pending changes to this keypanel")
                onClicked: clearPendingLoader.active = true
            }
            Button {
                objectName: "sendButton"
                text: qsTr("SEND")
                enabled: root.pendingCount > 0 && !fileModeModel.isInFileMode
                ToolTip.text: qsTr("Send all pending keypanel changes to the intercom")
                onClicked: portEditorActions.applyPortChanges(root.editorNumber)
            }
        }
    }

    Rectangle {
        id: toolBar
        objectName: "toolBar"
        anchors.top: statusBar.bottom
        width: parent.width
        height: root.toolsShown ? 54 : 0
        visible: root.toolsShown
        color: Colors.bgHeader
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 8
            spacing: 8
            TextField {
                id: keySearch
                objectName: "keySearchField"
                width: 160
                maximumLength: 8
                placeholderText: qsTr("Search for key")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Search for key assignment.") + " CTRL + F"
                property int selectedRow: -1
                onTextChanged: {
                    selectedRow = keySearchList.count === 1 ? 0 : -1
                    if (text !== "")
                        keySearchPopup.open()
                }
                Keys.onEscapePressed: text = ""
                Keys.onUpPressed: selectedRow = Math.max(selectedRow - 1, 0)
                Keys.onDownPressed: selectedRow = Math.min(selectedRow + 1, keySearchList.count - 1)
                Keys.onReturnPressed: root.chooseSearchResult(keySearchList.entryAt(selectedRow))
                Keys.onEnterPressed: root.chooseSearchResult(keySearchList.entryAt(selectedRow))
                color: text === "" ? Colors.grey_text_2 : keySearchList.count === 0 ? Colors.warning_dark : keySearchList.count === 1 ? Colors.blue : Colors.grey_text_2
                KeySearchProxyModel {
                    id: keySearchModel
                    sourceModel: root.editorViewModel ? root.editorViewModel.pageSearchViewModels : null
                    searchQuery: keySearch.text
                    alphaFormat: applicationSettings.useKeyPanelAlphaLength ? root.alphaLength : appModel.applicationAlphaLength
                    minSearchLength: 0
                }
                Popup {
                    id: keySearchPopup
                    objectName: "keySearchPopup"
                    y: keySearch.height
                    width: root.displayMode === 2 ? 350 : 300
                    height: 160
                    contentItem: ListView {
                        id: keySearchList
                        objectName: "keySearchList"
                        clip: true
                        model: keySearchModel
                        currentIndex: keySearch.selectedRow
                        function entryAt(row) {
                            const item = itemAtIndex(row)
                            return item ? item.entry : null
                        }
                        delegate: Rectangle {
                            required property var modelData
                            required property int index
                            readonly property var entry: modelData
                            readonly property var resource: entry && entry.keyAssignment ? entry.keyAssignment.keyAssignmentResource : null
                            width: ListView.view.width
                            height: 22
                            color: index === keySearch.selectedRow ? Colors.blue02 : "transparent"
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                x: 4
                                textFormat: Text.PlainText
                                font: Fonts.defaultFont
                                color: Colors.grey_text_2
                                text: (parent.resource && activeIntercom.isTrunkingActive && parent.resource.matrixResource && parent.resource.matrixResource.matrixIndex !== 0 ? "\u21c4 " : "")
                                      + (parent.resource ? (Utility.getAlpha(parent.resource, keySearchModel.alphaFormat) || "") + "  " + Utility.resourceTypeToString(parent.resource.role) : "")
                                      + "  " + qsTr("Setup Page ") + (parent.entry && parent.entry.setupPage ? parent.entry.setupPage.setupPageIndex + 1 : "")
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: keySearch.selectedRow = index
                                onDoubleClicked: root.chooseSearchResult(parent.entry)
                            }
                        }
                    }
                }
            }
            Button {
                objectName: "copyButton"
                text: qsTr("Copy")
                onClicked: root.copySelection()
            }
            Button {
                objectName: "pasteButton"
                text: qsTr("Paste")
                onClicked: root.pasteSelection()
            }
            Button {
                objectName: "clearButton"
                text: qsTr("Clear")
                palette.buttonText: Colors.warning_dark
                onClicked: appActions.showClearKeypanelEditorWindow(true)
            }
            // Why a paste or drop sent nothing.
            Text {
                objectName: "transferRefused"
                anchors.verticalCenter: parent.verticalCenter
                readonly property string refused: root.editorViewModel ? root.editorViewModel.transferRefusedText : ""
                visible: refused !== ""
                text: refused
                textFormat: Text.PlainText
                font: Fonts.defaultFont
                color: Colors.warning_dark
            }
        }
    }
    onPortSelectorOpenChanged: portSelectorOpen ? portSelector.open() : portSelector.close()
    PortSelectorWindow {
        id: portSelector
        objectName: "portSelector"
        y: statusBar.height
        editorNumber: root.editorNumber
        currentPort: root.portIndex
        alphaFormat: appModel.applicationAlphaLength
        inputAlphasShown: activeIntercom.isInputAlphaEnabled
        secondDescriptionShown: activeIntercom.usesSecondaryDescriptions
        onClosed: root.portSelectorOpen = false
    }
    // The clear keys question of the editor that has the focus.
    Loader {
        id: clearKeysLoader
        objectName: "clearKeysLoader"
        active: vsModel.isClearKeypanelEditorWindowVisible === true && vsModel.activeFocusKeypanelEditor === root.editorNumber
        sourceComponent: KeypanelKeyClearDialog {
            kpEditorId: root.editorNumber
            visible: true
        }
    }
    Loader {
        id: clearPendingLoader
        active: false
        onLoaded: item.open()
        sourceComponent: ClearPendingPortChangesDialog {
            pendingChangeCount: root.pendingCount
            widgetId: root.editorNumber
            onClearChanges: appActions.clearPortChanges(root.editorNumber)
            onCloseWindow: clearPendingLoader.active = false
        }
    }
    KPShowHideBar {
        id: showHideBar
        objectName: "showHideBar"
        anchors.top: toolBar.bottom
        width: parent.width
        height: root.toolsShown ? 30 : 0
        visible: root.toolsShown
        displayMode: root.displayMode
        labelsEnabled: root.viewModel ? root.viewModel.keyLabelsEnabled === true : false
    }

    Flickable {
        id: content
        anchors.top: showHideBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentWidth: keyList.visible ? keyList.implicitWidth : width
        contentHeight: keyList.visible ? keyList.implicitHeight : height
        // Dragging draws the rubber band; the bars and the wheel scroll.
        interactive: false
        ScrollBar.vertical: ScrollBar { stepSize: 0.025 }
        ScrollBar.horizontal: ScrollBar { stepSize: 0.005 }

        RubberBand {
            id: liveDataRubberband
            objectName: "liveDataRubberband"
            width: Math.max(content.width, keyList.implicitWidth)
            height: Math.max(content.height, keyList.implicitHeight)
            enabled: keyList.visible
            onMoved: area => keyList.selectKeysInRect(area)
        }
        KPLiveData {
            id: keyList
            liveDataRubberband: liveDataRubberband
            objectName: "keyList"
            visible: root.displayMode === 0 && root.pageCount > 0 && !root.unsupportedDevice
            keyModel: root.editorViewModel && root.editorViewModel.activeSetupPage ? root.editorViewModel.activeSetupPage.keyPanelKeys : []
            showHideBar: showHideBar
            clipboard: kpClipboard
            keypanelEditor: root
            onFocusKeySearch: keySearch.forceActiveFocus()
            onOpenPortSelector: root.portSelectorOpen = !root.portSelectorOpen
            sharedDragBoard: root.sharedDragBoard
            inputAlphasEnabled: activeIntercom.isInputAlphaEnabled
            inputAlphas: appState.inputAlphaResources
            currentWidgetId: root.editorNumber
            finalAlphaLength: root.alphaLength
            effectiveKeyPanelType: root.keypanelType
            isLeaveListenActiveSupported: activeIntercom.isLeaveListenActiveSupported === true
            keyLabelsEnabled: root.viewModel ? root.viewModel.keyLabelsEnabled : false
            assignedKeyPanelIndex: root.editorViewModel && root.editorViewModel.activeSetupPage ? root.editorViewModel.activeSetupPage.assignedKeypanelIndex : -1
        }
    }
    // The setup page manager (mode 1) and the device view (mode 2) in place
    // of the key list.
    Loader {
        id: setupPageManager
        objectName: "setupPageManagerLoader"
        anchors.fill: content
        active: root.displayMode === 1 && root.portIndex > 0
        sourceComponent: SetupPageManager {
            objectName: "setupPageManager"
            portModel: root.viewModel
            onCloseButtonClicked: portEditorActions.openKeypanelEditorView(root.editorNumber)
            onSetupPageRequest: (pageIndex, portIndex) => {
                portEditorActions.setActiveSetupPage(portIndex, pageIndex, root.editorNumber)
                portEditorActions.openKeypanelEditorView(root.editorNumber)
            }
        }
    }
    Flickable {
        id: deviceViewArea
        objectName: "deviceViewArea"
        anchors.fill: content
        visible: root.displayMode === 2 && root.portIndex > 0
        clip: true
        contentWidth: deviceView.item ? deviceView.item.implicitWidth : width
        contentHeight: deviceView.item ? deviceView.item.implicitHeight : height
        Loader {
            id: deviceView
            active: root.displayMode === 2 && root.portIndex > 0
            sourceComponent: root.deviceFormFactor === 4 ? beltPackView : keyPanelView
        }
    }
    Component {
        id: keyPanelView
        DeviceView {
            objectName: "deviceView"
            viewModel: root.editorViewModel
            widgetId: root.editorNumber
            showHideBar: root.kpShowHideBar
            keyPanelAlphaSize: root.alphaLength
            kpEditorHeight: root.height
            viewport: deviceViewArea
            keypanelEditor: root
            clipboard: kpClipboard
            onFocusKeySearch: keySearch.forceActiveFocus()
            onOpenPortSelector: root.portSelectorOpen = !root.portSelectorOpen
            onCreateNewKeypanel: portNumber => window.addKeypanelWidget(portNumber)
        }
    }
    Component {
        id: beltPackView
        DeviceViewBeltPack {
            objectName: "deviceView"
            viewModel: root.editorViewModel
            widgetId: root.editorNumber
            showHideBar: root.kpShowHideBar
            allKeys: root.editorViewModel && root.editorViewModel.panelModeViewModel ? root.editorViewModel.panelModeViewModel.allKeyPanelKeys : null
            keypanelEditor: root
            clipboard: kpClipboard
            onFocusKeySearch: keySearch.forceActiveFocus()
            onOpenPortSelector: root.portSelectorOpen = !root.portSelectorOpen
        }
    }
    Text {
        objectName: "unsupportedText"
        anchors.centerIn: content
        visible: root.displayMode === 0 && root.pageCount > 0 && root.unsupportedDevice
        text: qsTr("Editing key assignments for this port is not supported.")
        textFormat: Text.PlainText
        font: Fonts.defaultFont
        color: Colors.grey_text_2
    }
    // A port dragged onto the landing page loads it.
    DropArea {
        objectName: "landingDropArea"
        anchors.fill: content
        enabled: root.displayMode === 0 && root.pageCount === 0
        keys: ["P-P"]
        onDropped: drop => {
            const board = root.sharedDragBoard
            if (board && board.getRole() === 0 && board.getMatrixIndex() === 0) {
                drop.accept()
                portEditorActions.portRequest(board.getPortIndex(), root.editorNumber)
            }
        }
    }
    Text {
        objectName: "landing"
        anchors.centerIn: content
        visible: root.displayMode === 0 && root.pageCount === 0
        text: qsTr("Keypanel Editor")
        textFormat: Text.PlainText
        font: Fonts.defaultItalic
        color: Colors.grey_text_3
    }
    Rectangle {
        objectName: "specialOverlay"
        anchors.fill: content
        visible: keyList.visible && root.specialPort
        color: Colors.modalOverlay
        Row {
            anchors.centerIn: parent
            spacing: 12
            Image {
                width: 28
                height: 28
                source: "yellowAttentionHollowTriangle.png"
            }
            Text {
                objectName: "specialText"
                width: 300
                wrapMode: Text.WordWrap
                text: root.keypanelType === 3 ? qsTr("This port is configured for use as a trunk to remote intercoms. Keypanel Editing is not available.") : qsTr("This is a Tramsel-5032 Port. Keypanel Editing is not available.")
                textFormat: Text.PlainText
                font: Fonts.defaultFont
                color: "white"
            }
        }
    }
}
