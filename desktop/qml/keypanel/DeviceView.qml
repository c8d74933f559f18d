import QtQuick
import App.Style 1.0
import App.Entity 1.0
import App.Colors 1.0
import App.Fonts 1.0
import QtQuick.Controls.Basic
import ClipboardAdapter 1.0

import "utility.js" as Utility
import App.OutsideText

// The keys of the active keypanel laid out as on the device, below (or, for
// the mobile app, beside) a picture of it. Holds only which keypanel each row
// shows, the keyboard selection anchor and the last selected key; every
// change leaves through portEditorActions and keyBlockSelectionActions.
Item {
    id: deviceViewRoot
    required property var viewModel
    required property int widgetId
    required property var showHideBar
    property bool isLeaveListenActiveSupported: false
    // The editor's rubber band over this view; the keys ignore clicks while
    // it is drawn and a moment after.
    property var deviceViewRubberband: keyPanelRubberband
    property bool keyLabelsEnabled: activePort ? activePort.keyLabelsEnabled === true : false
    property int keyPanelAlphaSize: 0
    property int kpEditorHeight: 0
    property Item mainBackground: null

    // The scrolled area that shows the view, and the editor whose Control and
    // Shift state the quick search reports.
    property Flickable viewport: null
    property var keypanelEditor: null
    property var clipboard: null
    property int quickSearchDelay: 1500

    signal createNewKeypanel(int portNumber)
    signal focusKeySearch()
    signal openPortSelector()

    KeyBlockCommands {
        id: blockCommands
        widgetId: deviceViewRoot.widgetId
        finalAlphaLength: deviceViewRoot.finalAlphaLength
        clipboard: deviceViewRoot.clipboard ? deviceViewRoot.clipboard : ownClipboard
        onCreateNewKeypanel: portNumber => deviceViewRoot.createNewKeypanel(portNumber)
        onSelectedAlone: keyIndex => deviceViewRoot.arrowSelectionStatingPos = keyIndex
    }
    QClipboard {
        id: ownClipboard
    }

    // The settings, alpha length and activity colours the keys and previews
    // read by these names.
    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RApplicationSettingsProxy {
        id: applicationSettings
        entityAlias: "applicationSettings"
    }
    RIntercomColorsProxy {
        id: intercomColors
        entityAlias: "intercomColors"
    }

    readonly property var panelModeViewModel: viewModel ? viewModel.panelModeViewModel : null
    readonly property var activeKeyPanel: viewModel ? viewModel.activeKeyPanel : null
    readonly property var activePort: viewModel ? viewModel.activePort : null
    readonly property int finalAlphaLength: typeof applicationSettings !== "undefined" && applicationSettings && applicationSettings.useKeyPanelAlphaLength
                                            ? keyPanelAlphaSize
                                            : (typeof appModel !== "undefined" && appModel ? appModel.applicationAlphaLength || 0 : 0)
    readonly property int deviceFormFactor: panelModeViewModel ? panelModeViewModel.formFactor : 0
    readonly property int effectiveKeyPanelType: activeKeyPanel && activeKeyPanel.effectiveKeyPanel ? activeKeyPanel.effectiveKeyPanel.panelType : 0
    property var lowerRowKeyPanel: null
    property var upperRowKeyPanel: null
    property int arrowSelectionStatingPos: -1
    property Item lastSelectedItem: null
    readonly property int cellHeight: 232 + 48 + (isMobile ? 24 : 0)
    readonly property int maxKeyWidth: 1367
    readonly property int keyHeight: 200
    readonly property int screenCount: panelModeViewModel ? panelModeViewModel.screenCount : 0
    readonly property int screenIndex: panelModeViewModel ? panelModeViewModel.screenIndex : 0
    readonly property int visibleRows: panelModeViewModel ? panelModeViewModel.visibleRows : 0
    readonly property int visibleColumns: panelModeViewModel ? panelModeViewModel.visibleColumns : 0
    readonly property int editorNumber: widgetId
    property Item keyCollideItem: rows
    readonly property bool previewShown: showHideBar ? showHideBar.devicePreviewShown === true : false
    readonly property bool isMobile: deviceFormFactor === 6
    readonly property bool flatFamily: Utility.isModel193(effectiveKeyPanelType) || Utility.isExp(effectiveKeyPanelType)

    state: Utility.getState(deviceFormFactor)
    implicitWidth: isMobile ? 719 : editArea.width + (deviceFormFactor === 1 ? -60 : deviceFormFactor === 5 ? 150 : 12)
    implicitHeight: isMobile ? editArea.height + 12 : editArea.height + previewArea.height + 12

    // Only entities announce changes; plain data (a test's) is read once.
    function signalling(source) {
        return source && source.objectName !== undefined ? source : null
    }
    // The keys selected before a band that adds to the selection (Ctrl or
    // Shift held at its press), which stay selected wherever it goes.
    property var bandKeeps: []
    // A band pressed without Ctrl or Shift starts from no selection, as a
    // press on a block does; with them, it adds to the selection.
    function beginBand(modifiers) {
        const adds = (modifiers & (Qt.ControlModifier | Qt.ShiftModifier)) !== 0
        bandKeeps = adds ? allCells().map(entry => entry.cell)
                                     .filter(cell => cell.keyPanelKey && cell.keyPanelKey.isSelected === true)
                                     .map(cell => cell.keyIndex)
                         : []
        if (!adds) {
            keyBlockSelectionActions.clearSelectedKeyBlocks(editorNumber)
            arrowSelectionStatingPos = -1
        }
    }
    // The editor's rubber band over the keys (a rectangle in this view's
    // coordinates): keys it reaches join the selection, selected keys it
    // leaves drop out; the first key taken becomes the anchor.
    function selectKeysInRect(rect) {
        for (const cell of allCells().map(entry => entry.cell)) {
            const hit = cell.hitBy(deviceViewRoot, rect)
            const selected = cell.keyPanelKey ? cell.keyPanelKey.isSelected === true : false
            if (hit && !selected) {
                cell.rubberSelectKeyBlock()
                if (arrowSelectionStatingPos === -1)
                    arrowSelectionStatingPos = cell.keyIndex
            } else if (!hit && selected && bandKeeps.indexOf(cell.keyIndex) === -1) {
                cell.rubberRemoveKeyBlock()
            }
        }
    }
    function selectAll() {
        keyBlockSelectionActions.clearSelectedKeyBlocks(editorNumber)
        keyBlockSelectionActions.selectAllKeyBlocks(editorNumber)
    }
    function keyIndexOf(rowIndex, column) {
        if (deviceFormFactor === 1 && lowerRowKeyPanel && lowerRowKeyPanel.effectiveKeyPanel
                && lowerRowKeyPanel.effectiveKeyPanel.usage === 3)
            return lowerRowKeyPanel.keyPanelIndex * 16 + column
        return rowIndex * visibleColumns + column
    }
    function rowKeyPanel(rowIndex) {
        return rowIndex === 0 ? lowerRowKeyPanel : rowIndex === 1 ? upperRowKeyPanel : null
    }
    function rowPageIndex(rowIndex) {
        const panel = rowKeyPanel(rowIndex)
        return panel && panel.setupPage ? panel.setupPage.setupPageIndex : -1
    }
    // The active keypanel shows in row 0 and the one after it in row 1; the
    // refresh after an update takes only keypanels that show a page.
    function pickRowKeyPanels(withPageOnly) {
        if (deviceFormFactor < 1 || deviceFormFactor > 5 || !viewModel)
            return
        function showsPage(panel) {
            return !withPageOnly || (panel.setupPage && panel.setupPage.setupPageIndex >= 0)
        }
        for (let i = 0; i < keyPanelFinder.count; ++i) {
            const entry = keyPanelFinder.itemAt(i)
            if (!entry || !entry.panel || entry.panel.keyPanelIndex !== viewModel.activeKeyPanelIndex)
                continue
            if (showsPage(entry.panel))
                lowerRowKeyPanel = entry.panel
            const next = keyPanelFinder.itemAt(i + 1)
            if (next && next.panel && showsPage(next.panel))
                upperRowKeyPanel = next.panel
            return
        }
    }
    function onKeyClicked(cell) {
        const assignment = cell.firstTalkAssignment
        keyBlockSelectionActions.clearSelectedKeyBlocks(editorNumber)
        // The id is a QUuid: "" passes the null one, a number throws a TypeError.
        keyBlockSelectionActions.addSelectedKeyBlock(editorNumber, assignment ? assignment.id : "", cell.keyIndex)
        arrowSelectionStatingPos = cell.keyIndex
        lastSelectedItem = cell
        cell.forceActiveFocus()
        // A cell without a key has nothing to inspect.
        if (cell.keyPanelKey)
            portEditorActions.openKeyInspector(widgetId, true, cell.keyPanelKey.id, "")
    }
    function closeInspector() {
        const inspected = panelModeViewModel ? panelModeViewModel.inspectorKey : null
        if (inspected)
            portEditorActions.openKeyInspector(widgetId, false, inspected.id, "")
    }
    function onPageChosen(setupPageIndex, keyPanelIndex) {
        keyBlockSelectionActions.clearSelectedKeyBlocks(editorNumber)
        portEditorActions.changeSetupPageAssignment(keyPanelIndex, setupPageIndex, activePort ? activePort.portIndex : 0)
    }

    Connections {
        target: deviceViewRoot.signalling(deviceViewRoot.viewModel)
        ignoreUnknownSignals: true
        function onActiveKeyPanelIndexChanged() {
            if (deviceViewRoot.viewModel.activeKeyPanelIndex !== -1)
                portEditorActions.onDeviceView(deviceViewRoot.widgetId)
        }
    }
    Connections {
        target: deviceViewRoot.signalling(deviceViewRoot.activePort)
        ignoreUnknownSignals: true
        function onUpdateDeviceViewChanged() {
            if (!deviceViewRoot.activePort.updateDeviceView || deviceViewRoot.deviceFormFactor < 1 || deviceViewRoot.deviceFormFactor > 5)
                return
            deviceViewRoot.pickRowKeyPanels(true)
            portEditorActions.onDeviceView(deviceViewRoot.widgetId)
        }
    }
    onScreenIndexChanged: closeInspector()

    // The keypanels of the panel mode view model, walked to pick the rows.
    Repeater {
        id: keyPanelFinder
        model: deviceViewRoot.panelModeViewModel ? deviceViewRoot.panelModeViewModel.keyPanels : 0
        delegate: Item {
            required property var modelData
            readonly property var panel: modelData
        }
        onCountChanged: deviceViewRoot.pickRowKeyPanels(false)
    }

    // Under the keys, over the whole view and the free room of its viewport:
    // a press between the keys or beside them starts the band.
    RubberBand {
        id: keyPanelRubberband
        objectName: "keyPanelRubberband"
        width: Math.max(deviceViewRoot.width, deviceViewRoot.viewport ? deviceViewRoot.viewport.width : 0)
        height: Math.max(deviceViewRoot.height, deviceViewRoot.viewport ? deviceViewRoot.viewport.height : 0)
        onBegun: modifiers => deviceViewRoot.beginBand(modifiers)
        onMoved: area => deviceViewRoot.selectKeysInRect(area)
    }

    Rectangle {
        id: previewArea
        objectName: "previewArea"
        // Mobile: at the editor background's right edge, never nearer than the
        // view's own width allows, further right when the view is wider.
        x: deviceViewRoot.isMobile ? Math.max(deviceViewRoot.implicitWidth, deviceViewRoot.width,
                                              deviceViewRoot.mainBackground ? deviceViewRoot.mainBackground.width : 0) - width
                                   : 0
        y: 2
        width: deviceViewRoot.isMobile ? 257 : (deviceViewRoot.mainBackground ? deviceViewRoot.mainBackground.width : editArea.width + 24)
        height: !deviceViewRoot.previewShown ? 0
              : deviceViewRoot.isMobile ? (deviceViewRoot.mainBackground ? deviceViewRoot.mainBackground.height : editArea.height)
              : Utility.getDeviceHeight(deviceViewRoot.effectiveKeyPanelType)
        visible: deviceViewRoot.previewShown
        color: Colors.listTableHeaderBG
        clip: true
        Text {
            objectName: "previewTitle"
            x: deviceViewRoot.isMobile ? (parent.width - width) / 2 : 12
            y: 4
            text: OutsideText.shown(Utility.devicePreviewTitle(deviceViewRoot.activeKeyPanel, deviceViewRoot.effectiveKeyPanelType))
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: Style.faderControl.handleInnerColor
        }
        // The phone's frame around the mobile app's screen, 36 down and
        // centred; any other device's drawing around its preview keys.
        DevicePreviewOutline {
            type: deviceViewRoot.effectiveKeyPanelType
            keys: deviceViewRoot.isMobile ? Qt.rect((previewArea.width - 206) / 2, 36 + 10, 206, mobilePreview.y + mobilePreview.height - 36 - 20)
                : previewOverlay.item ? previewOverlay.item.keyBounds : Qt.rect(0, 0, 0, 0) // qmllint disable type
            margin: deviceViewRoot.isMobile ? 0 : 4
        }
        // The keys as the device shows them, drawn by the family's overlay.
        Loader {
            id: previewOverlay
            objectName: "previewOverlay"
            readonly property int type: deviceViewRoot.effectiveKeyPanelType
            active: deviceViewRoot.previewShown && !deviceViewRoot.isMobile && deviceViewRoot.panelModeViewModel !== null
            sourceComponent: Utility.isModel193(type) || Utility.isExp(type) ? model193Overlay
                           : Utility.isModel201(type) ? model201Overlay
                           : Utility.isModel209(type) ? model209Overlay
                           : Utility.isModel225(type) ? model225Overlay : null
        }
        Component {
            id: model193Overlay
            KeyPreviewModel193 {
                keys: deviceViewRoot.panelModeViewModel.allKeyPanelKeys
                imageAnchor: previewArea
                alphaLength: deviceViewRoot.finalAlphaLength
                labelsEnabled: deviceViewRoot.keyLabelsEnabled
                isExpansion: Utility.isExp(deviceViewRoot.effectiveKeyPanelType)
            }
        }
        Component {
            id: model201Overlay
            KeyPreviewModel201 {
                keys: deviceViewRoot.panelModeViewModel.allKeyPanelKeys
                imageAnchor: previewArea
                alphaLength: deviceViewRoot.finalAlphaLength
                labelsEnabled: deviceViewRoot.keyLabelsEnabled
            }
        }
        Component {
            id: model209Overlay
            KeyPreviewModel209 {
                keys: deviceViewRoot.panelModeViewModel.allKeyPanelKeys
                imageAnchor: previewArea
                alphaLength: deviceViewRoot.finalAlphaLength
                labelsEnabled: deviceViewRoot.keyLabelsEnabled
            }
        }
        Component {
            id: model225Overlay
            KeyPreviewModel225 {
                keys: deviceViewRoot.panelModeViewModel.allKeyPanelKeys
                imageAnchor: previewArea
                alphaLength: deviceViewRoot.finalAlphaLength
                labelsEnabled: deviceViewRoot.keyLabelsEnabled
            }
        }
        Loader {
            id: mobilePreview
            active: deviceViewRoot.isMobile && deviceViewRoot.previewShown
            x: 34
            y: 120
            sourceComponent: MobileAppPreview {
                viewModel: deviceViewRoot.panelModeViewModel
                labelsEnabled: deviceViewRoot.keyLabelsEnabled
            }
        }
    }

    Item {
        id: editArea
        objectName: "editArea"
        x: 12
        y: deviceViewRoot.isMobile ? 0 : previewArea.height + (deviceViewRoot.flatFamily ? 0 : 24)
        width: 84 * deviceViewRoot.visibleColumns + 32 + (deviceViewRoot.isMobile ? 0 : 224)
        height: 240 * deviceViewRoot.visibleRows + 80

        Item {
            id: rows
            objectName: "rows"
            readonly property int spacing: 8
            y: 8
            width: childrenRect.width
            height: childrenRect.height
            Repeater {
                id: rowRepeater
                // Rows are drawn bottom to top, the mobile app's top to bottom.
                model: deviceViewRoot.panelModeViewModel ? deviceViewRoot.panelModeViewModel.keyPanelRows : 0
                delegate: Row {
                    id: rowItem
                    required property var modelData
                    required property int index
                    readonly property int rowIndex: modelData ? modelData.rowIndex : index
                    readonly property var keyPanel: deviceViewRoot.rowKeyPanel(rowIndex)
                    readonly property int pageIndex: deviceViewRoot.rowPageIndex(rowIndex)
                    readonly property int formFactor: deviceViewRoot.deviceFormFactor
                    readonly property bool placeholderShown: formFactor !== 4 && formFactor !== 6 && keyPanel !== null && pageIndex === -1
                    readonly property bool keysShown: formFactor >= 4 || (keyPanel !== null && pageIndex !== -1)
                    readonly property int keyCount: keyRepeater.count
                    function cellAt(column) {
                        const holder = column >= 0 && column < keyRepeater.count ? keyRepeater.itemAt(column) : null
                        return holder ? holder.cell : null // qmllint disable type
                    }
                    // Its keys where they will be drawn, before the next frame places them.
                    function layOut() {
                        keyRow.forceLayout()
                        forceLayout()
                    }
                    // Bottom to top: the later row is placed above; the mobile app's screens read downwards.
                    // Every row takes one grid cell, whatever it shows.
                    y: (deviceViewRoot.isMobile ? index : rowRepeater.count - 1 - index) * (deviceViewRoot.cellHeight + rows.spacing)
                    visible: !deviceViewRoot.isMobile || keyRepeater.count > 0
                    spacing: 12

                    DeviceViewSetupPageSelectorButton {
                        objectName: "pageSelector" + rowItem.rowIndex
                        visible: !deviceViewRoot.isMobile
                        anchors.verticalCenter: parent.verticalCenter
                        viewModel: deviceViewRoot.viewModel
                        rowIndex: rowItem.rowIndex
                        lowerRowKeyPanel: deviceViewRoot.lowerRowKeyPanel
                        upperRowKeyPanel: deviceViewRoot.upperRowKeyPanel
                        deviceFormFactor: deviceViewRoot.deviceFormFactor
                        changed: rowItem.keyPanel ? rowItem.keyPanel.changedSetupPage === true : false
                        dropdownOpen: pageWindow.opened && pageWindow.rowIndex === rowItem.rowIndex
                        enabled: !dropdownOpen
                        onClicked: pageWindow.openFor(this, rowItem.rowIndex)
                    }
                    Rectangle {
                        width: keyRow.width
                        height: keyRow.height
                        radius: 10
                        color: rowItem.placeholderShown && !rowItem.keysShown ? Style.fieldBackgroundColor : Style.panelView.keyRowBackgroundColor
                        border.width: deviceViewRoot.flatFamily ? 0 : 1
                        border.color: Style.panelView.keyRowBorderColor
                        Row {
                            id: keyRow
                            padding: 8
                            spacing: 2
                            Rectangle {
                                objectName: "noPagePlaceholder"
                                visible: rowItem.placeholderShown
                                width: rowItem.formFactor === 3 ? 683.5 : rowItem.formFactor === 5 ? 341.75 : 1367
                                height: 200
                                radius: 10
                                color: Style.fieldBackgroundColor
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    x: 12
                                    text: qsTr("No Setup Page Assigned")
                                    textFormat: Text.PlainText
                                    font: Fonts.extraLarge
                                    color: Style.textColor.lessImportant
                                }
                            }
                            Repeater {
                                id: keyRepeater
                                model: rowItem.keysShown && rowItem.modelData ? rowItem.modelData.keyPanelKeys : 0
                                delegate: Row {
                                    required property var modelData
                                    required property int index
                                    readonly property alias cell: keyCell
                                    spacing: 0
                                    DeviceViewKey {
                                        id: keyCell
                                        objectName: "key" + keyIndex
                                        isTabStop: deviceViewRoot.isTabStop(keyCell)
                                        onActiveFocusChanged: if (activeFocus) deviceViewRoot.tabStop = keyCell
                                        keyPanelKey: parent.modelData
                                        keyIndex: deviceViewRoot.keyIndexOf(rowItem.rowIndex, parent.index)
                                        screenIndex: deviceViewRoot.screenIndex
                                        widgetId: deviceViewRoot.widgetId
                                        viewModel: deviceViewRoot.viewModel
                                        showHideBar: deviceViewRoot.showHideBar
                                        formFactor: deviceViewRoot.deviceFormFactor
                                        effectiveKeyPanelType: deviceViewRoot.effectiveKeyPanelType
                                        finalAlphaLength: deviceViewRoot.finalAlphaLength
                                        keyLabelsEnabled: deviceViewRoot.keyLabelsEnabled
                                        isLeaveListenActiveSupported: deviceViewRoot.isLeaveListenActiveSupported
                                        deviceViewRubberband: deviceViewRoot.deviceViewRubberband
                                        keyInspectorOpen: deviceViewRoot.panelModeViewModel && deviceViewRoot.panelModeViewModel.isInspectorOpen
                                                          && deviceViewRoot.panelModeViewModel.inspectorKey && parent.modelData
                                                          && deviceViewRoot.panelModeViewModel.inspectorKey.id === parent.modelData.id
                                        commands: blockCommands
                                        keypanelEditor: deviceViewRoot.keypanelEditor
                                        quickSearchDelay: deviceViewRoot.quickSearchDelay
                                        onFocusKeySearch: deviceViewRoot.focusKeySearch()
                                        onOpenPortSelector: deviceViewRoot.openPortSelector()
                                        onKeyClicked: deviceViewRoot.onKeyClicked(keyCell)
                                        onKeyInspectorRequested: deviceViewRoot.onKeyClicked(keyCell)
                                        onCreateNewKeypanel: portNumber => deviceViewRoot.createNewKeypanel(portNumber)
                                        onRightPressed: deviceViewRoot.focusCell(rowItem.rowIndex, parent.index + 1, true)
                                        onLeftPressed: deviceViewRoot.focusCell(rowItem.rowIndex, parent.index - 1, true)
                                        onUpPressed: deviceViewRoot.focusCell(rowItem.rowIndex + deviceViewRoot.rowStepUp, parent.index, true)
                                        onDownPressed: deviceViewRoot.focusCell(rowItem.rowIndex - deviceViewRoot.rowStepUp, parent.index, true)
                                        onTabPressed: deviceViewRoot.focusNext(rowItem.rowIndex, parent.index, 1)
                                        onBackTabPressed: deviceViewRoot.focusNext(rowItem.rowIndex, parent.index, -1)
                                        onRightSelectionPressed: {
                                            if (keyIndex < deviceViewRoot.arrowSelectionStatingPos)
                                                keyBlockSelectionActions.removeMultiSelectedKeyBlock(widgetId, keyIndex)
                                            else
                                                keyBlockSelectionActions.selectRightKeyBlock(widgetId, keyIndex)
                                            deviceViewRoot.focusCell(rowItem.rowIndex, parent.index + 1)
                                        }
                                        onLeftSelectionPressed: {
                                            if (keyIndex > deviceViewRoot.arrowSelectionStatingPos)
                                                keyBlockSelectionActions.removeMultiSelectedKeyBlock(widgetId, keyIndex)
                                            else
                                                keyBlockSelectionActions.selectLeftKeyBlock(widgetId, keyIndex)
                                            deviceViewRoot.focusCell(rowItem.rowIndex, parent.index - 1)
                                        }
                                        onUpSelectionPressed: deviceViewRoot.selectRangeTo(rowItem.rowIndex + deviceViewRoot.rowStepUp, parent.index)
                                        onDownSelectionPressed: deviceViewRoot.selectRangeTo(rowItem.rowIndex - deviceViewRoot.rowStepUp, parent.index)
                                    }
                                    // The vertical layouts leave a gap after the eighth key.
                                    Item {
                                        width: !deviceViewRoot.isMobile && parent.index === 7 ? 24 : 0
                                        height: 1
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The keys are one stop of the window's Tab order: the key last focused,
    // at first key 1.
    property Item tabStop: null
    function isTabStop(cell) {
        if (tabStop && tabStop.visible)
            return tabStop === cell
        return cell.keyIndex === 0
    }

    // Keyboard moves. The row drawn above a row has the next index, the
    // mobile app's the previous one; a move to no key leaves the focus.
    readonly property int rowStepUp: isMobile ? -1 : 1
    function rowItemOf(rowIndex) {
        for (let i = 0; i < rowRepeater.count; ++i) {
            const row = rowRepeater.itemAt(i)
            if (row && row.rowIndex === rowIndex)
                return row
        }
        return null
    }
    function cellAt(rowIndex, column) {
        const row = rowItemOf(rowIndex)
        return row && row.visible ? row.cellAt(column) : null
    }
    // A key reached by a plain keyboard move is scrolled into view (and opens
    // its quick edit when the move came from a quick search); Shift moves
    // only select.
    function focusCell(rowIndex, column, byKeyboard) {
        const cell = cellAt(rowIndex, column)
        if (!cell)
            return false
        cell.forceActiveFocus(Qt.TabFocusReason)
        if (byKeyboard === true) {
            scrollToShow(cell)
            cell.focusedByKeyboard()
        }
        return true
    }
    // Steps of 0.07 of the content's width sideways and 0.40 of its height
    // up or down, as the scroll bars move, until the key is in view.
    function scrollToShow(item) {
        const area = viewport
        if (!area || !item || area.contentWidth <= 0 || area.contentHeight <= 0)
            return
        const at = item.mapToItem(area.contentItem, 0, 0)
        const fit = (offset, position, size, view, content, step) => {
            const last = Math.max(0, content - view)
            for (let turn = 0; turn < 100; ++turn) {
                if (position + size > area[offset] + view && area[offset] < last)
                    area[offset] = Math.min(last, area[offset] + step * content)
                else if (position < area[offset] && area[offset] > 0)
                    area[offset] = Math.max(0, area[offset] - step * content)
                else
                    return
            }
        }
        fit("contentX", at.x, item.width, area.width, area.contentWidth, 0.07)
        fit("contentY", at.y, item.height, area.height, area.contentHeight, 0.40)
    }
    // Tab and Backtab run through the rows by index and wrap at either end.
    function focusNext(rowIndex, column, step) {
        if (focusCell(rowIndex, column + step, true))
            return
        const rowCount = rowRepeater.count
        for (let turn = 1; turn <= rowCount; ++turn) {
            const next = ((rowIndex + step * turn) % rowCount + rowCount) % rowCount
            const row = rowItemOf(next)
            if (row && row.visible && row.keyCount > 0 && focusCell(next, step > 0 ? 0 : row.keyCount - 1, true))
                return
        }
    }
    function selectRangeTo(rowIndex, column) {
        if (!cellAt(rowIndex, column))
            return
        keyBlockSelectionActions.selectRangeKeyBlocks(widgetId, rowIndex * visibleColumns + column)
        focusCell(rowIndex, column)
    }

    Loader {
        active: deviceViewRoot.isMobile
        x: editArea.x + editArea.width + 38
        y: editArea.y + 24
        sourceComponent: DeviceViewScreenSelection {
            objectName: "screenSelection"
            panelViewModel: deviceViewRoot.panelModeViewModel
            screenCount: deviceViewRoot.screenCount
        }
    }

    // The key inspector lives while the panel mode view model has it open.
    function allCells() {
        const cells = []
        for (let i = 0; i < rowRepeater.count; ++i) {
            const row = rowRepeater.itemAt(i)
            if (!row || !row.visible)
                continue
            for (let c = 0; c < row.keyCount; ++c) {
                const cell = row.cellAt(c)
                if (cell)
                    cells.push({ row: row.rowIndex, cell: cell })
            }
        }
        return cells
    }
    function inspectedCell() {
        const inspected = panelModeViewModel ? panelModeViewModel.inspectorKey : null
        const cells = allCells()
        for (const entry of cells)
            if (inspected && entry.cell.keyPanelKey && entry.cell.keyPanelKey.id === inspected.id)
                return entry.cell
        return null
    }
    // The first selected key of the last row that has one.
    function selectedCell() {
        let found = null
        let foundRow = -1
        for (const entry of allCells()) {
            if (!entry.cell.keyPanelKey || entry.cell.keyPanelKey.isSelected !== true)
                continue
            if (found === null || entry.row > foundRow) {
                found = entry.cell
                foundRow = entry.row
            }
        }
        return found
    }
    function placeInspector() {
        const popup = inspectorLoader.item as KeyInspectorPopup
        if (!popup || popup.moved)
            return
        const cell = inspectedCell() || selectedCell() || lastSelectedItem
        if (!cell)
            return
        // Keys loaded with the view are still all at their row's start.
        for (let i = 0; i < rowRepeater.count; ++i) {
            const row = rowRepeater.itemAt(i)
            if (row)
                row.layOut() // qmllint disable type
        }
        const at = cell.mapToItem(deviceViewRoot, 0, 0)
        popup.x = at.x - 3
        popup.y = at.y - 69
    }
    // The inspector follows the panel model's flag; closed by the model, the
    // popup is closed before its loader lets it go, which deletes it only later.
    property bool inspectorShown: false
    function syncInspector() {
        const open = panelModeViewModel !== null && panelModeViewModel.isInspectorOpen === true
        if (!open && inspectorLoader.item)
            inspectorLoader.item.close()
        inspectorShown = open
    }
    onPanelModeViewModelChanged: syncInspector()
    Component.onCompleted: syncInspector()
    Connections {
        target: deviceViewRoot.signalling(deviceViewRoot.panelModeViewModel)
        ignoreUnknownSignals: true
        function onIsInspectorOpenChanged() {
            deviceViewRoot.syncInspector()
        }
    }
    Loader {
        id: inspectorLoader
        objectName: "inspectorLoader"
        active: deviceViewRoot.inspectorShown
        sourceComponent: KeyInspectorPopup {
            objectName: "keyInspector"
            parent: deviceViewRoot
            margins: 6
            keyModel: deviceViewRoot.panelModeViewModel ? deviceViewRoot.panelModeViewModel.inspectorKey : null
            formFactor: deviceViewRoot.deviceFormFactor
            viewModel: deviceViewRoot.viewModel
            screenIndex: deviceViewRoot.screenIndex
            effectiveKeyPanelType: deviceViewRoot.effectiveKeyPanelType
            finalAlphaLength: deviceViewRoot.finalAlphaLength
            keyPanelAlphaSize: deviceViewRoot.keyPanelAlphaSize
            keypanelEditor: deviceViewRoot.keypanelEditor
            quickSearchDelay: deviceViewRoot.quickSearchDelay
            currentIndex: {
                const cell = deviceViewRoot.inspectedCell()
                return cell ? cell.keyIndex : 0
            }
            onCreateNewKeypanel: portNumber => deviceViewRoot.createNewKeypanel(portNumber)
            // Closed by the user: the editor is told, the key gets the focus back.
            onClosed: {
                if (!deviceViewRoot.panelModeViewModel || !deviceViewRoot.panelModeViewModel.isInspectorOpen)
                    return
                deviceViewRoot.closeInspector()
                const cell = deviceViewRoot.lastSelectedItem || deviceViewRoot.inspectedCell()
                if (cell)
                    cell.forceActiveFocus()
            }
        }
        onLoaded: {
            deviceViewRoot.placeInspector()
            const popup = item as KeyInspectorPopup
            popup.open()
            // Loaded with the view, its keys are laid out only after this
            // event: placed once more then, beside its key.
            Qt.callLater(deviceViewRoot.placeInspector) // qmllint disable type
        }
    }
    Connections {
        target: deviceViewRoot.signalling(deviceViewRoot.panelModeViewModel)
        ignoreUnknownSignals: true
        function onInspectorKeyChanged() {
            Qt.callLater(deviceViewRoot.placeInspector) // qmllint disable type
        }
    }

    DeviceViewSetupPageSelectorWindow {
        id: pageWindow
        objectName: "pageWindow"
        property int rowIndex: 0
        portModel: deviceViewRoot.activePort
        keyPanels: deviceViewRoot.activePort ? deviceViewRoot.activePort.keyPanels : null
        setupPages: deviceViewRoot.activePort ? deviceViewRoot.activePort.setupPages : null
        setupPageCount: deviceViewRoot.activePort ? deviceViewRoot.activePort.pageCount : 0
        portViewModel: deviceViewRoot.viewModel
        deviceFormFactor: deviceViewRoot.deviceFormFactor
        function openFor(button, row) {
            rowIndex = row
            keyPanelIndex = deviceViewRoot.viewModel ? deviceViewRoot.viewModel.activeKeyPanelIndex + row : row
            setupPageIndex = deviceViewRoot.rowPageIndex(row)
            const at = button.mapToItem(deviceViewRoot, 0, button.height)
            const above = deviceViewRoot.kpEditorHeight > 0 && at.y + height + 129 > deviceViewRoot.kpEditorHeight
            x = at.x
            y = above ? at.y - button.height - height : at.y
            open()
        }
        onChanged: (page, panel) => deviceViewRoot.onPageChosen(page, panel)
    }

    states: [
        State { name: "vertical" },
        State { name: "mobile" }
    ]
}
