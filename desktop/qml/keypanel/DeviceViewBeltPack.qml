import QtQuick
import App.Style 1.0
import App.Entity 1.0
import App.Colors 1.0
import App.Fonts 1.0
import QtQuick.Controls.Basic
import ClipboardAdapter 1.0

import "utility.js" as Utility
import App.OutsideText

// A beltpack's four keys in a 2 x 2 grid under its picture, with one page
// choice for the whole device (always keypanel 0).
Item {
    id: beltPackRoot
    required property var viewModel
    required property int widgetId
    required property var showHideBar
    required property var allKeys
    property bool isLeaveListenActiveSupported: false
    property var deviceViewRubberband: null
    property bool keyLabelsEnabled: activePort ? activePort.keyLabelsEnabled === true : false
    property int keyPanelAlphaSize: 0
    property int kpEditorHeight: 0
    property Item mainBackground: null

    property var keypanelEditor: null
    property var clipboard: null
    property int quickSearchDelay: 1500

    signal createNewKeypanel(int portNumber)
    signal focusKeySearch()
    signal openPortSelector()

    KeyBlockCommands {
        id: blockCommands
        widgetId: beltPackRoot.widgetId
        finalAlphaLength: beltPackRoot.finalAlphaLength
        clipboard: beltPackRoot.clipboard ? beltPackRoot.clipboard : ownClipboard
        onCreateNewKeypanel: portNumber => beltPackRoot.createNewKeypanel(portNumber)
        onSelectedAlone: keyIndex => beltPackRoot.arrowSelectionStatingPos = keyIndex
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
    readonly property int deviceFormFactor: 4
    readonly property int effectiveKeyPanelType: activeKeyPanel && activeKeyPanel.effectiveKeyPanel ? activeKeyPanel.effectiveKeyPanel.panelType : 0
    readonly property int finalAlphaLength: typeof applicationSettings !== "undefined" && applicationSettings && applicationSettings.useKeyPanelAlphaLength
                                            ? keyPanelAlphaSize
                                            : (typeof appModel !== "undefined" && appModel ? appModel.applicationAlphaLength || 0 : 0)
    readonly property bool previewShown: showHideBar ? showHideBar.devicePreviewShown === true : false
    property var lowerRowKeyPanel: activeKeyPanel
    property int arrowSelectionStatingPos: -1
    property Item lastSelectedItem: null
    readonly property int editorNumber: widgetId
    // The key grid the editor's rubber band tests keys against.
    property Item keyCollideItem: grid

    implicitWidth: 2 * keyFrame.width + 24
    implicitHeight: keyFrame.height + previewArea.height + selector.height + 46

    // Only entities announce changes; plain data (a test's) is read once.
    function signalling(source) {
        return source && source.objectName !== undefined ? source : null
    }
    function cells() {
        const found = []
        for (let i = 0; i < keyRepeater.count; ++i)
            if (keyRepeater.itemAt(i))
                found.push(keyRepeater.itemAt(i))
        return found
    }
    // The editor's rubber band over the keys (a rectangle in this view's
    // coordinates): keys it reaches join the selection, selected keys it
    // leaves drop out; the first key taken becomes the anchor.
    function selectKeysInRect(rect) {
        for (const cell of beltPackRoot.cells()) {
            const hit = cell.hitBy(beltPackRoot, rect)
            const selected = cell.keyPanelKey ? cell.keyPanelKey.isSelected === true : false
            if (hit && !selected) {
                cell.rubberSelectKeyBlock()
                if (arrowSelectionStatingPos === -1)
                    arrowSelectionStatingPos = cell.keyIndex
            } else if (!hit && selected) {
                cell.rubberRemoveKeyBlock()
            }
        }
    }
    function selectAll() {
        keyBlockSelectionActions.clearSelectedKeyBlocks(editorNumber)
        keyBlockSelectionActions.selectAllKeyBlocks(editorNumber)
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
    property Item tabStop: null
    // A keyboard move focuses the key (the key opens its quick edit only
    // when the move came from a quick search).
    function focusKey(index, byKeyboard) {
        const holder = index >= 0 && index < keyRepeater.count ? keyRepeater.itemAt(index) : null
        if (!holder)
            return
        holder.forceActiveFocus(Qt.TabFocusReason)
        if (byKeyboard === true)
            holder.focusedByKeyboard() // qmllint disable type
    }
    // A move that stays on its key opens nothing.
    function moveTo(from, to) {
        focusKey(to, to !== from)
    }
    // 0 1 on top, 2 3 below.
    function neighbour(index, direction) {
        switch (direction) {
        case "right": return index % 2 === 0 ? index + 1 : index
        case "left": return index % 2 === 1 ? index - 1 : index
        case "down": return index < 2 ? index + 2 : index
        case "up": return index >= 2 ? index - 2 : index
        }
        return index
    }

    Connections {
        target: beltPackRoot.signalling(beltPackRoot.viewModel)
        ignoreUnknownSignals: true
        function onActiveKeyPanelIndexChanged() {
            if (beltPackRoot.viewModel.activeKeyPanelIndex !== -1)
                portEditorActions.onDeviceView(beltPackRoot.widgetId)
        }
    }
    Connections {
        target: beltPackRoot.signalling(beltPackRoot.activePort)
        ignoreUnknownSignals: true
        function onUpdateDeviceViewChanged() {
            if (beltPackRoot.activePort.updateDeviceView)
                portEditorActions.onDeviceView(beltPackRoot.widgetId)
        }
    }

    Rectangle {
        id: previewArea
        x: 0
        y: 2
        width: beltPackRoot.mainBackground ? beltPackRoot.mainBackground.width : beltPackRoot.implicitWidth
        height: beltPackRoot.previewShown ? Utility.getDeviceHeight(beltPackRoot.effectiveKeyPanelType) : 0
        visible: beltPackRoot.previewShown
        color: Colors.listTableHeaderBG
        clip: true
        Text {
            x: 12
            y: 12
            objectName: "previewTitle"
            // Left of the device's drawing, in as many lines as it takes.
            width: Math.max(40, beltPackOutline.x - x - 8)
            wrapMode: Text.WordWrap
            text: OutsideText.shown(Utility.devicePreviewTitle(beltPackRoot.activeKeyPanel, beltPackRoot.effectiveKeyPanelType))
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: Style.faderControl.handleInnerColor
        }
        DevicePreviewOutline {
            id: beltPackOutline
            type: beltPackRoot.effectiveKeyPanelType
            keys: beltPackOverlay.keyBounds
        }
        KeyPreviewModel268 {
            id: beltPackOverlay
            objectName: "previewOverlay"
            readonly property int code: beltPackRoot.effectiveKeyPanelType
            visible: beltPackRoot.previewShown
            keys: beltPackRoot.previewShown ? beltPackRoot.allKeys : null
            imageAnchor: previewArea
            alphaLength: beltPackRoot.keyPanelAlphaSize
            labelsEnabled: beltPackRoot.keyLabelsEnabled
            type: code
            // The conference variants of each beltpack family.
            isPlMode: (code >= 272 && code <= 275) || (code >= 281 && code <= 284) || (code >= 289 && code <= 292)
        }
    }

    Rectangle {
        id: keyFrame
        x: 24
        y: previewArea.y + previewArea.height + 46
        width: grid.width + 72
        height: grid.height + 82
        radius: 10
        color: "transparent"
        border.color: Style.panelView.keyRowBorderColor
        Grid {
            id: grid
            objectName: "keyGrid"
            x: 36
            y: 16
            columns: 2
            rowSpacing: 24
            Repeater {
                id: keyRepeater
                model: beltPackRoot.allKeys
                delegate: DeviceViewKey {
                    id: keyCell
                    required property var modelData
                    required property int index
                    objectName: "key" + index
                    // One Tab stop for the four keys: the last focused, at first A.
                    isTabStop: beltPackRoot.tabStop && beltPackRoot.tabStop.visible ? beltPackRoot.tabStop === keyCell
                                                                                    : index === 0
                    onActiveFocusChanged: if (activeFocus) beltPackRoot.tabStop = keyCell
                    keyPanelKey: modelData
                    keyIndex: index
                    screenIndex: 0
                    widgetId: beltPackRoot.widgetId
                    viewModel: beltPackRoot.viewModel
                    showHideBar: beltPackRoot.showHideBar
                    formFactor: 4
                    effectiveKeyPanelType: beltPackRoot.effectiveKeyPanelType
                    finalAlphaLength: beltPackRoot.finalAlphaLength
                    keyLabelsEnabled: beltPackRoot.keyLabelsEnabled
                    isLeaveListenActiveSupported: beltPackRoot.isLeaveListenActiveSupported
                    deviceViewRubberband: beltPackRoot.deviceViewRubberband
                    keyInspectorOpen: beltPackRoot.panelModeViewModel && beltPackRoot.panelModeViewModel.isInspectorOpen
                                      && beltPackRoot.panelModeViewModel.inspectorKey && modelData
                                      && beltPackRoot.panelModeViewModel.inspectorKey.id === modelData.id
                    commands: blockCommands
                    keypanelEditor: beltPackRoot.keypanelEditor
                    quickSearchDelay: beltPackRoot.quickSearchDelay
                    onFocusKeySearch: beltPackRoot.focusKeySearch()
                    onOpenPortSelector: beltPackRoot.openPortSelector()
                    onKeyClicked: beltPackRoot.onKeyClicked(keyCell)
                    onKeyInspectorRequested: beltPackRoot.onKeyClicked(keyCell)
                    onRightPressed: beltPackRoot.moveTo(index, beltPackRoot.neighbour(index, "right"))
                    onLeftPressed: beltPackRoot.moveTo(index, beltPackRoot.neighbour(index, "left"))
                    onUpPressed: beltPackRoot.moveTo(index, beltPackRoot.neighbour(index, "up"))
                    onDownPressed: beltPackRoot.moveTo(index, beltPackRoot.neighbour(index, "down"))
                    onTabPressed: beltPackRoot.moveTo(index, (index + 1) % 4)
                    onBackTabPressed: beltPackRoot.moveTo(index, (index + 3) % 4)
                    onRightSelectionPressed: {
                        if (index < beltPackRoot.arrowSelectionStatingPos)
                            keyBlockSelectionActions.removeMultiSelectedKeyBlock(widgetId, index)
                        else
                            keyBlockSelectionActions.selectRightKeyBlock(widgetId, index)
                        beltPackRoot.focusKey(beltPackRoot.neighbour(index, "right"))
                    }
                    onLeftSelectionPressed: {
                        if (index > beltPackRoot.arrowSelectionStatingPos)
                            keyBlockSelectionActions.removeMultiSelectedKeyBlock(widgetId, index)
                        else
                            keyBlockSelectionActions.selectLeftKeyBlock(widgetId, index)
                        beltPackRoot.focusKey(beltPackRoot.neighbour(index, "left"))
                    }
                    onUpSelectionPressed: {
                        keyBlockSelectionActions.selectRangeKeyBlocks(widgetId, index)
                        beltPackRoot.focusKey(beltPackRoot.neighbour(index, "up"))
                    }
                    onDownSelectionPressed: {
                        keyBlockSelectionActions.selectRangeKeyBlocks(widgetId, index)
                        beltPackRoot.focusKey(beltPackRoot.neighbour(index, "down"))
                    }
                }
            }
        }
        Rectangle {
            x: 36
            y: parent.height / 2 - 16
            width: parent.width - 72
            height: 1
            color: Style.panelView.keyRowBorderColor
        }
    }

    // The key inspector lives while the panel mode view model has it open,
    // by the selected key (or the inspected one) until the user moves it.
    function cellWhere(test) {
        for (let i = 0; i < keyRepeater.count; ++i) {
            const cell = keyRepeater.itemAt(i)
            if (cell && cell.keyPanelKey && test(cell.keyPanelKey))
                return cell
        }
        return null
    }
    function inspectedCell() {
        const inspected = panelModeViewModel ? panelModeViewModel.inspectorKey : null
        return inspected ? cellWhere(key => key.id === inspected.id) : null
    }
    function placeInspector() {
        const popup = inspectorLoader.item as KeyInspectorPopup
        const cell = inspectedCell() || cellWhere(key => key.isSelected === true) || lastSelectedItem
        if (!popup || popup.moved || !cell)
            return
        const at = cell.mapToItem(beltPackRoot, 0, 0)
        popup.x = at.x - 3
        popup.y = at.y - 69
    }
    // As in the keypanel view: closed by the model, the popup closes before
    // its loader lets it go.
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
        target: beltPackRoot.signalling(beltPackRoot.panelModeViewModel)
        ignoreUnknownSignals: true
        function onIsInspectorOpenChanged() {
            beltPackRoot.syncInspector()
        }
    }
    Loader {
        id: inspectorLoader
        objectName: "inspectorLoader"
        active: beltPackRoot.inspectorShown
        sourceComponent: KeyInspectorPopup {
            parent: beltPackRoot
            margins: 6
            keyModel: beltPackRoot.panelModeViewModel ? beltPackRoot.panelModeViewModel.inspectorKey : null
            formFactor: 4
            viewModel: beltPackRoot.viewModel
            screenIndex: 0
            effectiveKeyPanelType: beltPackRoot.effectiveKeyPanelType
            finalAlphaLength: beltPackRoot.keyPanelAlphaSize
            keyPanelAlphaSize: beltPackRoot.keyPanelAlphaSize
            currentIndex: {
                const cell = beltPackRoot.inspectedCell()
                return cell ? cell.keyIndex : 0
            }
            onCreateNewKeypanel: portNumber => beltPackRoot.createNewKeypanel(portNumber)
            onClosed: {
                if (!beltPackRoot.panelModeViewModel || !beltPackRoot.panelModeViewModel.isInspectorOpen)
                    return
                const inspected = beltPackRoot.panelModeViewModel.inspectorKey
                if (inspected)
                    portEditorActions.openKeyInspector(beltPackRoot.widgetId, false, inspected.id, "")
                const cell = beltPackRoot.lastSelectedItem || beltPackRoot.inspectedCell()
                if (cell)
                    cell.forceActiveFocus()
            }
        }
        onLoaded: {
            beltPackRoot.placeInspector()
            const popup = item as KeyInspectorPopup
            popup.open()
            // Loaded with the view, its keys are laid out only after this
            // event: placed once more then, beside its key.
            Qt.callLater(beltPackRoot.placeInspector) // qmllint disable type
        }
    }
    Connections {
        target: beltPackRoot.signalling(beltPackRoot.panelModeViewModel)
        ignoreUnknownSignals: true
        function onInspectorKeyChanged() {
            Qt.callLater(beltPackRoot.placeInspector) // qmllint disable type
        }
    }

    DeviceViewSetupPageSelectorButton {
        id: selector
        objectName: "pageSelector0"
        anchors.horizontalCenter: keyFrame.horizontalCenter
        anchors.verticalCenter: keyFrame.bottom
        viewModel: beltPackRoot.viewModel
        rowIndex: 0
        lowerRowKeyPanel: beltPackRoot.lowerRowKeyPanel
        deviceFormFactor: 4
        changed: beltPackRoot.lowerRowKeyPanel ? beltPackRoot.lowerRowKeyPanel.changedSetupPage === true : false
        dropdownOpen: pageWindow.opened
        onClicked: {
            const at = mapToItem(beltPackRoot, 0, height)
            const above = beltPackRoot.kpEditorHeight > 0 && at.y + pageWindow.height + 129 > beltPackRoot.kpEditorHeight
            pageWindow.x = at.x
            pageWindow.y = above ? at.y - height - pageWindow.height : at.y
            pageWindow.setupPageIndex = beltPackRoot.lowerRowKeyPanel && beltPackRoot.lowerRowKeyPanel.setupPage
                    ? beltPackRoot.lowerRowKeyPanel.setupPage.setupPageIndex : -1
            pageWindow.open()
        }
    }

    DeviceViewSetupPageSelectorWindow {
        id: pageWindow
        objectName: "pageWindow"
        portModel: beltPackRoot.activePort
        keyPanels: beltPackRoot.activePort ? beltPackRoot.activePort.keyPanels : null
        setupPages: beltPackRoot.activePort ? beltPackRoot.activePort.setupPages : null
        setupPageCount: beltPackRoot.activePort ? beltPackRoot.activePort.pageCount : 0
        portViewModel: beltPackRoot.viewModel
        deviceFormFactor: 4
        keyPanelIndex: 0
        onChanged: (page, panel) => {
            keyBlockSelectionActions.clearSelectedKeyBlocks(beltPackRoot.editorNumber)
            portEditorActions.changeSetupPageAssignment(0, page, beltPackRoot.activePort ? beltPackRoot.activePort.portIndex : 0)
        }
    }
}
