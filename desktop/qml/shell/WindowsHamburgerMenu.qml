import QtQuick
import App.Entity 1.0
import "utility.js" as Utility
import "helpfilePaths.js" as Helpfile
import "FileOpenDecision.js" as FileOpenDecision

// The application menu of the hamburger button.
MenuPopup {
    id: root

    property int kpEditorCount: 0
    readonly property bool connected: appModel.intercomConnectionStatus === 2
    readonly property bool intercomConnected: activeIntercom.intercomStatus === 4
    readonly property bool fileMode: fileModeModel.isInFileMode
    readonly property bool configurationEnabled: Utility.isIntercomConfigurationEnabled(activeIntercom.intercomType)

    signal openIntercomManager
    signal openKeypanelEditor
    signal openPartyLineEditor
    signal openIfbEditor
    signal openIfbSpecialListEditor
    signal openSpecialListEditor
    signal openNamesEditor
    signal openAssignmentGroupEditor
    signal openPropertyEditor
    signal openDebugWindow
    signal openIntercomConfig

    width: 180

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

    MenuPopup {
        objectName: "fileMenu"
        title: qsTr("File")
        width: 200
        ContextMenuItem {
            objectName: "openItem"
            text: qsTr("Open...")
            onTriggered: FileOpenDecision.openFile(appModel, fileModeModel, appActions, userActions, fileIOActions, window)
        }
        ContextMenuItem {
            objectName: "saveItem"
            text: qsTr("Save")
            enabled: root.fileMode || root.connected
            onTriggered: window.saveFile()
        }
        ContextMenuItem {
            objectName: "saveAsItem"
            text: qsTr("Save As...")
            enabled: root.fileMode
            onTriggered: window.saveFileAs()
        }
        ContextMenuItem {
            objectName: "mergeItem"
            text: qsTr("Merge...")
            enabled: root.connected || root.fileMode
            onTriggered: window.mergeFile()
        }
    }
    MenuPopup {
        objectName: "viewMenu"
        title: qsTr("View")
        width: 200
        ContextMenuItem {
            text: qsTr("Intercom Manager")
            onTriggered: root.openIntercomManager()
        }
        ContextMenuItem {
            objectName: "keypanelItem"
            text: root.kpEditorCount === 0 ? qsTr("Keypanel Editor") : qsTr("Additional Keypanel Editor")
            enabled: !(window && window.kpsHidden)
            onTriggered: root.openKeypanelEditor()
        }
        ContextMenuItem {
            text: qsTr("Party Line Editor")
            onTriggered: root.openPartyLineEditor()
        }
        ContextMenuItem {
            text: qsTr("IFB Editor")
            onTriggered: root.openIfbEditor()
        }
        ContextMenuItem {
            objectName: "ifbSpecialListItem"
            text: qsTr("IFB Special List Editor")
            visible: activeIntercom.intercomType !== 13
            onTriggered: root.openIfbSpecialListEditor()
        }
        ContextMenuItem {
            text: qsTr("Special List Editor")
            onTriggered: root.openSpecialListEditor()
        }
        ContextMenuItem {
            objectName: "agrpItem"
            text: qsTr("AGRP Editor")
            visible: activeIntercom.intercomType !== 13
            onTriggered: root.openAssignmentGroupEditor()
        }
        ContextMenuItem {
            text: qsTr("Names Editor")
            onTriggered: root.openNamesEditor()
        }
        ContextMenuItem {
            text: qsTr("Properties")
            onTriggered: root.openPropertyEditor()
        }
        ContextMenuItem {
            text: qsTr("Debug Window")
            onTriggered: root.openDebugWindow()
        }
    }
    MenuPopup {
        objectName: "statusMenu"
        title: qsTr("Status")
        width: 160
        enabled: root.intercomConnected
        ContextMenuItem {
            text: qsTr("Device Firmware")
            visible: root.intercomConnected
            onTriggered: {
                appActions.requestKeypanelFirmware()
                appActions.showDeviceFirmwareWindow(true)
            }
        }
    }
    MenuPopup {
        objectName: "helpMenu"
        title: qsTr("Help")
        width: 160
        ContextMenuItem {
            objectName: "openHelpItem"
            text: qsTr("Open Help")
            onTriggered: Helpfile.openHelpFile()
        }
        ContextMenuItem {
            text: qsTr("About ARDO PELL")
            onTriggered: appActions.showAppAboutWindow(true)
        }
    }
    MenuPopup {
        objectName: "configurationMenu"
        title: qsTr("Intercom Configuration")
        width: 160
        enabled: root.intercomConnected && !root.fileMode
        ContextMenuItem {
            objectName: "editNameItem"
            text: qsTr("Edit Intercom Name")
            enabled: root.intercomConnected
            onTriggered: {
                appActions.clearIntercomNameChanges()
                appActions.requestIntercomName()
                appActions.showChangeIntercomNameWindow(true)
            }
        }
        ContextMenuItem {
            objectName: "sizeItem"
            text: qsTr("Size and Options")
            enabled: root.configurationEnabled
            onTriggered: root.openIntercomConfig()
        }
        ContextMenuItem {
            text: qsTr("Frame Mapping")
            enabled: root.configurationEnabled
            onTriggered: {
                appActions.requestFrameMapping()
                appActions.showFrameSetupWindow(true)
            }
        }
        ContextMenuItem {
            text: qsTr("Port Allocation")
            enabled: root.configurationEnabled
            onTriggered: {
                appActions.requestPortAllocationTable()
                appActions.showPortAllocationWindow(true)
            }
        }
    }
    ContextMenuItem {
        text: qsTr("Settings")
        onTriggered: appActions.showAppSettingsWindow(true)
    }
    ContextMenuItem {
        objectName: "exitItem"
        text: qsTr("Exit")
        // Through the window's close, so the closing check and the auto-saved layout run.
        onTriggered: {
            if (root.connected)
                userActions.intercomDisconnecting()
            window.close()
        }
    }
}
