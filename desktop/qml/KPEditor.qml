import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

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
    // Everything shows until the editor has its show/hide bar.
    readonly property var deviceShowHideBar: ({ devicePreviewShown: true, labelsShown: true, colorsShown: true,
                                                assignmentInfoShown: true, gainsShown: true })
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

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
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
            Text {
                objectName: "portText"
                text: qsTr("Port") + " " + (root.portIndex > 0 ? root.portIndex : "-")
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: root.specialPort ? Colors.warning_dark : Colors.grey_text_2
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
                objectName: "sendButton"
                text: qsTr("SEND")
                enabled: root.pendingCount > 0 && !fileModeModel.isInFileMode
                ToolTip.text: qsTr("Send all pending keypanel changes to the intercom")
                onClicked: portEditorActions.applyPortChanges(root.editorNumber)
            }
        }
    }

    Flickable {
        id: content
        anchors.top: statusBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentWidth: keyList.visible ? keyList.implicitWidth : width
        contentHeight: keyList.visible ? keyList.implicitHeight : height
        ScrollBar.vertical: ScrollBar { stepSize: 0.025 }
        ScrollBar.horizontal: ScrollBar { stepSize: 0.005 }

        KPLiveData {
            id: keyList
            objectName: "keyList"
            visible: root.displayMode === 0 && root.pageCount > 0 && !root.unsupportedDevice
            keyModel: root.editorViewModel && root.editorViewModel.activeSetupPage ? root.editorViewModel.activeSetupPage.keyPanelKeys : []
            showHideBar: ({})
            currentWidgetId: root.editorNumber
            finalAlphaLength: root.alphaLength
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
            showHideBar: root.deviceShowHideBar
            keyPanelAlphaSize: root.alphaLength
            kpEditorHeight: root.height
            onCreateNewKeypanel: portNumber => window.addKeypanelWidget(portNumber)
        }
    }
    Component {
        id: beltPackView
        DeviceViewBeltPack {
            objectName: "deviceView"
            viewModel: root.editorViewModel
            widgetId: root.editorNumber
            showHideBar: root.deviceShowHideBar
            allKeys: root.editorViewModel && root.editorViewModel.panelModeViewModel ? root.editorViewModel.panelModeViewModel.allKeyPanelKeys : null
        }
    }
    onDisplayModeChanged: if (editorViewModel) portEditorActions.displayModeChanged(editorNumber)
    Text {
        objectName: "unsupportedText"
        anchors.centerIn: content
        visible: root.displayMode === 0 && root.pageCount > 0 && root.unsupportedDevice
        text: qsTr("Editing key assignments for this port is not supported.")
        textFormat: Text.PlainText
        font: Fonts.defaultFont
        color: Colors.grey_text_2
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
