import QtQuick
import QtQuick.Controls.Basic
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import "helpfilePaths.js" as HelpFiles
import "focusTravel.js" as FocusTravel

// The frame mapping: which address holds which frame number, the redundant
// frames and what they guard, failover and NAT. Every edit goes to the
// gateway at once; closing without Apply discards them there.
TavroDialog {
    id: root

    readonly property bool hybrid: activeIntercom.intercomType === 15
    readonly property var coreFrames: frameSetup.intercomFrameModels
    readonly property var redundantFrames: frameSetup.redundantFrameModels
    readonly property int coreCount: coreFrames ? coreFrames.count : 0
    readonly property int redundantCount: redundantFrames ? redundantFrames.count : 0
    // The layout follows the user's choice while the dialog is open.
    property int mode: 0
    readonly property bool twoColumns: mode === 1 || mode === 2
    property int selectedCore: 0
    property int selectedRedundant: 0
    // Focus frames show only while the user travels by keyboard; a click ends it.
    property bool keyboardNavigation: false
    readonly property var tabOrder: [redundancyBox, manualFailover, autoFailover, coreList, coreUp, coreDown, coreSwap,
        redundantList, redundantUp, redundantDown, showWarningsButton, redundantSwap, natBox, testButton, applyButton,
        closeButton]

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
    function editAddress(cell, frame, redundant) {
        addressEditor.parent = cell;
        addressEditor.currentText = frame.connectionString;
        addressEditor.frameIndex = frame.frameIndex;
        addressEditor.redundantVal = redundant;
        addressEditor.open();
    }
    function editGuards(cell, frame) {
        guardEditor.parent = cell;
        guardEditor.frame = frame;
        guardEditor.open();
    }
    function frameLetter(frameIndex) {
        return String.fromCharCode(64 + frameIndex + 1);
    }
    // Whether the frame at position can move by step (-1 up, 1 down); the
    // hybrid's last core frame stays where it is and none takes its place.
    function canMove(redundant, position, step) {
        const target = position + step;
        if (target < 0 || target >= (redundant ? redundantCount : coreCount))
            return false;
        return redundant || !hybrid || (position !== coreCount - 1 && target !== coreCount - 1);
    }
    function moveCore(step) {
        var target = selectedCore + step;
        if (target < 0 || target >= coreCount)
            return;
        intercomFrameSetupActions.reorderFrames(selectedCore, target, false);
        selectedCore = target;
    }
    function moveRedundant(step) {
        var target = selectedRedundant + step;
        if (target < 0 || target >= redundantCount)
            return;
        intercomFrameSetupActions.reorderFrames(selectedRedundant, target, true);
        selectedRedundant = target;
    }

    title: qsTr("FRAME SETUP / MAPPING")
    visible: true
    onEscapePressed: onClose()
    onOpened: Qt.callLater(() => testButton.forceActiveFocus())
    onHelpFilePressed: HelpFiles.openFrameMappingHelpFile()
    Component.onCompleted: mode = frameSetup.redundancyMode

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
            shown: root.keyboardNavigation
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
        KeyboardFocusFrame {
            shown: root.keyboardNavigation
        }
    }
    component FocusRadioButton: IntercomConfigurationRadioButton {
        Keys.onTabPressed: root.travel(this, true)
        Keys.onBacktabPressed: root.travel(this, false)
        KeyboardFocusFrame {
            shown: root.keyboardNavigation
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

    component FrameList: ListView {
        id: list
        property bool redundant: false
        property int selected: 0
        signal picked(int position)
        width: 330
        height: 220
        clip: true
        model: redundant ? root.redundantFrames : root.coreFrames
        Keys.onTabPressed: root.travel(this, true)
        Keys.onBacktabPressed: root.travel(this, false)
        Keys.onUpPressed: if (selected > 0) picked(selected - 1)
        Keys.onDownPressed: if (selected < count - 1) picked(selected + 1)
        KeyboardFocusFrame {
            parent: list
            shown: root.keyboardNavigation
        }
        delegate: Component {
            Rectangle {
                id: frameRow
                required property var modelData
                required property int index
                readonly property bool editable: modelData.connectionString !== activeIntercom.ipAddress
                width: list.width
                height: 30
                color: index === list.selected ? Colors.grey_text_4 : "transparent"
                border.width: modelData.connectionString === "" ? 1 : 0
                border.color: Colors.red
                MouseArea {
                    anchors.fill: parent
                    onClicked: list.picked(frameRow.index)
                }
                readonly property bool cloudCore: !list.redundant && frameRow.modelData.isCloud === true
                // The cloud frame is set apart from the frames above it.
                Rectangle {
                    visible: frameRow.cloudCore
                    width: parent.width
                    height: 1
                    color: Colors.grey_text_3
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Text {
                        width: 22
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignRight
                        text: list.redundant ? root.frameLetter(frameRow.modelData.frameIndex)
                                             : (frameRow.modelData.frameIndex + 1)
                        font: Fonts.defaultBold
                        color: frameRow.modelData.connectionString === "" ? Colors.red : Colors.grey_text_1
                    }
                    // The current row moves by its arrows; the cloud frame is locked in place.
                    Item {
                        width: 12
                        height: 26
                        anchors.verticalCenter: parent.verticalCenter
                        Image {
                            objectName: (list.redundant ? "redundantLock" : "coreLock") + frameRow.index
                            visible: frameRow.cloudCore
                            width: 12
                            height: 12
                            anchors.centerIn: parent
                            source: "lockIcon.png"
                        }
                        Repeater {
                            model: [-1, 1]
                            delegate: Image {
                                required property int modelData
                                objectName: (list.redundant ? "redundant" : "core") + (modelData < 0 ? "UpArrow" : "DownArrow")
                                            + frameRow.index
                                visible: frameRow.index === list.selected && !frameRow.cloudCore
                                         && root.canMove(list.redundant, frameRow.index, modelData)
                                y: modelData < 0 ? 0 : 14
                                width: 12
                                height: 12
                                rotation: modelData < 0 ? 180 : 0
                                source: "downArrow.png"
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: {
                                        list.picked(frameRow.index);
                                        if (list.redundant)
                                            root.moveRedundant(parent.modelData);
                                        else
                                            root.moveCore(parent.modelData);
                                    }
                                }
                            }
                        }
                    }
                    Image {
                        objectName: (list.redundant ? "redundantPicture" : "corePicture") + frameRow.index
                        width: 32
                        height: 20
                        anchors.verticalCenter: parent.verticalCenter
                        fillMode: Image.PreserveAspectFit
                        source: frameRow.cloudCore ? "DUNBRAE-Engine-s.png" : "BRASK-s.png"
                    }
                    // The address is edited in the address popup, which sends only a valid one.
                    InputField {
                        id: addressCell
                        objectName: (list.redundant ? "redundantAddress" : "coreAddress") + frameRow.index
                        width: 120
                        readOnly: true
                        enabled: frameRow.editable && !frameRow.modelData.isCloud
                        changed: frameRow.modelData.connectionString_changed
                        text: frameRow.modelData.connectionString
                        rightPadding: 18
                        backgroundColor: addressArea.containsMouse ? Colors.mouseOver : "black"
                        function edit() {
                            list.picked(frameRow.index);
                            root.editAddress(addressCell, frameRow.modelData, list.redundant);
                        }
                        onActiveFocusChanged: if (activeFocus) list.picked(frameRow.index)
                        Keys.onReturnPressed: edit()
                        Keys.onEnterPressed: edit()
                        Image {
                            objectName: (list.redundant ? "redundantEditMark" : "coreEditMark") + frameRow.index
                            visible: addressCell.enabled
                            x: parent.width - width - 4
                            anchors.verticalCenter: parent.verticalCenter
                            width: 12
                            height: 12
                            source: "editIcon.png"
                        }
                        MouseArea {
                            id: addressArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: addressCell.edit()
                        }
                    }
                    Text {
                        width: 100
                        text: frameRow.modelData.macAddress
                        font: Fonts.defaultFont
                        color: Colors.grey_text_3
                    }
                    // In intelligent mode a click opens the guard selector.
                    Text {
                        id: guardCell
                        objectName: (list.redundant ? "redundantGuard" : "coreGuard") + frameRow.index
                        visible: list.redundant
                        text: root.mode === 2 ? Utility.makeGuardString(frameRow.modelData.guardInt)
                                              : String(frameRow.modelData.frameIndex + 1)
                        font: Fonts.defaultFont
                        color: frameRow.modelData.guardError ? Colors.red : Colors.grey_text_1
                        MouseArea {
                            anchors.fill: parent
                            enabled: list.redundant && root.mode === 2
                            onClicked: {
                                list.picked(frameRow.index);
                                root.editGuards(guardCell, frameRow.modelData);
                            }
                        }
                    }
                }
            }
        }
    }

    innerContent: Rectangle {
        width: root.twoColumns ? 740 : 370
        height: 420
        color: Colors.tabsUnselected
        KeyboardTravelClickWatcher {
            dialog: root
        }
        Column {
            x: 12
            y: 10
            spacing: 8
            Row {
                spacing: 8
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Frame configuration for Intercom:") + " " + activeIntercom.deviceName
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
                    FrameList {
                        id: coreList
                        objectName: "coreList"
                        selected: root.selectedCore
                        onPicked: position => root.selectedCore = position
                    }
                    Row {
                        spacing: 6
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Move Frame")
                            font: Fonts.defaultFont
                            color: Colors.grey_text_3
                        }
                        FocusButton {
                            id: coreUp
                            objectName: "coreUp"
                            contentText: qsTr("Up")
                            enabled: root.canMove(false, root.selectedCore, -1)
                            onClicked: root.moveCore(-1)
                        }
                        FocusButton {
                            id: coreDown
                            objectName: "coreDown"
                            contentText: qsTr("Down")
                            enabled: root.canMove(false, root.selectedCore, 1)
                            onClicked: root.moveCore(1)
                        }
                    }
                    FocusComboBox {
                        id: coreSwap
                        objectName: "coreSwap"
                        visible: root.twoColumns
                        enabled: !(root.hybrid && root.selectedCore === root.coreCount - 1)
                        width: 200
                        // Only the redundant frames that exist can take a core frame's place.
                        model: root.redundantCount
                        displayText: qsTr("Swap Frame ") + (root.selectedCore + 1)
                        delegate: ItemDelegate {
                            width: coreSwap.width
                            text: qsTr("...with Frame ") + root.frameLetter(root.redundantFrames.getVisible(index).frameIndex)
                        }
                        onActivated: index => intercomFrameSetupActions.swapFrames(index, root.selectedCore)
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
                        onClicked: intercomFrameSetupActions.changeIsBehindNat(checked)
                    }
                }
                Column {
                    visible: root.twoColumns
                    spacing: 6
                    Row {
                        spacing: 8
                        Text {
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
                    FrameList {
                        id: redundantList
                        objectName: "redundantList"
                        redundant: true
                        selected: root.selectedRedundant
                        onPicked: position => root.selectedRedundant = position
                    }
                    Row {
                        spacing: 6
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Move Frame")
                            font: Fonts.defaultFont
                            color: Colors.grey_text_3
                        }
                        FocusButton {
                            id: redundantUp
                            objectName: "redundantUp"
                            contentText: qsTr("Up")
                            enabled: root.canMove(true, root.selectedRedundant, -1)
                            onClicked: root.moveRedundant(-1)
                        }
                        FocusButton {
                            id: redundantDown
                            objectName: "redundantDown"
                            contentText: qsTr("Down")
                            enabled: root.canMove(true, root.selectedRedundant, 1)
                            onClicked: root.moveRedundant(1)
                        }
                    }
                    FocusComboBox {
                        id: redundantSwap
                        objectName: "redundantSwap"
                        width: 200
                        // Only the core frames that exist, the cloud frame aside.
                        model: root.hybrid ? Math.max(0, root.coreCount - 1) : root.coreCount
                        displayText: qsTr("Swap Frame ") + root.frameLetter(root.selectedRedundant)
                        delegate: ItemDelegate {
                            width: redundantSwap.width
                            text: qsTr("...with Frame ") + (index + 1)
                        }
                        onActivated: index => intercomFrameSetupActions.swapFrames(root.selectedRedundant, index)
                    }
                    FocusButton {
                        id: showWarningsButton
                        objectName: "showWarningsButton"
                        visible: frameSetup.redundantFrameWarnings.count > 0
                        contentText: "\u26A0 " + qsTr("Show Warnings")
                        onClicked: warningsDialog.open()
                    }
                }
            }
        }
    }
    toolbar: Item {
        width: root.twoColumns ? 740 : 370
        height: 40
        KeyboardTravelClickWatcher {
            dialog: root
        }
        Row {
            anchors.centerIn: parent
            spacing: 8
            FocusButton {
                id: testButton
                objectName: "testButton"
                contentText: qsTr("Test")
                onClicked: testDialog.open()
            }
            FocusButton {
                id: applyButton
                objectName: "applyButton"
                contentText: qsTr("Apply")
                important: true
                enabled: frameSetup.isValidConfiguration
                onClicked: applyDialog.open()
            }
            FocusButton {
                id: closeButton
                objectName: "closeButton"
                contentText: qsTr("Close")
                onClicked: root.onClose()
            }
        }
    }
}
