import QtQuick
import QtQuick.Controls.Basic
import Ardo.Docking
import App.Style 1.0
import App.Entity 1.0
import ClipboardAdapter 1.0
import DragAdapter 1.0
import FilePathAdapter 1.0
import "FileOpenDecision.js" as FileOpenDecision

// The root of the user interface: the header above one docking area in which
// every editor lives as a dock widget.
ApplicationWindow {
    id: window

    // Keypanel editor numbers run from 100 to this bound; a layout naming
    // anything else restores no editor.
    readonly property int lastKeypanelNumber: 999
    property int nextKeypanel: 100
    // Linux takes the Windows branch: the program draws its own frame and menu.
    readonly property bool isWindows: Qt.platform.os !== "osx"
    readonly property bool isMac: Qt.platform.os === "osx"
    property bool kpsHidden: false
    property var recentKps: []
    property var globalKpEditors: []
    property int globalKpEditorsLength: 0
    readonly property alias intercomManagerDock: intercomManager
    readonly property alias propertyEditorDock: propertyEditor
    readonly property alias partyLineEditorDock: partyLineEditor
    readonly property alias ifbEditorDock: ifbEditor
    readonly property alias ifbSpecialListEditorDock: ifbSpecialListEditor
    readonly property alias specialListEditorDock: specialListEditor
    readonly property alias assignmentGroupEditorDock: assignmentGroupEditor
    readonly property alias nameEditorDock: nameEditor
    readonly property alias debugWindowDock: debugWindow
    readonly property alias mainHeader: header
    // What the editors are told has the keyboard: the intercom manager's focus
    // area by name, anything else as "Other".
    readonly property string focusText: intercomManagerView.focusArea.activeFocus
                                        ? "Intercom Manager " + intercomManagerView.focusArea.activeFocus + ": " + activeFocusItem
                                        : "Other: " + activeFocusItem

    signal updateLoading(bool state)

    objectName: "MainWindow"
    title: qsTr("ARDO PELL Intercom Management Suite")
    width: 1000
    height: 800
    // The docks' minimum sizes never widen the window past its screen: below
    // them the docking area scrolls.
    minimumWidth: 400
    minimumHeight: 400
    visibility: Window.Maximized
    visible: true
    color: "transparent"
    flags: Qt.Window

    onUpdateLoading: state => header.updateLoadingIcon(state)
    // Back from the floating names editor, which empties the property editor.
    onActiveChanged: if (active && nameEditorView.guest) nameEditorView.guest.giveBackProperties()
    onClosing: close => {
        console.log("Closing ARDO PELL Application")
        if (appModel.pendingChangesCount > 0 && !appModel.isClosing) {
            appActions.isApplicationClosing(true)
            close.accepted = false
            if (appModel.intercomConnectionStatus === 2)
                userActions.intercomDisconnecting()
            if (fileModeModel.isInFileMode)
                appActions.showFileModeConnectToIntercomDialog(true)
            else
                appActions.showPendingChangesWarningWindow(true)
            return
        }
        workspaceActions.saveLayout("autoSavedLayout")
    }
    Component.onCompleted: {
        if (isWindows)
            flags = Qt.CustomizeWindowHint | Qt.Window
        Qt.callLater(() => workspaceActions.verifyAutoSavedLayoutExists())
        DockingConfig.dockWidgetFactoryFunc = window.dockWidgetFactory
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
    RApplicationSettingsProxy {
        id: applicationSettings
        entityAlias: "applicationSettings"
    }
    RFileModeModelProxy {
        id: fileModeModel
        entityAlias: "fileModeModel"
        onShowMergeFileDialogChanged: if (fileModeModel.showMergeFileDialog) window.openMergeFileDialog()
    }

    QClipboard {
        id: clipboard
    }
    QDrag {
        id: dragBoard
    }
    QFilePathAdapter {
        id: filePathAdapter
    }
    // The configuration dialog is made when it first opens: the first
    // window neither compiles nor builds any of it.
    property var configDialog: null
    Item {
        id: macMenuContainer
    }
    // The native menu bar's module ships on macOS alone: made only there.
    function createMacMenu() {
        const component = Qt.createComponent("MacMenu.qml")
        if (component.status !== Component.Ready) {
            console.warn("Menu bar not made:", component.errorString())
            return
        }
        const menu = component.createObject(macMenuContainer, { activeIntercom: activeIntercom })
        menu.portEditorViewModel = Qt.binding(() => appState.portEditorViewModels)
        menu.openIntercomConfig.connect(window.openIntercomConfiguration)
    }

    // Restores name keypanel editors "Keypanel Editor <n>" only; the number
    // counts on past it so new editors never repeat one.
    function dockWidgetFactory(uniqueName) {
        console.log("QML: Creating dockwidget " + uniqueName)
        const match = /^Keypanel Editor ([0-9]+)$/.exec(uniqueName)
        if (!match)
            return null
        const number = Number(match[1])
        if (number < 100 || number > lastKeypanelNumber)
            return null
        return restoreKeypanel(number)
    }

    function makeKeypanel(number) {
        const component = Qt.createComponent("KPEditorKDDW.qml")
        if (component.status !== Component.Ready) {
            console.debug("Error: " + component.errorString())
            return null
        }
        const editor = component.createObject(dockingArea, { editorNumber: number, parentWindow: window })
        if (!editor) {
            console.debug("Error: " + component.errorString())
            return null
        }
        editor.focus = true
        editor.createNewKeypanel.connect(window.addKeypanelWidget)
        nextKeypanel = Math.max(nextKeypanel, number + 1)
        globalKpEditors.push(editor)
        updateGlobalKpEditorLength()
        return editor
    }
    function createKeypanel(portToOpen = -1) {
        if (nextKeypanel > lastKeypanelNumber)
            return null
        const number = nextKeypanel
        appActions.createNewKeyPanel(number)
        if (portToOpen !== -1) {
            console.log("Requesting Port #" + portToOpen)
            portEditorActions.portRequest(portToOpen, number)
        }
        return makeKeypanel(number)
    }
    function restoreKeypanel(number) {
        appActions.createNewKeyPanel(number)
        return makeKeypanel(number)
    }
    function removeKeypanelEditor(editor) {
        const at = globalKpEditors.indexOf(editor)
        if (at >= 0)
            globalKpEditors.splice(at, 1)
        updateGlobalKpEditorLength()
    }
    function liveKeypanels() {
        return globalKpEditors.filter(editor => editor && !editor.deleted)
    }
    function addKeypanelWidget(portToOpen = -1) {
        if (recentKps.length > 0 || checkKpEditorsOpen()) {
            console.log("One or more Port Editors are open, adding as tab...")
            const live = liveKeypanels()
            const focused = live.find(editor => editor.editorNumber === vsModel.activeFocusKeypanelEditor)
            const host = focused ? focused : live[0]
            const editor = createKeypanel(portToOpen)
            if (editor && host)
                host.addDockWidgetAsTab(editor)
        } else {
            console.log("Port Editor is not open, adding undocked...")
            const editor = createKeypanel(portToOpen)
            if (editor) {
                editor.setFloating(true)
                editor.open()
            }
        }
        workspaceActions.setWorkspaceChanged(true)
    }
    function deleteAllKpEditors() {
        globalKpEditors = []
        updateGlobalKpEditorLength()
        nextKeypanel = 100
    }
    function checkKpEditorsOpen() {
        return globalKpEditors.some(editor => editor && editor.isOpen)
    }
    function updateGlobalKpEditorLength() {
        globalKpEditorsLength = globalKpEditors.length
    }
    function toggleKeypanelEditors() {
        // Behind another dock's tab, the editors come to the front instead.
        const behind = liveKeypanels().filter(editor => editor.isOpen && !editor.isInFront())
        if (!kpsHidden && behind.length > 0 && !liveKeypanels().some(editor => editor.isOpen && editor.isInFront())) {
            behind.forEach(editor => editor.raise())
            behind[0].takeFocus()
            updateLoading(false)
            return
        }
        if (recentKps.length > 0 || checkKpEditorsOpen()) {
            if (!kpsHidden) {
                console.log("Port Editors are not hidden, hiding...")
                const hiddenPorts = []
                for (const editor of liveKeypanels()) {
                    editor.hidden = true
                    console.log("Closing Port Editor: " + editor.editorNumber)
                    const shownPort = editor.viewModel ? editor.viewModel.portIndex : 0
                    hiddenPorts.push(shownPort)
                    portEditorActions.onHidden(shownPort)
                    editor.close()
                }
                recentKps = hiddenPorts
                kpsHidden = true
            } else {
                console.log("Port Editors are hidden, showing...")
                for (const editor of liveKeypanels()) {
                    editor.hidden = false
                    openDockWidget(editor)
                }
                recentKps = []
                kpsHidden = false
            }
        } else {
            console.log("No KPs open, adding one...")
            addKeypanelWidget()
            kpsHidden = false
        }
        updateGlobalKpEditorLength()
        updateLoading(false)
    }
    // An open editor behind another one (a floating window or a tab) comes
    // forward; one in front closes. What opens or comes forward takes the keyboard.
    function toggleDockWidget(dw) {
        if (dw.isOpen && !dw.isInFront())
            dw.takeFocus()
        else if (dw.isOpen)
            dw.forceClose()
        else {
            dw.show()
            dw.takeFocus()
        }
    }
    function openDockWidget(dw) {
        portEditorActions.onShown(dw.editorNumber !== undefined ? dw.editorNumber : -1)
        dw.show()
        dw.takeFocus()
    }
    function toggleMaximized() {
        if (visibility === Window.Maximized)
            showNormal()
        else
            showMaximized()
    }
    function sendAllChanges() {
        appActions.previewChanges()
    }
    function openIntercomConfiguration() {
        appActions.requestIntercomConfiguration()
        if (!configDialog) {
            const component = Qt.createComponent("IntercomConfigurationDialog.qml")
            if (component.status !== Component.Ready) {
                console.warn("Configuration dialog not loaded:", component.errorString())
                return
            }
            configDialog = component.createObject(window, { objectName: "configDialog" })
        }
        configDialog.open()
        configDialog.forceActiveFocus()
    }

    // Focus moves.
    function makeTabCurrent(dw) {
        dw.setAsCurrentTab()
        dw.forceActiveFocus()
        dw.raise()
    }
    function focusDock(dw, guestFocus) {
        if (dw.isFloating) {
            dw.forceActiveFocus()
            dw.raise()
        } else {
            window.requestActivate()
            guestFocus.forceActiveFocus()
        }
        makeTabCurrent(dw)
    }
    function setKpFocus() {
        if (!checkKpEditorsOpen()) {
            toggleKeypanelEditors()
            return
        }
        const live = liveKeypanels()
        const focusedAt = live.findIndex(editor => editor.editorNumber === vsModel.activeFocusKeypanelEditor)
        // From outside the editors the keyboard goes back to the editor of the
        // moment: moving on would also move the property editor to another port.
        if (focusedAt >= 0 && !live.some(editor => editor.isFocused)) {
            focusDock(live[focusedAt], live[focusedAt].focusScopeArea)
            return
        }
        for (let step = 1; step <= live.length; ++step) {
            const editor = live[(focusedAt + step + live.length) % live.length]
            if (editor.isFocused)
                continue
            focusDock(editor, editor.focusScopeArea)
            return
        }
    }
    // After a connection: the keyboard goes to an open keypanel editor. None
    // is opened for it, and a window the person types into keeps the keyboard.
    function focusOpenKeypanel() {
        if (window.active && checkKpEditorsOpen())
            setKpFocus()
    }
    function setImFocus() {
        if (!intercomManager.isOpen)
            intercomManager.show()
        focusDock(intercomManager, intercomManagerView.focusArea)
    }
    function setPeFocus() {
        if (!propertyEditor.isOpen)
            propertyEditor.show()
        focusDock(propertyEditor, propertyEditorView)
    }
    function focusEditor(dw, guest) {
        const view = guest.made()
        if (dw.isOpen)
            view.forceActiveFocus()
        else
            dw.show()
        focusDock(dw, view)
    }
    function setPLFocus() { focusEditor(partyLineEditor, partyLineEditorView) }
    function setIFBFocus() { focusEditor(ifbEditor, ifbEditorView) }
    function setSLFocus() { focusEditor(specialListEditor, specialListEditorView) }
    function setIFBSLFocus() {
        if (activeIntercom.intercomType !== 13)
            focusEditor(ifbSpecialListEditor, ifbSpecialListEditorView)
    }
    function setAGRPFocus() {
        if (activeIntercom.intercomType !== 13)
            focusEditor(assignmentGroupEditor, assignmentGroupEditorView)
    }
    function showNames(resourceType) {
        focusEditor(nameEditor, nameEditorView)
        nameEditorActions.viewResourceType(resourceType, 10)
    }

    // File flows. Each chooser starts in the folder of the last file taken.
    readonly property url fileStartFolder: filePathAdapter.getLocalFileUrl(applicationSettings.defaultFileLocation)
    function openFile() {
        fileIOActions.setOpeningFileValue(true)
        loadDialog.open()
    }
    function saveFile() {
        if (appModel.intercomConnectionStatus === 2 && !fileModeModel.isInFileMode) {
            saveFileAs()
        } else {
            fileIOActions.setSavingFileValue(true)
            appActions.previewChanges()
        }
    }
    function saveFileAs() {
        fileIOActions.setSavingFileValue(true)
        saveDialog.open()
    }
    function mergeFile() {
        fileIOActions.setMergingFileValue(true)
        if (appModel.pendingChangesCount > 0) {
            if (fileModeModel.isInFileMode)
                appActions.showFileModeConnectToIntercomDialog(true)
            else
                appActions.showPendingChangesWarningWindow(true)
        } else {
            openMergeFileDialog()
        }
    }
    function openMergeFileDialog() {
        mergeDialog.open()
    }

    FileChooser {
        id: loadDialog
        objectName: "openFileChooser"
        opening: true
        title: qsTr("Open Setup File") + " - " + window.title
        extension: "kwb"
        filterText: qsTr("KWB files (*.kwb)")
        startFolder: window.fileStartFolder
        transientParent: window
        onAccepted: path => {
            userActions.intercomDisconnect()
            appActions.defaultFileLocationChanged(path)
            fileIOActions.openFile(path)
            fileIOActions.setOpeningFileValue(false)
        }
        // Called off, the open takes back only a disconnection it had begun:
        // an intercom already left stays left, and none is shown online.
        onRejected: {
            if (appModel.intercomConnectionStatus === 3)
                userActions.intercomDisconnecting()
            fileIOActions.setOpeningFileValue(false)
        }
    }
    FileChooser {
        id: saveDialog
        objectName: "saveFileChooser"
        title: qsTr("Save Setup File") + " - " + window.title
        extension: "kwb"
        filterText: qsTr("KWB files (*.kwb)")
        startFolder: window.fileStartFolder
        transientParent: window
        onAccepted: path => {
            fileIOActions.setFilePath(path)
            appActions.defaultFileLocationChanged(path)
            appActions.showSaveFileProgressDialog(true)
            if (fileModeModel.isInFileMode)
                appActions.previewChanges()
            else
                fileIOActions.saveFile(path)
        }
        onRejected: fileIOActions.setSavingFileValue(false)
    }
    FileChooser {
        id: mergeDialog
        objectName: "mergeFileChooser"
        opening: true
        title: qsTr("Merge Setup File") + " - " + window.title
        extension: "kwb"
        filterText: qsTr("KWB files (*.kwb)")
        startFolder: window.fileStartFolder
        transientParent: window
        onAccepted: path => {
            appActions.defaultFileLocationChanged(path)
            fileIOActions.mergeFile(path, false)
            appActions.showMergeFileProgressDialog(true)
            fileIOActions.setShowMergeFileDialog(false)
            fileIOActions.setMergingFileValue(false)
        }
        onRejected: {
            fileIOActions.setShowMergeFileDialog(false)
            fileIOActions.setMergingFileValue(false)
        }
    }

    // Function keys act while this window is active; the file keys everywhere.
    Shortcut { sequence: "Ctrl+Shift+F"; onActivated: { if (!intercomManager.isOpen) intercomManager.show(); intercomManagerView.setSearchFocus() } }
    Shortcut { sequence: "F2"; onActivated: window.setKpFocus() }
    Shortcut { sequence: "F3"; onActivated: window.setPLFocus() }
    Shortcut { sequence: "F4"; onActivated: window.setIFBFocus() }
    Shortcut { objectName: "ifbSpecialListShortcut"; sequence: "F5"; enabled: activeIntercom.intercomType !== 13; onActivated: window.setIFBSLFocus() }
    Shortcut { sequence: "F6"; onActivated: window.setSLFocus() }
    Shortcut { sequence: "Ctrl+F9"; onActivated: window.setAGRPFocus() }
    Shortcut { sequence: "F10"; onActivated: window.sendAllChanges() }
    Shortcut { sequence: "F11"; onActivated: window.setPeFocus() }
    Shortcut { sequence: "F12"; onActivated: window.setImFocus() }
    Shortcut { sequence: "Shift+F2"; onActivated: window.showNames(0) }
    Shortcut { sequence: "Shift+F3"; onActivated: window.showNames(1) }
    Shortcut { sequence: "Shift+F4"; onActivated: window.showNames(2) }
    Shortcut { sequence: "Shift+F5"; onActivated: window.showNames(3) }
    Shortcut { sequence: "Alt+Shift+F5"; onActivated: window.showNames(14) }
    Shortcut { sequence: "Shift+F6"; onActivated: window.showNames(4) }
    Shortcut { sequence: "Shift+F7"; onActivated: window.showNames(5) }
    Shortcut { sequence: "Ctrl+Shift+F8"; onActivated: window.showNames(9) }
    Shortcut { sequence: "Ctrl+Shift+F9"; onActivated: window.showNames(13) }
    Shortcut { sequence: StandardKey.Open; context: Qt.ApplicationShortcut; onActivated: FileOpenDecision.openFile(appModel, fileModeModel, appActions, userActions, fileIOActions, window) } // qmllint disable unqualified
    Shortcut {
        sequence: StandardKey.Save // qmllint disable unqualified
        context: Qt.ApplicationShortcut
        enabled: fileModeModel.isInFileMode || appModel.intercomConnectionStatus === 2
        onActivated: window.saveFile()
    }
    Shortcut {
        sequence: StandardKey.SaveAs // qmllint disable unqualified
        context: Qt.ApplicationShortcut
        enabled: fileModeModel.isInFileMode
        onActivated: window.saveFileAs()
    }
    Shortcut {
        sequence: "Ctrl+M"
        context: Qt.ApplicationShortcut
        enabled: fileModeModel.isInFileMode || appModel.intercomConnectionStatus === 2
        onActivated: window.mergeFile()
    }

    Rectangle {
        anchors.fill: parent
        color: Style.screenColor
        border.width: 2
        border.color: "black"
    }

    MainHeader {
        id: header
        objectName: "mainHeader"
        width: parent.width
        parentWindow: window
        keyPanelEditorCount: window.kpsHidden ? 0 : window.globalKpEditorsLength
        isIntercomManagerOpen: intercomManager.isOpen
        isPropertyManagerOpen: propertyEditor.isOpen
        isPartyLineEditorOpen: partyLineEditor.isOpen
        isIFBEditorOpen: ifbEditor.isOpen
        isIFBSpecialListEditorOpen: ifbSpecialListEditor.isOpen
        isSpecialListEditorOpen: specialListEditor.isOpen
        isAssignmentGroupEditorOpen: assignmentGroupEditor.isOpen
        isNameEditorOpen: nameEditor.isOpen
        intercomManagerWidgetItem: intercomManager
        propertyEditorWidgetItem: propertyEditor
        partyLineEditorWidgetItem: partyLineEditor
        ifbEditorWidgetItem: ifbEditor
        ifbSpecialListEditorWidgetItem: ifbSpecialListEditor
        specialListEditorWidgetItem: specialListEditor
        assignmentGroupEditorWidgetItem: assignmentGroupEditor
        nameEditorWidgetItem: nameEditor
        onOpenIntercomManager: window.openDockWidget(intercomManager)
        onOpenPropertyEditor: window.openDockWidget(propertyEditor)
        onOpenPartyLineEditor: window.openDockWidget(partyLineEditor)
        onOpenIfbEditor: window.openDockWidget(ifbEditor)
        onOpenIfbSpecialListEditor: window.openDockWidget(ifbSpecialListEditor)
        onOpenSpecialListEditor: window.openDockWidget(specialListEditor)
        onOpenNamesEditor: window.openDockWidget(nameEditor)
        onOpenAssignmentGroupEditor: window.openDockWidget(assignmentGroupEditor)
        onOpenDebugWindow: window.openDockWidget(debugWindow)
        onOpenKeypanelEditor: window.addKeypanelWidget()
        onOpenIntercomConfig: window.openIntercomConfiguration()
        onMainToolbarSearchButtonClicked: {
            window.openDockWidget(intercomManager)
            intercomManagerView.focusArea.forceActiveFocus()
            intercomManagerView.setSearchFocus()
        }
    }

    ScrollingBody {
        id: dockingScroller
        objectName: "dockingScroller"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentMinimumWidth: dockingArea.minimumSize.width
        contentMinimumHeight: dockingArea.minimumSize.height

        DockingArea {
            id: dockingArea
            objectName: "MainLayout-1"
            uniqueName: "MainLayout-1"
            width: parent.width
            height: parent.height
            // Docks that do not fit the window side by side are tabbed together.
            room: Qt.size(dockingScroller.width, dockingScroller.height)

            DockWidget {
                id: intercomManager
                uniqueName: "Intercom Manager"
                title: "Intercom Manager;0"
                onIsOpenChanged: isOpen ? intercomManagerView.focusArea.forceActiveFocus() : intercomManagerView.focusArea.focus = false
                // Focus the dock gains goes on to its guest; focus it loses stays lost.
                onIsFocusedChanged: if (isFocused) intercomManagerView.focusArea.forceActiveFocus()
                IntercomManager {
                    id: intercomManagerView
                    // Room for the list's fixed columns and a readable description.
                    property size kddockwidgets_min_size: Qt.size(280, -1)
                    parentWindow: window
                    dockWidgetFocus: intercomManager.isFocused
                    kpeditorList: window.globalKpEditors
                    onOpenKeypanelEditor: portIndex => window.addKeypanelWidget(portIndex)
                }
            }
            DockWidget {
                id: propertyEditor
                uniqueName: "Properties"
                title: "Properties;1"
                onIsOpenChanged: {
                    console.log("Property Editor Open: " + isOpen)
                    if (isOpen)
                        propertyEditorActions.onOpen()
                    else
                        propertyEditorActions.onClose()
                }
                onIsFocusedChanged: if (isFocused) propertyEditorView.takeFocus()
                PropertyEditor {
                    id: propertyEditorView
                    property size kddockwidgets_min_size: Qt.size(220, -1)
                    parentWindow: window
                    dockWidgetFocus: propertyEditor.isFocused
                    focusedWidget: window.focusText
                    focusedComponent: window.activeFocusItem
                }
            }
            DockWidget {
                id: partyLineEditor
                uniqueName: "PL Editor"
                title: "PL Editor;2"
                onIsOpenChanged: isOpen ? (partyLineEditorActions.partyLineEditorOpen(), partyLineEditorView.made().forceActiveFocus())
                                        : partyLineEditorActions.partyLineEditorClose()
                DockGuestLoader {
                    id: partyLineEditorView
                    dock: partyLineEditor
                    kddockwidgets_min_size: Qt.size(427, -1)
                    sourceComponent: Component {
                        PartyLineEditor {
                            parentWindow: window
                            dock: partyLineEditor
                            dockWidgetFocus: partyLineEditor.isFocused
                            focusedWidget: window.focusText
                            focusedComponent: window.activeFocusItem
                            onCreateNewKeypanel: portIndex => window.addKeypanelWidget(portIndex)
                        }
                    }
                }
            }
            DockWidget {
                id: ifbEditor
                uniqueName: "IFB Editor"
                title: "IFB Editor;3"
                onIsOpenChanged: isOpen ? (ifbEditorActions.iFBEditorOpen(), ifbEditorView.made().forceActiveFocus())
                                        : ifbEditorActions.iFBEditorClose()
                DockGuestLoader {
                    id: ifbEditorView
                    dock: ifbEditor
                    kddockwidgets_min_size: Qt.size(424, -1)
                    sourceComponent: Component {
                        IFBEditor {
                            parentWindow: window
                            dock: ifbEditor
                            dockWidgetFocus: ifbEditor.isFocused
                            focusedWidget: window.focusText
                            focusedComponent: window.activeFocusItem
                            onCreateNewKeypanel: portIndex => window.addKeypanelWidget(portIndex)
                        }
                    }
                }
            }
            DockWidget {
                id: ifbSpecialListEditor
                uniqueName: "IFB SL Editor"
                title: "IFB SL Editor;4"
                onIsOpenChanged: isOpen ? (ifbSpecialListEditorActions.iFBSpecialListEditorOpen(), ifbSpecialListEditorView.made().forceActiveFocus())
                                        : ifbSpecialListEditorActions.iFBSpecialListEditorClose()
                DockGuestLoader {
                    id: ifbSpecialListEditorView
                    dock: ifbSpecialListEditor
                    kddockwidgets_min_size: Qt.size(358, -1)
                    sourceComponent: Component {
                        IFBSpecialListEditor {
                            parentWindow: window
                            dock: ifbSpecialListEditor
                            dockWidgetFocus: ifbSpecialListEditor.isFocused
                            focusedWidget: window.focusText
                            focusedComponent: window.activeFocusItem
                            onCreateNewKeypanel: portIndex => window.addKeypanelWidget(portIndex)
                        }
                    }
                }
            }
            DockWidget {
                id: specialListEditor
                uniqueName: "SL Editor"
                title: "SL Editor;5"
                onIsOpenChanged: isOpen ? (specialListEditorActions.specialListEditorOpen(), specialListEditorView.made().forceActiveFocus())
                                        : specialListEditorActions.specialListEditorClose()
                DockGuestLoader {
                    id: specialListEditorView
                    dock: specialListEditor
                    kddockwidgets_min_size: Qt.size(358, -1)
                    sourceComponent: Component {
                        SpecialListEditor {
                            parentWindow: window
                            dock: specialListEditor
                            dockWidgetFocus: specialListEditor.isFocused
                            focusedWidget: window.focusText
                            focusedComponent: window.activeFocusItem
                            onCreateNewKeypanel: portIndex => window.addKeypanelWidget(portIndex)
                        }
                    }
                }
            }
            DockWidget {
                id: assignmentGroupEditor
                uniqueName: "AGRP Editor"
                title: "AGRP Editor;9"
                onIsOpenChanged: isOpen ? (assignmentGroupEditorActions.assignmentGroupEditorOpen(), assignmentGroupEditorView.made().forceActiveFocus())
                                        : assignmentGroupEditorActions.assignmentGroupEditorClose()
                DockGuestLoader {
                    id: assignmentGroupEditorView
                    dock: assignmentGroupEditor
                    kddockwidgets_min_size: Qt.size(358, -1)
                    sourceComponent: Component {
                        AssignmentGroupEditor {
                            parentWindow: window
                            dock: assignmentGroupEditor
                            dockWidgetFocus: assignmentGroupEditor.isFocused
                            focusedWidget: window.focusText
                            focusedComponent: window.activeFocusItem
                            onCreateNewKeypanel: portIndex => window.addKeypanelWidget(portIndex)
                        }
                    }
                }
            }
            DockWidget {
                id: nameEditor
                uniqueName: "Names Editor"
                title: "Names Editor;10"
                onIsOpenChanged: {
                    if (isOpen) {
                        if (!isFloating)
                            setFloating(true)
                        nameEditorActions.nameEditorOpen()
                        nameEditorView.made().forceActiveFocus()
                    } else {
                        nameEditorActions.nameEditorClose()
                    }
                }
                DockGuestLoader {
                    id: nameEditorView
                    dock: nameEditor
                    // Its table scrolls its own rows: it needs room for its
                    // bars and a few rows, and opens floating taller, so a
                    // short window's body never scrolls beside the table.
                    kddockwidgets_min_size: Qt.size(1080, 320)
                    preferredFloatingSize: Qt.size(1080, 600)
                    sourceComponent: Component {
                        NameEditor {
                            parentWindow: window
                            dockWidget: nameEditor
                            dockWidgetFocus: nameEditor.isFocused
                            focusedWidget: window.focusText
                            focusedComponent: window.activeFocusItem
                        }
                    }
                }
            }
            DockWidget {
                id: debugWindow
                uniqueName: "Debug Window"
                title: "Debug Window"
                Column {
                    DebugWindow {
                        width: 300
                        height: 200
                    }
                    Row {
                        spacing: 6
                        ToolbarButton { contentText: "Click Float"; onClicked: debugWindow.setFloating(true) }
                        ToolbarButton { contentText: "Toggle Maximized"; onClicked: { debugWindow.setFloating(true); debugWindow.toggleMaximized() } }
                        ToolbarButton { contentText: "Click Close"; onClicked: debugWindow.close() }
                    }
                }
            }

            Component.onCompleted: {
                addDockWidget(intercomManager, DockingArea.Left)
                const first = window.createKeypanel()
                if (first)
                    addDockWidget(first, DockingArea.Right, null, 0.72)
                addDockWidget(propertyEditor, DockingArea.Right, null, 0.15)
                for (const dw of [partyLineEditor, ifbEditor, ifbSpecialListEditor, specialListEditor, assignmentGroupEditor])
                    addDockWidget(dw, DockingArea.Left, propertyEditor, 0.30, true)
                if (window.isMac) {
                    window.flags = Qt.Window
                    window.createMacMenu()
                }
            }
        }
    }
}
