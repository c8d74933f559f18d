import QtQuick
import QtQuick.Layouts
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import "FileOpenDecision.js" as FileOpenDecision

// The strip across the top of the main window: title bar, intercom bar and
// toolbar. It also hosts every application-wide dialog, one loader each,
// active exactly while its visual-state flag is true.
Item {
    id: root

    property var parentWindow: null
    property Item intercomManagerWidgetItem: null
    property Item propertyEditorWidgetItem: null
    property Item partyLineEditorWidgetItem: null
    property Item ifbEditorWidgetItem: null
    property Item ifbSpecialListEditorWidgetItem: null
    property Item specialListEditorWidgetItem: null
    property Item assignmentGroupEditorWidgetItem: null
    property Item nameEditorWidgetItem: null
    property bool isIntercomManagerOpen: false
    property bool isPropertyManagerOpen: false
    property bool isPartyLineEditorOpen: false
    property bool isIFBEditorOpen: false
    property bool isIFBSpecialListEditorOpen: false
    property bool isSpecialListEditorOpen: false
    property bool isAssignmentGroupEditorOpen: false
    property bool isNameEditorOpen: false
    property int keyPanelEditorCount: 0
    property bool connectToNewIntercom: false
    property string newConnectionString: ""
    property alias pendingChangeDialogLoader: pendingChangeDialogLoader
    property alias fileModeConnectToIntercomLoader: fileModeConnectToIntercomLoader
    property alias hamburgerButton: hamburgerButton
    property alias recentIntercomsPopup: recentIntercomsPopup
    property alias disconnectWarningDialog: disconnectWarningDialog
    readonly property bool isWindows: parentWindow ? parentWindow.isWindows === true : false
    readonly property bool isMac: parentWindow ? parentWindow.isMac === true : false
    readonly property bool connected: appModel.intercomConnectionStatus === 2
    readonly property bool fileMode: fileModeModel.isInFileMode
    property bool loading: false

    signal openIntercomManager
    signal openKeypanelEditor
    signal openPropertyEditor
    signal openPartyLineEditor
    signal openIfbEditor
    signal openIfbSpecialListEditor
    signal openSpecialListEditor
    signal openNamesEditor
    signal openAssignmentGroupEditor
    signal openDebugWindow
    signal openIntercomConfig
    signal mainToolbarSearchButtonClicked
    signal updateLoadingIcon(bool state)

    onUpdateLoadingIcon: state => root.loading = state

    function connectTo(connectionString) {
        userActions.intercomConnect(connectionString)
        appActions.updateConnectionString(connectionString, !Utility.isIPAddress(connectionString))
    }
    function leaveFileMode() {
        if (appModel.pendingChangesCount > 0) {
            userActions.intercomDisconnecting()
            appActions.showFileModeConnectToIntercomDialog(true)
        } else {
            userActions.intercomDisconnect()
            appActions.showAvailableIntercomWindow(true)
        }
    }
    function connectButtonClicked(mouse) {
        if (mouse.button === Qt.RightButton) {
            if (recentIntercomsPopup.opened) {
                recentIntercomsPopup.close()
            } else {
                recentIntercomsPopup.open()
                recentIntercomsPopup.forceActiveFocus()
            }
            return
        }
        if (fileMode)
            leaveFileMode()
        else if (connected)
            appActions.showIntercomInformationWindow(true)
        else
            appActions.showAvailableIntercomWindow(true)
        appActions.clearConnectionString()
    }
    function recentIntercomSelected(entry) {
        const target = entry.connectionString
        if (connected && appModel.pendingChangesCount === 0) {
            userActions.intercomDisconnecting()
            disconnectWarningDialog.connectionString = target
            disconnectWarningDialog.open()
        } else if (connected && fileMode) {
            userActions.intercomDisconnecting()
            appActions.showFileModeConnectToIntercomDialog(true)
            holdSwitch(target, fileModeConnectToIntercomLoader)
        } else if (connected) {
            appActions.showPendingChangesWarningWindow(true)
            holdSwitch(target, pendingChangeDialogLoader)
        } else {
            connectTo(target)
        }
    }
    // The intercom picked while changes are pending waits for the dialog
    // that asks about them, which connects to it after its own flow; made
    // later, in its turn, the dialog takes it as it is made.
    function holdSwitch(target, loader) {
        connectToNewIntercom = true
        newConnectionString = target
        if (loader.item)
            handSwitch(loader.item)
    }
    function handSwitch(dialog) {
        dialog.connectToNewIntercom = connectToNewIntercom
        dialog.newConnectionString = newConnectionString
    }
    // A switch called off goes with its dialog: nothing of it is left for a
    // later flow (a save completed in file mode) to carry out.
    function dropSwitch() {
        connectToNewIntercom = false
        newConnectionString = ""
    }
    function dropSwitchUnlessDisconnecting() {
        if (appModel.intercomConnectionStatus !== 3)
            dropSwitch()
    }
    function toggle(item) {
        if (item)
            parentWindow.toggleDockWidget(item)
    }

    height: (isWindows ? 22 : 0) + 34 + 34

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RVisualStateModelProxy {
        id: vsModel
        entityAlias: "vsModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RFileModeModelProxy {
        id: fileModeModel
        entityAlias: "fileModeModel"
        onIsFileSaveCompletedChanged: {
            if (!(fileModeModel.isFileSaveCompleted && fileModeModel.isInFileMode))
                return
            if (root.connectToNewIntercom) {
                userActions.intercomDisconnect()
                root.connectTo(root.newConnectionString)
                root.connectToNewIntercom = false
            } else if (fileModeModel.openingFile) {
                root.parentWindow.openFile()
            } else if (appModel.intercomConnectionStatus === 3) {
                appActions.showAvailableIntercomWindow(true)
                userActions.intercomDisconnect()
            }
        }
    }

    Column {
        anchors.fill: parent

        Loader {
            objectName: "titleBarLoader"
            active: root.isWindows
            width: parent.width
            height: active ? 22 : 0
            sourceComponent: WindowsMenu {
                parentWindow: root.parentWindow
            }
        }

        // The intercom bar.
        Row {
            id: intercomBar
            width: parent.width
            height: 34
            spacing: 6

            MainHamburgerMenuButton {
                id: hamburgerButton
                objectName: "hamburgerButton"
                visible: root.isWindows
                anchors.verticalCenter: parent.verticalCenter
                onOpenIntercomManager: root.openIntercomManager()
                onOpenKeypanelEditor: root.openKeypanelEditor()
                onOpenPartyLineEditor: root.openPartyLineEditor()
                onOpenIfbEditor: root.openIfbEditor()
                onOpenIfbSpecialListEditor: root.openIfbSpecialListEditor()
                onOpenSpecialListEditor: root.openSpecialListEditor()
                onOpenNamesEditor: root.openNamesEditor()
                onOpenAssignmentGroupEditor: root.openAssignmentGroupEditor()
                onOpenPropertyEditor: root.openPropertyEditor()
                onOpenDebugWindow: root.openDebugWindow()
                onOpenIntercomConfig: root.openIntercomConfig()
            }
            Item {
                id: connectCell
                // Wide enough for the button, which grows in file mode.
                width: Math.max(100, connectButton.width)
                height: parent.height
                ConnectButton {
                    id: connectButton
                    objectName: "connectButton"
                    anchors.centerIn: parent
                    connected: appModel.intercomConnectionStatus
                    onClicked: mouse => root.connectButtonClicked(mouse)
                }
            }
            ConnectSetupButton {
                objectName: "connectSetupButton"
                anchors.verticalCenter: parent.verticalCenter
                onClicked: appActions.showAppSettingsWindow(true)
            }
            Rectangle {
                width: intercomBar.width - x
                height: parent.height
                color: Style.listBackgroundColor
                // What a narrow window has no room for folds into its menu.
                OverflowRow {
                    objectName: "statusArea"
                    anchors.fill: parent
                    leftPadding: 8
                    spacing: 18
                    Row {
                        spacing: 4
                        anchors.verticalCenter: parent.verticalCenter
                        PendingChangeIndicator {
                            objectName: "pendingChangeIndicator"
                            changes: appModel.pendingChangesCount
                        }
                        ResetFilterButton {
                            objectName: "clearPendingButton"
                            visible: appModel.pendingChangesCount > 0
                            buttonSize: 16
                            anchors.verticalCenter: parent.verticalCenter
                            toolTipText: qsTr("Clear all pending changes without sending them and revert to the current intercom settings")
                            onClicked: appActions.showClearPendingChangesWindow(true)
                        }
                        UpdateAllButton {
                            objectName: "sendAllButton"
                            enabled: appModel.pendingChangesCount > 0 && !root.fileMode
                            toolTipText: qsTr("Send all pending changes to the intercom")
                            onClicked: appActions.previewChanges()
                        }
                    }
                    StatusText {
                        objectName: "intercomStatusText"
                        anchors.verticalCenter: parent.verticalCenter
                        titleText: qsTr("INTERCOM")
                        contentText: activeIntercom.deviceName !== "" ? activeIntercom.deviceName : "---"
                        toolTipText: activeIntercom.deviceName !== "" ? qsTr("The name of the connected intercom")
                                     : root.connected ? qsTr("The connected intercom has no name")
                                                      : qsTr("No intercom connected, name not available")
                        onClicked: appActions.showIntercomInformationWindow(true)
                    }
                    Rectangle {
                        objectName: "statusLamp"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 12
                        height: 12
                        radius: 6
                        color: root.fileMode ? Style.greyLED : root.connected ? Style.greenLED : Style.redLED
                    }
                    StatusText {
                        objectName: "typeStatusText"
                        anchors.verticalCenter: parent.verticalCenter
                        titleText: qsTr("TYPE")
                        contentText: activeIntercom.intercomType !== 0
                                     ? Utility.intercomTypeToString(activeIntercom.intercomType, false) : "---"
                        toolTipText: activeIntercom.intercomType !== 0 ? qsTr("The type of the connected intercom")
                                                                       : qsTr("No intercom connected, type not available")
                    }
                    StatusText {
                        objectName: "portsStatusText"
                        anchors.verticalCenter: parent.verticalCenter
                        titleText: qsTr("PORTS")
                        contentText: activeIntercom.portCount !== 0 ? String(activeIntercom.portCount) : "---"
                        toolTipText: activeIntercom.portCount !== 0
                                     ? qsTr("The number of ports on the connected intercom")
                                     : qsTr("No intercom connected, number of ports not available")
                    }
                    StatusText {
                        objectName: "framesStatusText"
                        anchors.verticalCenter: parent.verticalCenter
                        titleText: qsTr("FRAMES")
                        contentText: activeIntercom.frameCount !== 0 ? String(activeIntercom.frameCount) : "---"
                        toolTipText: activeIntercom.frameCount !== 0
                                     ? qsTr("The number of physical frames on the connected intercom")
                                     : qsTr("No intercom connected, number of frames not available")
                    }
                    StatusText {
                        objectName: "vizedoStatusText"
                        anchors.verticalCenter: parent.verticalCenter
                        titleText: qsTr("VIZEDO")
                        contentText: Utility.vizedoStatusToString(appModel.vizedoConnectionStatus)
                        toolTipText: qsTr("Connection status to ARDO Vizedo service")
                    }
                    Rectangle {
                        readonly property bool overflowAvailable: root.fileMode
                        anchors.verticalCenter: parent.verticalCenter
                        width: 1
                        height: 25
                        color: Colors.gray03
                    }
                    StatusText {
                        id: fileNameText
                        objectName: "fileNameStatusText"
                        readonly property bool overflowAvailable: root.fileMode
                        anchors.verticalCenter: parent.verticalCenter
                        titleText: qsTr("FILE NAME")
                        contentText: fileModeModel.importedFileString
                        capitalizeContextText: false
                        onContainsMouseChanged: if (containsMouse) fileNamePopup.open()
                        FileNamePopup {
                            id: fileNamePopup
                            objectName: "fileNamePopup"
                            y: parent.height
                        }
                    }
                    Rectangle {
                        objectName: "busyIndicator"
                        readonly property bool overflowAvailable: root.loading
                        anchors.verticalCenter: parent.verticalCenter
                        width: 120
                        height: 10
                        radius: 3
                        color: Colors.selectionOn
                        TavroIndeterminateProgressBar {
                            anchors.fill: parent
                            indeterminate: root.loading
                        }
                    }
                }
            }
        }

        // The toolbar.
        Item {
            width: parent.width
            height: 34

            Row {
                id: leftGroup
                x: 10
                spacing: 12
                anchors.verticalCenter: parent.verticalCenter
                SearchIcon {
                    objectName: "searchIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: root.mainToolbarSearchButtonClicked()
                }
                Rectangle {
                    width: 1
                    height: 22
                    color: Colors.grey_text_3a
                }
                Image {
                    objectName: "openIcon"
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Open a local intercom file")
                    Accessible.onPressAction: openArea.clicked(null)
                    activeFocusOnTab: true
                    Keys.onSpacePressed: openArea.clicked(null)
                    Keys.onReturnPressed: openArea.clicked(null)
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 18
                    source: openArea.containsMouse ? "loadIconHover.png" : "loadFileIcon.png"
                    MouseArea {
                        id: openArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: FileOpenDecision.openFile(appModel, fileModeModel, appActions, userActions,
                                                             fileIOActions, root.parentWindow)
                    }
                    TavroToolTip {
                        visible: openArea.containsMouse
                        headline: root.isMac ? "CMD + O" : "CTRL + O"
                        contentText: qsTr("Open a local intercom file.")
                    }
                    FocusMark {}
                }
                Image {
                    objectName: "saveIcon"
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Save changes to file")
                    Accessible.onPressAction: if (enabled) root.parentWindow.saveFile()
                    activeFocusOnTab: true
                    Keys.onSpacePressed: root.parentWindow.saveFile()
                    Keys.onReturnPressed: root.parentWindow.saveFile()
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: root.fileMode || root.connected
                    width: 17
                    height: 17
                    source: !enabled ? "saveIconDisabled.png" : saveArea.containsMouse ? "saveIconHover.png" : "saveFileIcon.png"
                    MouseArea {
                        id: saveArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: root.parentWindow.saveFile()
                    }
                    TavroToolTip {
                        visible: saveArea.containsMouse && parent.enabled
                        headline: root.isMac ? "CMD + S" : "CTRL + S"
                        contentText: qsTr("Save changes to file")
                    }
                    FocusMark {}
                }
                Rectangle {
                    width: 1
                    height: 22
                    color: Colors.grey_text_3a
                }
            }

            // Centred while it fits between the side groups; what does not
            // fold into its menu.
            OverflowRow {
                id: editorButtons
                objectName: "editorButtons"
                readonly property real from: leftGroup.x + leftGroup.width + 12
                readonly property real to: workspacesButton.x - 12
                readonly property bool fits: naturalWidth <= to - from
                x: fits ? Math.max(from, Math.min((parent.width - naturalWidth) / 2, to - naturalWidth)) : from
                width: fits ? naturalWidth : Math.max(0, to - from)
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Rectangle {
                    width: 1
                    height: 24
                    color: Style.mainHeader.seperator
                }
                ActionButton {
                    objectName: "intercomButton"
                    text: qsTr("INTERCOM")
                    selected: root.isIntercomManagerOpen
                    toolTipText: qsTr("Show/hide the intercom manager window")
                    onClicked: root.toggle(root.intercomManagerWidgetItem)
                }
                ComboButton {
                    objectName: "keypanelButton"
                    // In the menu: its left part's toggle of the keypanel editors.
                    function overflowTrigger() { leftClicked() }
                    state: "Add"
                    text: qsTr("KEYPANEL")
                    textColor: Style.textColor.normal
                    selected: root.keyPanelEditorCount > 0
                    rightDisabled: root.parentWindow ? root.parentWindow.kpsHidden === true : false
                    leftToolTipText: qsTr("Show/hide the keypanel editor windows")
                    rightToolTipText: qsTr("Open additional keypanel editor window")
                    onLeftClicked: {
                        root.parentWindow.updateLoading(true)
                        keypanelToggleDelay.start()
                    }
                    onRightClicked: root.openKeypanelEditor()
                    Timer {
                        id: keypanelToggleDelay
                        interval: 250
                        onTriggered: root.parentWindow.toggleKeypanelEditors()
                    }
                }
                ActionButton {
                    objectName: "plButton"
                    text: qsTr("PL")
                    selected: root.isPartyLineEditorOpen
                    toolTipText: qsTr("Show/hide the party line editor window")
                    onClicked: root.toggle(root.partyLineEditorWidgetItem)
                }
                ActionButton {
                    objectName: "ifbButton"
                    text: qsTr("IFB")
                    selected: root.isIFBEditorOpen
                    toolTipText: qsTr("Show/hide the IFB editor window")
                    onClicked: root.toggle(root.ifbEditorWidgetItem)
                }
                ActionButton {
                    objectName: "ifbSlButton"
                    readonly property bool overflowAvailable: activeIntercom.intercomType !== 13
                    text: qsTr("IFB SL")
                    selected: root.isIFBSpecialListEditorOpen
                    toolTipText: qsTr("Show/hide the IFB special list editor window")
                    onClicked: root.toggle(root.ifbSpecialListEditorWidgetItem)
                }
                ActionButton {
                    objectName: "slButton"
                    text: qsTr("SL")
                    selected: root.isSpecialListEditorOpen
                    toolTipText: qsTr("Show/hide the special list editor window")
                    onClicked: root.toggle(root.specialListEditorWidgetItem)
                }
                ActionButton {
                    objectName: "agrpButton"
                    readonly property bool overflowAvailable: activeIntercom.intercomType !== 13
                    text: qsTr("AGRP")
                    selected: root.isAssignmentGroupEditorOpen
                    toolTipText: qsTr("Show/hide the assignment group editor window")
                    onClicked: root.toggle(root.assignmentGroupEditorWidgetItem)
                }
                ActionButton {
                    objectName: "namesButton"
                    text: qsTr("NAMES")
                    selected: root.isNameEditorOpen
                    toolTipText: qsTr("Show/hide the name editor window")
                    onClicked: root.toggle(root.nameEditorWidgetItem)
                }
                ActionButton {
                    objectName: "propertiesButton"
                    text: qsTr("PROPERTIES")
                    selected: root.isPropertyManagerOpen
                    toolTipText: qsTr("Show/hide the properties editor window")
                    onClicked: root.toggle(root.propertyEditorWidgetItem)
                }
                Rectangle {
                    width: 1
                    height: 24
                    color: Style.mainHeader.seperator
                }
            }

            WorkspacesButton {
                id: workspacesButton
                objectName: "workspacesButton"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    RecentIntercomsPopup {
        id: recentIntercomsPopup
        objectName: "recentIntercomsPopup"
        x: connectCell.x + 14 + (root.isWindows ? hamburgerButton.width + intercomBar.spacing : 0)
        y: (root.isWindows ? 22 : 0) + 28
        onItemSelected: entry => {
            close()
            root.recentIntercomSelected(entry)
        }
    }
    IntercomDisconnectWarningDialog {
        id: disconnectWarningDialog
        objectName: "disconnectWarningDialog"
        onProceed: value => {
            userActions.intercomDisconnect()
            root.connectTo(value)
        }
    }

    // Dialog hosting: each host is active exactly while its flag is true, and
    // shows its dialog in its turn (DialogHost): the notices, which the
    // program raises on a gateway's answer or a link's change, wait for the
    // dialog shown.
    DialogHost {
        objectName: "ConnectToIntercomDialogLoader"
        active: vsModel.isIntercomConnectWindowVisible
        flagAction: appActions.showIntercomConnectWindow
        source: "ConnectToIntercomDialog.qml"
    }
    DialogHost {
        objectName: "ConnectingDialogLoader"
        notice: true
        active: vsModel.isIntercomConnectingWindowVisible
        flagAction: appActions.showIntercomConnectingWindow
        source: "ConnectingDialog.qml"
    }
    DialogHost {
        objectName: "ConnectionSuccessfulDialogLoader"
        notice: true
        active: vsModel.isIntercomConnectSuccessWindowVisible
        flagAction: appActions.showIntercomConnectSuccessWindow
        source: "ConnectionSuccessfulDialog.qml"
    }
    DialogHost {
        objectName: "ConnectionNotSuccessfulDialogLoader"
        notice: true
        active: vsModel.isIntercomConnectFailureWindowVisible
        flagAction: appActions.showIntercomConnectNotSuccessfulWindow
        source: "ConnectionNotSuccessfulDialog.qml"
    }
    DialogHost {
        objectName: "CapabilityConflictDialogLoader"
        notice: true
        active: vsModel.isIntercomCapabilityConflictWindowVisible
        flagAction: appActions.showIntercomCapabilityConflictWindow
        source: "CapabilityConflictDialog.qml"
    }
    DialogHost {
        objectName: "AvailableIntercomsLoader"
        active: vsModel.isAvailableIntercomWindowVisible
        flagAction: appActions.showAvailableIntercomWindow
        source: "AvailableIntercoms.qml"
    }
    DialogHost {
        objectName: "IntercomInfoDialogLoader"
        active: vsModel.isIntercomInformationWindowVisible
        flagAction: appActions.showIntercomInformationWindow
        source: "IntercomInfoDialog.qml"
    }
    DialogHost {
        objectName: "IntercomLoginDialogLoader"
        notice: true
        active: vsModel.isIntercomLoginWindowVisible
        flagAction: appActions.showIntercomLoginWindow
        source: "IntercomLoginDialog.qml"
    }
    DialogHost {
        objectName: "AboutTavroDialogLoader"
        active: vsModel.isAppAboutWindowVisible
        flagAction: appActions.showAppAboutWindow
        source: "AboutTavroDialog.qml"
    }
    DialogHost {
        objectName: "ApplicationSettingsDialogLoader"
        active: vsModel.isAppSettingsWindowVisible
        flagAction: appActions.showAppSettingsWindow
        source: "ApplicationSettingsDialog.qml"
    }
    DialogHost {
        objectName: "VizedoConnectionFailedDialogLoader"
        notice: true
        active: vsModel.isVizedoConnectionFailureWindowVisible
        flagAction: appActions.showVizedoConnectionFailureWindow
        source: "VizedoConnectionFailedDialog.qml"
    }
    DialogHost {
        objectName: "HelpPageUnavailableDialogLoader"
        notice: true
        active: vsModel.isHelpPageUnavailableDialogVisible
        flagAction: appActions.showHelpPageUnavailableDialog
        source: "HelpPageUnavailableDialog.qml"
    }
    DialogHost {
        objectName: "VizedoConnectionInvalidDialogLoader"
        notice: true
        active: vsModel.isVizedoConnectionStringInvalidWindowVisible
        flagAction: appActions.showVizedoConnectionInvalidWindow
        source: "VizedoConnectionInvalidDialog.qml"
    }
    DialogHost {
        objectName: "ClearPendingChangesDialogLoader"
        active: vsModel.isClearPendingChangesWindowVisible
        flagAction: appActions.showClearPendingChangesWindow
        source: "ClearPendingChangesDialog.qml"
    }
    DialogHost {
        objectName: "IntercomConnectionLostDialogLoader"
        notice: true
        active: vsModel.isIntercomConnectionLostWindowVisible
        flagAction: appActions.showIntercomConnctionLostWindow
        source: "IntercomConnectionLostDialog.qml"
    }
    DialogHost {
        objectName: "IntercomReconnectedDialogLoader"
        notice: true
        active: vsModel.isIntercomReconnectedWindowVisible
        flagAction: appActions.showIntercomReconnectedWindow
        source: "IntercomReconnectedDialog.qml"
    }
    DialogHost {
        objectName: "ConfigurationChangedDialogLoader"
        notice: true
        active: vsModel.isConfigurationChangedWindowVisible
        flagAction: appActions.showConfigurationChangedWindow
        source: "ConfigurationChangedDialog.qml"
    }
    DialogHost {
        objectName: "TimeoutDialogLoader"
        notice: true
        active: vsModel.isTimeoutWindowVisible
        flagAction: appActions.showTimeoutDialog
        source: "TimeoutDialog.qml"
    }
    DialogHost {
        objectName: "NewIntercomSizeDialogLoader"
        active: vsModel.isNewIntercomSizeWindowVisible
        flagAction: appActions.showNewIntercomSizeWindow
        source: "NewIntercomSizeDialog.qml"
    }
    DialogHost {
        objectName: "IntercomSizeDialogLoader"
        active: vsModel.isIntercomSizeWindowVisible
        flagAction: appActions.showIntercomSizeWindow
        source: "IntercomSizeDialog.qml"
    }
    DialogHost {
        objectName: "ReviewChangesDialogLoader"
        active: vsModel.isReviewIntercomSizeChangesWindowVisible
        flagAction: appActions.showReviewIntercomSizeChangesWindow
        source: "ReviewChangesDialog.qml"
    }
    DialogHost {
        objectName: "FrameSetupDialogLoader"
        active: vsModel.isFrameSetupWindowVisible
        flagAction: appActions.showFrameSetupWindow
        source: "FrameSetupDialog.qml"
    }
    // The frame mapping's apply warning: confirming applies the mapping.
    DialogHost {
        id: frameSetupApplyLoader
        objectName: "ApplySettingsDialogLoader"
        active: vsModel.isFrameSetupApplyWindowVisible
        flagAction: appActions.showFrameSetupApplyWindow
        source: "ApplySettingsDialog.qml"
        Connections {
            target: frameSetupApplyLoader.item
            function onApplySettings() {
                appActions.showFrameSetupApplyWindow(false)
                appActions.showFrameSetupWindow(false)
                intercomFrameSetupActions.applyFrameMappingChanges()
            }
        }
    }
    DialogHost {
        objectName: "PortAllocationDialogLoader"
        active: vsModel.isPortAllocationWindowVisible
        flagAction: appActions.showPortAllocationWindow
        source: "PortAllocationDialog.qml"
    }
    DialogHost {
        objectName: "DeviceFirmwareDialogLoader"
        active: vsModel.isDeviceFirmwareWindowVisible
        flagAction: appActions.showDeviceFirmwareWindow
        source: "DeviceFirmwareDialog.qml"
    }
    DialogHost {
        objectName: "SpecialAssignmentDialogLoader"
        active: vsModel.isSpecialKeyAssignmentDialogVisible
        flagAction: appActions.showSpecialAssignmentDialog
        source: "SpecialAssignmentDialog.qml"
    }
    DialogHost {
        objectName: "WorkspacesSavePopupLoader"
        active: vsModel.isWorkspacesSavePopupVisible
        flagAction: appActions.showWorkspacesSavePopup
        source: "WorkspacesSavePopup.qml"
    }
    DialogHost {
        objectName: "WorkspacesErrorDialogLoader"
        notice: true
        active: vsModel.isWorkspacesErrorDialogVisible
        flagAction: appActions.showWorkspacesErrorDialog
        source: "WorkspacesErrorDialog.qml"
    }
    DialogHost {
        objectName: "LoadDisconnectWarningDialogLoader"
        active: vsModel.isLoadFileDisconnectDialogVisible
        flagAction: appActions.showLoadFileDisconnectDialog
        source: "LoadDisconnectWarningDialog.qml"
    }
    DialogHost {
        objectName: "FileModeResultDialogLoader"
        notice: true
        active: vsModel.isFileModeResultDialogVisible
        flagAction: appActions.showFileModeResultDialog
        source: "FileModeResultDialog.qml"
    }
    DialogHost {
        objectName: "SwitchToFileModeDialogLoader"
        active: vsModel.isSwitchToFileModeDialogVisible
        flagAction: appActions.showSwitchToFileModeDialog
        source: "SwitchToFileModeDialog.qml"
    }
    // The warning carries out a switch itself while it is open; closed, the
    // switch is over, done or called off.
    DialogHost {
        id: pendingChangeDialogLoader
        objectName: "PendingChangesWarningDialogLoader"
        active: vsModel.isPendingChangesWarningWindowVisible
        flagAction: appActions.showPendingChangesWarningWindow
        source: "PendingChangesWarningDialog.qml"
        onLoaded: root.handSwitch(item)
        onActiveChanged: if (!active) root.dropSwitch()
    }
    // The file mode dialog's "Save Changes" leaves the switch to the header,
    // which carries it out once the save has completed, while the
    // disconnection it started goes on; any other way out ends the switch.
    DialogHost {
        id: fileModeConnectToIntercomLoader
        objectName: "FileModeConnectToIntercomDialogLoader"
        active: vsModel.isFileModeConnectToIntercomDialogVisible
        flagAction: appActions.showFileModeConnectToIntercomDialog
        source: "FileModeConnectToIntercomDialog.qml"
        onLoaded: {
            root.handSwitch(item)
            item.visible = Qt.binding(() => vsModel.isFileModeConnectToIntercomDialogVisible)
        }
        // Judged once the way out has done all it does.
        onActiveChanged: if (!active) Qt.callLater(root.dropSwitchUnlessDisconnecting) // qmllint disable type
    }
    DialogHost {
        id: saveProgressLoader
        objectName: "SaveFileProgressDialogLoader"
        active: vsModel.isSaveFileProgressDialogVisible
        flagAction: appActions.showSaveFileProgressDialog
        source: "RetrieveIntercomProgressDialog.qml"
        onLoaded: {
            item.title = qsTr("SAVE FILE")
            item.contentText = qsTr("Saving Intercom configuration to")
            item.filePath = Qt.binding(() => fileModeModel.fileModeFilePath)
            item.visible = Qt.binding(() => vsModel.isSaveFileProgressDialogVisible)
        }
        Connections {
            target: saveProgressLoader.item
            function onCanceled() {
                fileIOActions.cancelSaveFile()
            }
        }
    }
    DialogHost {
        id: mergeProgressLoader
        objectName: "MergeFileProgressDialogLoader"
        active: vsModel.isMergeFileProgressDialogVisible
        flagAction: appActions.showMergeFileProgressDialog
        source: "RetrieveIntercomProgressDialog.qml"
        onLoaded: {
            item.title = qsTr("MERGE FILE DATA")
            item.contentText = qsTr("Merging file")
            item.filePath = Qt.binding(() => fileModeModel.mergeSoureFilePath)
        }
        Connections {
            target: mergeProgressLoader.item
            function onCanceled() {
                fileIOActions.cancelMergeFile()
            }
        }
    }
    DialogHost {
        id: capacityWarningLoader
        objectName: "FileMergeResourceCapacityWarningDialogLoader"
        active: vsModel.isFileMergeResourceCapacityWarningDialogVisible
        flagAction: appActions.showFileMergeResourceCapacityWarningDialog
        source: "FileMergeResourceCapacityWarningDialog.qml"
        Connections {
            target: capacityWarningLoader.item
            function onProceed() {
                fileIOActions.mergeFile(fileModeModel.mergeSoureFilePath, true)
                appActions.showMergeFileProgressDialog(true)
            }
        }
    }
    DialogHost {
        id: incompatibilityLoader
        objectName: "FileIncompatibilityErrorDialogLoader"
        notice: true
        active: vsModel.isFileIncompatibilityErrorDialogVisible
        flagAction: appActions.showFileIncompatibilityErrorDialog
        source: "FileIncompatibilityErrorDialog.qml"
        onLoaded: item.filePath = Qt.binding(() => fileModeModel.mergeSoureFilePath)
    }
    // The name dialog always edits matrix 0.
    Repeater {
        model: appState.matrixResources
        Loader {
            id: dialogHost
            required property var modelData
            active: modelData.matrixIndex === 0
            sourceComponent: DialogHost {
                objectName: "ChangeIntercomNameDialogLoader"
                active: vsModel.isChangeIntercomNameWindowVisible
                flagAction: appActions.showChangeIntercomNameWindow
                source: "ChangeIntercomNameDialog.qml"
                onLoaded: item.matrixResource = dialogHost.modelData
            }
        }
    }
}
