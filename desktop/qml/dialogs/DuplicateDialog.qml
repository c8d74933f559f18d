import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// Every resource of the last whole-intercom check with a duplicate name, of
// every type, in a second names table whose popup checks each finished field.
TavroDialog {
    id: root

    property var viewModel: null
    property int editorWidth: 1000
    property int editorHeight: 600
    property int preferredAlphaLength: 0
    property int alphaLength: 0
    readonly property alias table: duplicateTable

    function onClose() {
        appActions.showDuplicatesDialog(false);
    }

    title: qsTr("Duplicates")
    initialFocus: closeButton
    visible: true
    onEscapePressed: if (!duplicateTable.popup.opened) onClose()

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RIntercomDeviceProxy {
        id: intercom
        entityAlias: "activeIntercom"
    }

    innerContent: Rectangle {
        width: Math.max(400, root.editorWidth - 200)
        height: Math.max(200, root.editorHeight - 200)
        color: Colors.tabsUnselected
        NameEditorTableView {
            id: duplicateTable
            objectName: "duplicateTable"
            anchors.fill: parent
            viewModel: root.viewModel
            nameModels: appState.nameModels
            duplicateFilterActive: true
            showResourceType: true
            lastColumnFills: true
            preferredAlphaLength: root.preferredAlphaLength
            alphaLength: root.alphaLength
            inputNamesAvailable: intercom.isInputAlphaEnabled
            trunkedNamesAvailable: intercom.isTrunkingActive
            unicodeNamesAvailable: intercom.isUnicodeSupported
            extendedDescriptionsAvailable: intercom.usesSecondaryDescriptions
            nonLocalScrollAvailable: intercom.intercomType !== 13
        }
    }
    // The buttons stand in the dialog's button band, as every dialog's do.
    toolbar: DialogFooter {
        ToolbarButton {
            objectName: "copyListButton"
            dialogRole: DialogFooter.Action
            contentText: qsTr("Copy list to clipboard")
            onClicked: duplicateTable.copyDuplicates()
        }
        ToolbarButton {
            id: closeButton
            objectName: "closeButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Close")
            important: true
            onClicked: root.onClose()
        }
    }
}
