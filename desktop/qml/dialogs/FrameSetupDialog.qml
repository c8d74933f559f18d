import QtQuick
import QtQuick.Controls.Basic
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "helpfilePaths.js" as HelpFiles
import "focusTravel.js" as FocusTravel
import "utility.js" as Utility
import App.OutsideText

// The frame mapping: which address holds which frame number, the redundant
// frames and what they guard, failover and NAT. Every edit goes to the
// gateway at once; closing without Apply discards them there.
TavroDialog {
    id: root

    readonly property bool hybrid: activeIntercom.intercomType === 15
    readonly property int coreCount: frameSetup.intercomFrameModels ? frameSetup.intercomFrameModels.count : 0
    // The layout follows the user's choice while the dialog is open.
    // The intercom's redundancy until the person picks one: a mapping that
    // comes after the dialog opened is shown as it is, so the dialog has
    // the same columns, and size, however often it is opened.
    property int mode: frameSetup.redundancyMode
    readonly property bool twoColumns: mode === 1 || mode === 2
    property int selectedCore: 0
    property int selectedRedundant: 0
    // Focus frames show only while the user travels by keyboard; a click ends it.
    property bool keyboardNavigation: false
    readonly property var tabOrder: [redundancyBox, manualFailover, autoFailover, coreList, coreUp, coreDown, coreSwap,
        redundantList, redundantUp, redundantDown, showWarningsButton, redundantSwap, natBox].concat(footer.ordered) // qmllint disable type

    function travel(from, forward) {
        // Of the failover choices only the unchecked one takes the focus.
        const target = FocusTravel.next(tabOrder, from, forward,
                                        item => (item === manualFailover || item === autoFailover) && item.checked);
        if (!target)
            return;
        keyboardNavigation = true;
        target.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
        if (target === natBox)
            natBox.isFocused = true;
    }

    function onClose() {
        intercomFrameSetupActions.clearFrameMappingChanges();
        appActions.showFrameSetupWindow(false);
    }
    function moveCore(step) {
        coreList.move(selectedCore, step);
    }
    function moveRedundant(step) {
        redundantList.move(selectedRedundant, step);
    }

    title: qsTr("FRAME SETUP / MAPPING")
    visible: true
    onEscapePressed: onClose()
    onOpened: Qt.callLater(() => testButton.forceActiveFocus()) // qmllint disable type
    onHelpFilePressed: HelpFiles.openFrameMappingHelpFile()

    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RIntercomFrameSetupViewModelProxy {
        id: frameSetup
        entityAlias: "intercomFrameSetupVm"
    }
    IpAddressInputField {
        id: addressEditor
        objectName: "addressEditor"
    }
    GuardComboBox {
        id: guardEditor
        objectName: "guardEditor"
        property var frame: null
        numGuardFrames: root.coreCount
        currentFrame: frame ? frame.frameIndex : 0
        guardInt: frame ? frame.guardInt : 0
    }
    // Up and Down inside the closed list would otherwise pick an entry.
    component FocusComboBox: TavroComboBox {
        Keys.onTabPressed: root.travel(this, true)
        Keys.onBacktabPressed: root.travel(this, false)
        Keys.onUpPressed: event => event.accepted = true
        Keys.onDownPressed: event => event.accepted = true
        KeyboardFocusFrame {
            travelling: root.keyboardNavigation
        }
    }
    component FocusButton: ToolbarButton {
        // A move that disables its own button passes the focus on instead of dropping it.
        onClicked: Qt.callLater(() => {
            if (!enabled && root.keyboardNavigation)
                root.travel(this, true);
        })
        Keys.onTabPressed: root.travel(this, true)
        Keys.onBacktabPressed: root.travel(this, false)
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
    }
    component FocusRadioButton: IntercomConfigurationRadioButton {
        Keys.onTabPressed: root.travel(this, true)
        Keys.onBacktabPressed: root.travel(this, false)
        KeyboardFocusFrame {
            travelling: root.keyboardNavigation
        }
    }
    FrameSetupErrorDialog {
        id: warningsDialog
        objectName: "warningsDialog"
    }
    FrameSetupTestDialog {
        id: testDialog
        objectName: "testDialog"
    }
    ApplySettingsDialog {
        id: applyDialog
        objectName: "applyDialog"
        visible: false
        onApplySettings: {
            close();
            appActions.showFrameSetupWindow(false);
            intercomFrameSetupActions.applyFrameMappingChanges();
        }
    }

    innerContent: Rectangle {
        width: root.twoColumns ? 774 : 370
        // Higher when the warnings button adds its row, never under the footer.
        height: Math.max(420, layout.height + 2 * layout.y)
        color: Colors.tabsUnselected
        KeyboardTravelClickWatcher {
            dialog: root
        }
        Column {
            id: layout
            x: 12
            y: 10
            spacing: 8
            Row {
                spacing: 8
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: activeIntercom.deviceName !== ""
                          ? qsTr("Frame configuration for Intercom:") + " " + OutsideText.shown(activeIntercom.deviceName)
                          : qsTr("Frame configuration for the intercom")
                    textFormat: Text.PlainText
                    font: Fonts.defaultBold
                    color: Colors.grey_text_1
                }
                FocusComboBox {
                    id: redundancyBox
                    objectName: "redundancyBox"
                    visible: frameSetup.redundancyModeEnabled
                    width: 110
                    model: [qsTr("Off"), qsTr("1-to-1"), qsTr("Intelligent")]
                    currentIndex: root.mode
                    changed: frameSetup.redundancyMode_changed
                    onActivated: index => {
                        root.mode = index;
                        intercomFrameSetupActions.changeRedundancyMode(index);
                    }
                }
            }
            Row {
                spacing: 20
                Column {
                    spacing: 6
                    // The failover choice's height: both lists and their
                    // controls start on one line.
                    Item {
                        visible: root.twoColumns
                        width: 1
                        height: failoverRow.height
                    }
                    FrameSetupFrameListView {
                        id: coreList
                        objectName: "coreList"
                        selected: root.selectedCore
                        keyboardNavigation: root.keyboardNavigation
                        addressEditor: addressEditor
                        onSetFrameIndex: position => root.selectedCore = position
                        onTabPressed: root.travel(coreList, true)
                        onBacktabPressed: root.travel(coreList, false)
                    }
                    Row {
                        spacing: 6
                        Text {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Move Frame")
                            font: Fonts.defaultFont
                            color: Colors.grey_text_3
                        }
                        FocusButton {
                            id: coreUp
                            objectName: "coreUp"
                            contentText: qsTr("Up")
                            enabled: coreList.canMove(root.selectedCore, -1)
                            onClicked: root.moveCore(-1)
                        }
                        FocusButton {
                            id: coreDown
                            objectName: "coreDown"
                            contentText: qsTr("Down")
                            enabled: coreList.canMove(root.selectedCore, 1)
                            onClicked: root.moveCore(1)
                        }
                    }
                    SwapFrame {
                        id: coreSwap
                        objectName: "coreSwap"
                        visible: root.twoColumns
                        enabled: !(root.hybrid && root.selectedCore === root.coreCount - 1)
                        selectedIndex: root.selectedCore
                        Keys.onTabPressed: root.travel(coreSwap, true)
                        Keys.onBacktabPressed: root.travel(coreSwap, false)
                        KeyboardFocusFrame {
                            travelling: root.keyboardNavigation
                        }
                    }
                    DialogCheckBox {
                        id: natBox
                        objectName: "natBox"
                        Keys.onTabPressed: root.travel(this, true)
                        Keys.onBacktabPressed: root.travel(this, false)
                        visible: frameSetup.isBehindNatEnabled
                        text: qsTr("BRASK frames are behind a NAT router")
                        checked: frameSetup.isBehindNat
                        changed: frameSetup.isBehindNat_changed
                        heldByModel: true
                        onClicked: intercomFrameSetupActions.changeIsBehindNat(!checked)
                    }
                }
                Column {
                    visible: root.twoColumns
                    spacing: 6
                    Row {
                        id: failoverRow
                        spacing: 8
                        Text {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Failover:")
                            font: Fonts.defaultFont
                            color: Colors.grey_text_3
                        }
                        FocusRadioButton {
                            id: manualFailover
                            objectName: "manualFailover"
                            text: qsTr("Manual")
                            checked: frameSetup.failOverMode !== 1
                            onClicked: intercomFrameSetupActions.changeFailOverMode(0)
                        }
                        FocusRadioButton {
                            id: autoFailover
                            objectName: "autoFailover"
                            text: qsTr("Auto")
                            checked: frameSetup.failOverMode === 1
                            onClicked: intercomFrameSetupActions.changeFailOverMode(1)
                        }
                    }
                    FrameSetupFrameListView {
                        id: redundantList
                        objectName: "redundantList"
                        // Room for the guard column beside the MAC address.
                        width: 400
                        redundant: true
                        intelligent: root.mode === 2
                        selected: root.selectedRedundant
                        keyboardNavigation: root.keyboardNavigation
                        addressEditor: addressEditor
                        guardEditor: guardEditor
                        onSetFrameIndex: position => root.selectedRedundant = position
                        onTabPressed: root.travel(redundantList, true)
                        onBacktabPressed: root.travel(redundantList, false)
                    }
                    Row {
                        spacing: 6
                        Text {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Move Frame")
                            font: Fonts.defaultFont
                            color: Colors.grey_text_3
                        }
                        FocusButton {
                            id: redundantUp
                            objectName: "redundantUp"
                            contentText: qsTr("Up")
                            enabled: redundantList.canMove(root.selectedRedundant, -1)
                            onClicked: root.moveRedundant(-1)
                        }
                        FocusButton {
                            id: redundantDown
                            objectName: "redundantDown"
                            contentText: qsTr("Down")
                            enabled: redundantList.canMove(root.selectedRedundant, 1)
                            onClicked: root.moveRedundant(1)
                        }
                    }
                    SwapFrame {
                        id: redundantSwap
                        objectName: "redundantSwap"
                        redundantVal: true
                        selectedIndex: root.selectedRedundant
                        Keys.onTabPressed: root.travel(redundantSwap, true)
                        Keys.onBacktabPressed: root.travel(redundantSwap, false)
                        KeyboardFocusFrame {
                            travelling: root.keyboardNavigation
                        }
                    }
                    IconActionButton {
                        id: showWarningsButton
                        objectName: "showWarningsButton"
                        visible: frameSetup.redundantFrameWarnings.count > 0
                        text: qsTr("Show Warnings")
                        // The lighter red: the button's grey leaves the usual one too little contrast.
                        imageSource: "redAttentionOnButton.png"
                        onClicked: warningsDialog.open()
                        Keys.onTabPressed: root.travel(showWarningsButton, true)
                        Keys.onBacktabPressed: root.travel(showWarningsButton, false)
                        KeyboardFocusFrame {
                            travelling: root.keyboardNavigation
                        }
                    }
                }
            }
        }
    }
    toolbar: DialogFooter {
        id: footer
        // The keyboard travels through the buttons as they are drawn.
        extras: KeyboardTravelClickWatcher {
            dialog: root
        }
        FocusButton {
            id: testButton
            objectName: "testButton"
            dialogRole: DialogFooter.Action
            contentText: qsTr("Test")
            onClicked: testDialog.open()
        }
        FocusButton {
            id: applyButton
            objectName: "applyButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Apply")
            important: true
            enabled: frameSetup.isValidConfiguration
            onClicked: applyDialog.open()
        }
        FocusButton {
            id: closeButton
            objectName: "closeButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Close")
            onClicked: root.onClose()
        }
    }
}
