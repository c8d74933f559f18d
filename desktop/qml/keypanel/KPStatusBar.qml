import QtQuick
import QtQuick.Controls.Basic
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

import "utility.js" as Utility
import "shortcutTexts.js" as Shortcuts
import App.OutsideText

// The keypanel editor's status bar: the device view switch, the port and
// its neighbours, the port selector button, the port's descriptions, the
// setup page controls and device, and on the right the pending changes with
// their clear and SEND buttons.
Rectangle {
    id: statusBar

    required property int editorNumber
    property var editorViewModel: null
    // The active port.
    property var viewModel: null
    property int portIndex: 0
    // The port whose data did not come in time (0 for none): the bar names
    // it, as the note under it does, and not the port shown before it.
    property int failedPort: 0
    readonly property int namedPort: failedPort > 0 ? failedPort : portIndex
    property int pageCount: 0
    property int pendingCount: 0
    property int keypanelType: 0
    property int displayMode: 0
    property bool specialPort: false
    property bool deviceViewSupported: false
    readonly property bool deviceViewActive: displayMode === 2
    // The main window's drag board, for ports dropped on the port selector button.
    property var dragBoard: null
    property bool portSelectorOpen: false

    signal portSelectorToggled
    signal setupPageManagerToggled
    // A port dropped on the port selector button was requested.
    signal portLoaded

    // The keyboard to the port selector button, its mark shown.
    function focusPortSelector() {
        portSelectorButton.forceActiveFocus(Qt.TabFocusReason)
    }
    function toggleDeviceView() {
        if (!deviceViewSupported)
            return
        if (displayMode === 2)
            portEditorActions.openKeypanelEditorView(editorNumber)
        else
            portEditorActions.openDeviceView(editorNumber)
    }

    height: 45
    color: Colors.bgHeader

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

    // The middle elements, in order, while they end before the right-hand
    // group; the rest fold into the row's menu.
    OverflowRow {
        id: leftGroup
        objectName: "statusLeftGroup"
        anchors.verticalCenter: parent.verticalCenter
        x: 8
        width: Math.max(0, (rightGroup.visible ? rightGroup.x : statusBar.width) - 8 - x)
        spacing: 8
        DeviceViewModeButton {
            objectName: "deviceViewButton"
            anchors.verticalCenter: parent.verticalCenter
            readonly property bool overflowAvailable: statusBar.portIndex > 0
            readonly property string overflowText: qsTr("Device View")
            readonly property bool overflowCheckable: true
            readonly property bool overflowChecked: statusBar.deviceViewActive
            available: statusBar.deviceViewSupported
            active: statusBar.deviceViewActive
            onClicked: statusBar.toggleDeviceView()
        }
        Text {
            objectName: "portText"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Port") + " " + (statusBar.namedPort > 0 ? statusBar.namedPort : "-")
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: statusBar.specialPort ? Colors.warning_dark : Colors.grey_text_2
        }
        PortSelectorButton {
            id: portSelectorButton
            objectName: "portSelectorButton"
            anchors.verticalCenter: parent.verticalCenter
            readonly property bool overflowKeep: true
            // Its menu entry reads as the button does: the port and its name.
            readonly property string overflowText: qsTr("Port") + " " + (statusBar.namedPort > 0 ? statusBar.namedPort : "-")
                                                   + (alphaText !== "" ? " " + OutsideText.shown(alphaText) : "")
            readonly property string overflowShortcut: Shortcuts.forPlatform(Qt.platform.os === "osx").portSelector
            readonly property var detail: statusBar.viewModel && statusBar.failedPort <= 0 ? statusBar.viewModel.portDetail
                                                                                           : null
            portIndex: statusBar.namedPort
            alphaText: detail ? (Utility.getAlpha(detail, appModel.applicationAlphaLength) || "") : ""
            special: statusBar.specialPort
            pending: statusBar.pendingCount > 0
            dragBoard: statusBar.dragBoard
            enabled: !statusBar.portSelectorOpen
            onClicked: statusBar.portSelectorToggled()
            onPortDropped: port => {
                portEditorActions.portRequest(port, statusBar.editorNumber)
                statusBar.forceActiveFocus()
            }
        }
        TavroButton {
            id: previousPortButton
            // Return presses it as Space does.
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            objectName: "previousPort"
            readonly property bool overflowAvailable: statusBar.portIndex > 0
            readonly property string overflowText: qsTr("Previous Port")
            width: 28
            text: "<"
            TavroToolTip { visible: previousPortButton.hovered; contentText: qsTr("Switch to previous/next Port.") }
            Accessible.name: qsTr("Previous Port")
            onClicked: if (statusBar.portIndex > 1) portEditorActions.portRequest(statusBar.portIndex - 1, statusBar.editorNumber)
        }
        TavroButton {
            id: nextPortButton
            // Return presses it as Space does.
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            objectName: "nextPort"
            readonly property bool overflowAvailable: statusBar.portIndex > 0
            readonly property string overflowText: qsTr("Next Port")
            width: 28
            text: ">"
            TavroToolTip { visible: nextPortButton.hovered; contentText: qsTr("Switch to previous/next Port.") }
            Accessible.name: qsTr("Next Port")
            onClicked: if (statusBar.portIndex < activeIntercom.portCount) portEditorActions.portRequest(statusBar.portIndex + 1, statusBar.editorNumber)
        }
        // The port's descriptions, each "-" when empty.
        Repeater {
            model: statusBar.portIndex > 0 ? (appModel.showSecondaryDescriptions ? 2 : 1) : 0
            delegate: Row {
                id: description
                required property int index
                readonly property var detail: statusBar.viewModel ? statusBar.viewModel.portDetail : null
                readonly property string shown: detail ? (index === 0 ? detail.description : detail.descriptionEx) || "" : ""
                // Folded into the menu, it says in words what the bar's "-" marks.
                readonly property string overflowText: shown !== "" ? qsTr("Description %1: %2").arg(index + 1).arg(OutsideText.shown(shown))
                                                                    : qsTr("Description %1 is empty").arg(index + 1)
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                HoverHandler { id: descriptionHover }
                TavroToolTip { visible: descriptionHover.hovered; contentText: qsTr("Port Descriptions") }
                Text {
                    textFormat: Text.PlainText
                    text: String(description.index + 1)
                    font: Fonts.controlUppercase
                    color: Colors.grey_text_3
                }
                Text {
                    objectName: "portDescription" + description.index
                    text: parent.shown !== "" ? OutsideText.shown(parent.shown) : "-"
                    textFormat: Text.PlainText
                    font: Fonts.defaultFont
                    color: Colors.grey_text_2
                }
                ChangeIndicator {
                    size: ChangeIndicator.Size.Small
                    visible: parent.detail ? (description.index === 0 ? parent.detail.description_changed : parent.detail.descriptionEx_changed) === true : false
                }
            }
        }
        OverviewButton {
            id: overview
            objectName: "overviewButton"
            anchors.verticalCenter: parent.verticalCenter
            readonly property bool overflowAvailable: statusBar.portIndex > 0 && (statusBar.displayMode === 0 || statusBar.displayMode === 1)
            readonly property string overflowText: qsTr("Setup Page Manager")
            readonly property bool overflowCheckable: true
            readonly property bool overflowChecked: selected
            readonly property string overflowShortcut: Shortcuts.forPlatform(Qt.platform.os === "osx").setupPageManager
            enabled: statusBar.editorViewModel ? statusBar.editorViewModel.hasSetupPages === true : false
            selected: statusBar.displayMode === 1
            TavroToolTip { visible: overview.hovered; headline: Qt.platform.os === "osx" ? "CMD + P" : "CTRL + P"; contentText: qsTr("Show/Hide the setup page manager view") }
            onClicked: statusBar.setupPageManagerToggled()
        }
        SetupPageSelectorButton {
            id: pageSelector
            objectName: "pageSelectorButton"
            readonly property bool overflowAvailable: statusBar.portIndex > 0 && statusBar.pageCount > 0 && statusBar.displayMode !== 2
            readonly property string overflowText: Accessible.name
            viewModel: statusBar.editorViewModel
            onClicked: pageSelectorWindow.open()
        }
        Image {
            id: restrictLock
            objectName: "setupPageRestrict"
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            readonly property bool restricted: statusBar.viewModel ? statusBar.viewModel.setupPageRestrictEnabled === true : false
            readonly property bool overflowAvailable: statusBar.portIndex > 0 && (statusBar.displayMode === 0 || statusBar.displayMode === 1) && statusBar.viewModel !== null && statusBar.viewModel.setupPageRestrictEnabled_visible === true
            readonly property string tipText: restricted ? qsTr("Keypanel user may not change selected setup page(s)") : qsTr("Keypanel user may change selected setup page(s)")
            readonly property string overflowText: qsTr("Restrict keypanel user changes")
            readonly property bool overflowCheckable: true
            readonly property bool overflowChecked: restricted
            source: restricted ? "greenClosedLock.png" : "greyOpenLock.png"
            HoverHandler { id: lockHover }
            TavroToolTip { visible: lockHover.hovered; contentText: restrictLock.tipText }
        }
        Image {
            id: deviceImage
            objectName: "deviceImage"
            anchors.verticalCenter: parent.verticalCenter
            readonly property bool overflowAvailable: statusBar.portIndex > 0
            // At the picture's own size: its outline's thin lines fade when shrunk.
            source: Utility.getImageFromKeypanelType(statusBar.keypanelType, false)
            MouseArea {
                id: deviceImageMouse
                anchors.fill: parent
                hoverEnabled: true
            }
            TavroToolTip { visible: deviceImageMouse.containsMouse; contentText: qsTr("Keypanel device type") }
        }
        KeypanelPanelListControl {
            objectName: "keypanelList"
            readonly property bool overflowAvailable: statusBar.portIndex > 0 && statusBar.displayMode === 2
            // Folded, its entry lists every panel beside the row's menu button.
            readonly property string overflowText: qsTr("Keypanels")
            function overflowTrigger() { openAllAt(leftGroup.moreButton) }
            maxWidth: Math.max(0, leftGroup.width - 360)
            keyPanelList: statusBar.viewModel ? statusBar.viewModel.hardwareKeyPanels : null
            selectedIndex: statusBar.editorViewModel ? statusBar.editorViewModel.activeKeyPanelIndex : -1
            portChangeCount: statusBar.pendingCount
            portIndex: statusBar.portIndex
            displayMode: statusBar.displayMode
            onKeypanelItemClicked: itemIndex => portEditorActions.setActiveKeypanel(statusBar.portIndex, itemIndex, statusBar.editorNumber)
        }
    }
    SetupPageSelectorWindow {
        id: pageSelectorWindow
        objectName: "pageSelectorWindow"
        x: pageSelector.visible ? pageSelector.x + 8 : leftGroup.moreButton.x
        y: statusBar.height
        setupPageSelectorWindowViewModel: statusBar.editorViewModel
    }
    Row {
        id: rightGroup
        objectName: "statusRightGroup"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        visible: statusBar.portIndex > 0
        Text {
            textFormat: Text.PlainText
            objectName: "pendingCount"
            // No changes is said by the disabled SEND: a lone 0 reads as a value.
            visible: statusBar.pendingCount > 0
            anchors.verticalCenter: parent.verticalCenter
            text: String(statusBar.pendingCount)
            font: Fonts.defaultFont
            color: statusBar.pendingCount > 0 ? Colors.pendingChanges : Colors.grey_text_3
            HoverHandler { id: pendingHover }
            TavroToolTip { visible: pendingHover.hovered; contentText: qsTr("Number of pending changes to this keypanel") }
        }
        TavroButton {
            id: clearPendingButton
            // Return presses it as Space does.
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            objectName: "clearPendingButton"
            visible: statusBar.pendingCount > 0
            text: "\u2715"
            // Said by what it does, not by its glyph.
            Accessible.name: qsTr("Clear pending changes to this keypanel")
            TavroToolTip { visible: clearPendingButton.hovered; contentText: qsTr("Clear pending changes to this keypanel") }
            onClicked: clearPendingHost.active = true
        }
        TavroButton {
            id: sendButton
            // Return presses it as Space does.
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            objectName: "sendButton"
            text: qsTr("SEND")
            enabled: statusBar.pendingCount > 0 && !fileModeModel.isInFileMode
            TavroToolTip { visible: sendButton.hovered; contentText: qsTr("Send all pending keypanel changes to the intercom") }
            onClicked: portEditorActions.applyPortChanges(statusBar.editorNumber)
        }
    }
    // The clear pending changes question of the clear button, made afresh
    // each time it opens.
    DialogHost {
        id: clearPendingHost
        objectName: "clearPendingHost"
        component: ClearPendingPortChangesDialog {
            pendingChangeCount: statusBar.pendingCount
            widgetId: statusBar.editorNumber
            onClearChanges: appActions.clearPortChanges(statusBar.editorNumber)
            onCloseWindow: clearPendingHost.active = false
        }
    }
}
