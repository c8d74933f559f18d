import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import ClipboardAdapter 1.0

import "utility.js" as Utility
import "helpfilePaths.js" as HelpFiles
import "editorWindowKeys.js" as EditorWindowKeys

// The content of one keypanel editor window: the status bar with the port,
// its neighbours and SEND, and below it the key list of the active setup
// page, or what stands in for it (an unsupported device, a trunk or
// Tramsel-5032 port, no port yet). The editor's state is its view model in
// appState, found by the editor number.
FocusScope {
    id: root

    required property int editorNumber
    // The main window, for the function keys, and the dock window around the
    // editor, which Alt+M floats and maximises.
    property var parentWindow: null
    property var dock: null
    property bool deleted: false
    property bool hidden: false
    // While the window is closed (hidden) the keys and the device view go.
    property bool isOpen: true
    property bool controlPressed: false
    property bool shiftPressed: false
    readonly property alias kpToolbar: toolBar
    readonly property Item focusScopeArea: root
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
        const alpha = detail ? Utility.getAlpha(detail, appModel.applicationAlphaLength) : ""
        // A port with no setup page (none in the file) names no page.
        return (portIndex > 0 ? alpha + (page >= 0 ? " : Page " + (page + 1) : "") : qsTr("Keypanel Editor")) + ";" + editorNumber
    }

    readonly property bool deviceViewSupported: viewModel ? viewModel.isDeviceViewSupported === true : false
    readonly property bool deviceViewActive: displayMode === 2
    // The main window's drag board, shared by every view that drags.
    readonly property var sharedDragBoard: typeof dragBoard !== "undefined" ? dragBoard : null
    property bool portSelectorOpen: false
    readonly property bool toolsShown: (displayMode === 0 || displayMode === 2) && pageCount > 0 && !unsupportedDevice && !specialPort
    // A setup file that holds nothing of the port answers it with no page.
    readonly property bool noPortData: fileModeModel.isInFileMode && viewModel !== null && portIndex > 0 && pageCount === 0
    readonly property alias kpShowHideBar: showHideBar
    signal selectAll()
    signal createNewKeypanel(int portNumber)
    onSelectAll: keyList.selectAll()

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Control)
            controlPressed = true
        else if (event.key === Qt.Key_Shift)
            shiftPressed = true
        if (EditorWindowKeys.handle(event, root.dock, HelpFiles.openKeypanelEditorHelpFile))
            return
        if (root.parentWindow)
            Utility.HandleCommonKeyPressEvent(event, root.parentWindow)
    }
    Keys.onReleased: event => {
        if (event.key === Qt.Key_Control)
            controlPressed = false
        else if (event.key === Qt.Key_Shift)
            shiftPressed = false
    }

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
    onActiveFocusChanged: {
        if (activeFocus) {
            appActions.setCurrentWidgetFocus(editorNumber)
        } else {
            // A modifier released elsewhere is released here too.
            controlPressed = false
            shiftPressed = false
        }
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

    function copySelection() {
        keyList.copySelection()
    }
    function pasteSelection() {
        keyList.paste(-1)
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
        onActivated: toolBar.focusKeySearch()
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

    Rectangle {
        anchors.fill: parent
        color: Style.windowBackgroundColor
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

    KPStatusBar {
        id: statusBar
        width: parent.width
        editorNumber: root.editorNumber
        editorViewModel: root.editorViewModel
        viewModel: root.viewModel
        portIndex: root.portIndex
        failedPort: dataTimeout.port
        pageCount: root.pageCount
        pendingCount: root.pendingCount
        keypanelType: root.keypanelType
        displayMode: root.displayMode
        specialPort: root.specialPort
        deviceViewSupported: root.deviceViewSupported
        dragBoard: root.sharedDragBoard
        portSelectorOpen: root.portSelectorOpen
        onPortSelectorToggled: root.portSelectorOpen = !root.portSelectorOpen
        onSetupPageManagerToggled: root.toggleSetupPageManager()
        onPortLoaded: root.forceActiveFocus()
    }
    KPToolBar {
        id: toolBar
        objectName: "toolBar"
        anchors.top: statusBar.bottom
        width: parent.width
        height: root.toolsShown ? 54 : 0
        visible: root.toolsShown
        editorNumber: root.editorNumber
        editorViewModel: root.editorViewModel
        portIndex: root.portIndex
        displayMode: root.displayMode
        alphaLength: root.alphaLength
        onCopyRequested: root.copySelection()
        onPasteRequested: root.pasteSelection()
    }
    onPortSelectorOpenChanged: portSelectorOpen ? portSelector.open() : portSelector.close()
    PortSelectorWindow {
        id: portSelector
        objectName: "portSelector"
        y: statusBar.height
        editorNumber: root.editorNumber
        currentPort: dataTimeout.port > 0 ? dataTimeout.port : root.portIndex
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

    // The intercom did not send the port's data (or its keypanels') in time.
    DataTimeoutNote {
        id: dataTimeout
        objectName: "dataTimeoutNote"
        readonly property int port: root.editorViewModel ? root.editorViewModel.failedReadPort : 0
        anchors.top: showHideBar.bottom
        width: parent.width
        height: visible ? implicitHeight : 0
        visible: port > 0
        text: qsTr("The intercom did not send the data of port %1 in time.").arg(port)
        askAgainName: qsTr("Ask Again for port %1").arg(port)
        // The note goes with the question: the keyboard goes to the port
        // selector, where another port is chosen.
        onAskAgainClicked: {
            statusBar.focusPortSelector()
            portEditorActions.readPortAgain(root.editorNumber)
        }
    }

    Flickable {
        id: content
        anchors.top: dataTimeout.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentWidth: keyList.visible ? keyList.implicitWidth : width
        contentHeight: keyList.visible ? keyList.implicitHeight : height
        // Dragging draws the rubber band; the bars and the wheel scroll.
        interactive: false
        // A bar shows only while the content does not fit, and only a shown
        // bar takes the wheel (Shift turns it sideways), a step a notch.
        ScrollBar.vertical: ScrollBar {
            id: verticalBar
            objectName: "verticalBar"
            stepSize: 0.025
            policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        ScrollBar.horizontal: ScrollBar {
            id: horizontalBar
            objectName: "horizontalBar"
            stepSize: 0.005
            policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        WheelHandler {
            target: null
            onWheel: event => {
                const sideways = (event.modifiers & Qt.ShiftModifier) !== 0 || Math.abs(event.angleDelta.x) > Math.abs(event.angleDelta.y)
                const bar = sideways ? horizontalBar : verticalBar
                const delta = sideways && event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y
                if (bar.policy !== ScrollBar.AlwaysOn || delta === 0)
                    return
                if (delta > 0)
                    bar.decrease()
                else
                    bar.increase()
            }
        }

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
            // Built only while shown: the device view and the setup page
            // manager do without a hidden list of every key of the page.
            keyModel: root.isOpen && visible && root.editorViewModel && root.editorViewModel.activeSetupPage ? root.editorViewModel.activeSetupPage.keyPanelKeys : []
            verticalScrollBar: verticalBar
            horizontalScrollBar: horizontalBar
            onCreateNewKeypanel: portNumber => root.createNewKeypanel(portNumber)
            onFocusKeySearch: toolBar.focusKeySearch()
            onOpenPortSelector: root.portSelectorOpen = true
            showHideBar: showHideBar
            clipboard: kpClipboard
            keypanelEditor: root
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
        contentWidth: deviceView.item ? (deviceView.item as Item).implicitWidth : width
        contentHeight: deviceView.item ? (deviceView.item as Item).implicitHeight : height
        Loader {
            id: deviceView
            active: root.isOpen && root.displayMode === 2 && root.portIndex > 0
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
            onFocusKeySearch: toolBar.focusKeySearch()
            onOpenPortSelector: root.portSelectorOpen = true
            onCreateNewKeypanel: portNumber => root.createNewKeypanel(portNumber)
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
            onFocusKeySearch: toolBar.focusKeySearch()
            onOpenPortSelector: root.portSelectorOpen = true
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
    // The landing page: a keypanel's picture and how to load one.
    Column {
        objectName: "landing"
        anchors.centerIn: content
        visible: root.displayMode === 0 && root.pageCount === 0
        spacing: 16
        // Left out where the editor is too low for both: the text says what to do.
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "kpLandingImage.png"
            visible: content.height >= implicitHeight + 16 + landingText.height + 24
        }
        Text {
            id: landingText
            objectName: "landingText"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, content.width - 24)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            // A port chosen but without pages yet is one whose keys are on their way.
            text: dataTimeout.port > 0 ? qsTr("The keys of port %1 did not come from the intercom in time: Ask Again asks for them again, or choose another port with the port selector.").arg(dataTimeout.port)
                : root.noPortData ? qsTr("Port %1: no port data in this file").arg(root.portIndex)
                : root.portIndex > 0 ? qsTr("Loading the keys of port %1 …").arg(root.portIndex)
                                     : qsTr("Choose a port with the port selector above, or drag one here from the Intercom Manager, to edit its keys.")
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: Colors.grey_text_3
        }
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
