import QtQuick
import Qt.labs.platform as Platform
import App.Entity 1.0
import "utility.js" as Utility
import "helpfilePaths.js" as Helpfile
import "FileOpenDecision.js" as FileOpenDecision

// The native menu bar, made only on macOS (its module ships there alone).
Platform.MenuBar {
    id: root

    property var portEditorViewModel: null
    property var activeIntercom: null
    readonly property bool fileMode: fileModeModel.isInFileMode
    readonly property bool intercomConnected: root.activeIntercom && root.activeIntercom.intercomStatus === 4
    readonly property bool configurationEnabled: root.activeIntercom
                                                 && Utility.isIntercomConfigurationEnabled(root.activeIntercom.intercomType)

    signal openIntercomConfig

    property RApplicationModelProxy appModel: RApplicationModelProxy { entityAlias: "appModel" }
    property RFileModeModelProxy fileModeModel: RFileModeModelProxy { entityAlias: "fileModeModel" }

    Platform.Menu {
        title: qsTr("Application")
        Platform.MenuItem {
            text: qsTr("&About")
            role: Platform.MenuItem.AboutRole
            onTriggered: appActions.showAppAboutWindow(true)
        }
    }
    Platform.Menu {
        title: qsTr("&File")
        Platform.MenuItem {
            text: qsTr("Open...")
            onTriggered: FileOpenDecision.openFile(root.appModel, root.fileModeModel, appActions, userActions, fileIOActions, window)
        }
        Platform.MenuItem {
            text: qsTr("Save")
            enabled: root.fileMode
            onTriggered: window.saveFile()
        }
        Platform.MenuItem {
            text: qsTr("Save As...")
            enabled: root.fileMode
            onTriggered: window.saveFileAs()
        }
        Platform.MenuItem {
            text: qsTr("Merge...")
            enabled: root.appModel.intercomConnectionStatus === 2 || root.fileMode
            onTriggered: window.mergeFile()
        }
    }
    Platform.Menu {
        title: qsTr("&Edit")
        Platform.MenuItem {
            text: qsTr("&Settings...")
            shortcut: "Ctrl+,"
            role: Platform.MenuItem.NoRole
            onTriggered: appActions.showAppSettingsWindow(true)
        }
        Platform.Menu {
            title: qsTr("&Intercom Configuration")
            enabled: root.intercomConnected
            Platform.MenuItem {
                text: qsTr("Edit Intercom Name")
                role: Platform.MenuItem.NoRole
                enabled: root.intercomConnected
                onTriggered: appActions.showChangeIntercomNameWindow(true)
            }
            Platform.MenuItem {
                text: qsTr("Size and Options")
                role: Platform.MenuItem.NoRole
                enabled: root.configurationEnabled
                onTriggered: root.openIntercomConfig()
            }
            Platform.MenuItem {
                text: qsTr("Frame Mapping")
                role: Platform.MenuItem.NoRole
                enabled: root.configurationEnabled
                onTriggered: {
                    appActions.requestFrameMapping()
                    appActions.showFrameSetupWindow(true)
                }
            }
            Platform.MenuItem {
                text: qsTr("Port Allocation")
                role: Platform.MenuItem.NoRole
                enabled: root.configurationEnabled
                onTriggered: {
                    appActions.requestPortAllocationTable()
                    appActions.showPortAllocationWindow(true)
                }
            }
        }
    }
    Platform.Menu {
        title: qsTr("&View")
        Platform.MenuItem { text: qsTr("Intercom Manager"); onTriggered: window.openDockWidget(window.intercomManagerDock) }
        Platform.MenuItem {
            text: root.portEditorViewModel && root.portEditorViewModel.count > 0 ? qsTr("Additional Keypanel Editor")
                                                                                 : qsTr("Keypanel Editor")
            enabled: !window.kpsHidden
            onTriggered: window.addKeypanelWidget()
        }
        Platform.MenuItem { text: qsTr("Party Line Editor"); onTriggered: window.openDockWidget(window.partyLineEditorDock) }
        Platform.MenuItem { text: qsTr("IFB Editor"); onTriggered: window.openDockWidget(window.ifbEditorDock) }
        Platform.MenuItem {
            text: qsTr("IFB Special List Editor")
            visible: !root.activeIntercom || root.activeIntercom.intercomType !== 13
            onTriggered: window.openDockWidget(window.ifbSpecialListEditorDock)
        }
        Platform.MenuItem { text: qsTr("Special List Editor"); onTriggered: window.openDockWidget(window.specialListEditorDock) }
        Platform.MenuItem {
            text: qsTr("AGRP Editor")
            visible: !root.activeIntercom || root.activeIntercom.intercomType !== 13
            onTriggered: window.openDockWidget(window.assignmentGroupEditorDock)
        }
        Platform.MenuItem { text: qsTr("Names Editor"); onTriggered: window.openDockWidget(window.nameEditorDock) }
        Platform.MenuItem { text: qsTr("Properties"); onTriggered: window.openDockWidget(window.propertyEditorDock) }
    }
    Platform.Menu {
        title: qsTr("&Status")
        Platform.MenuItem {
            text: qsTr("Device Firmware")
            role: Platform.MenuItem.NoRole
            enabled: root.intercomConnected
            onTriggered: {
                appActions.requestKeypanelFirmware()
                appActions.showDeviceFirmwareWindow(true)
            }
        }
    }
    Platform.Menu {
        title: qsTr("&Window")
        Platform.MenuItem { text: qsTr("Minimize"); shortcut: "Ctrl+M"; onTriggered: console.debug("Minimize") }
        Platform.MenuItem { text: qsTr("Zoom"); onTriggered: console.debug("Zoom") }
        Platform.MenuItem { text: qsTr("Tile Window to Left Screen"); onTriggered: console.debug("Tile Window to Left Screen") }
        Platform.MenuItem { text: qsTr("Tile Window to Right Screen"); onTriggered: console.debug("Tile Window to Right Screen") }
        Platform.MenuItem { text: qsTr("Replace Tile Window"); onTriggered: console.debug("Replace Tile Window") }
        Platform.MenuSeparator {}
        Platform.MenuItem { text: qsTr("Switch Window"); onTriggered: console.debug("Switch Window") }
        Platform.MenuSeparator {}
        Platform.MenuItem { text: qsTr("Bring All to Front"); onTriggered: console.debug("Bring All to Front") }
    }
    Platform.Menu {
        title: qsTr("&Help")
        Platform.MenuItem { text: qsTr("View License"); onTriggered: console.debug("View License") }
        Platform.MenuItem { text: qsTr("Privacy Satement"); onTriggered: console.debug("Privacy Satement") }
        Platform.MenuItem { text: qsTr("Open Helpfile"); onTriggered: Helpfile.openHelpFile() }
    }
}
