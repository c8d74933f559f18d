import QtQuick
import QtQuick.Controls.Basic
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "focusTravel.js" as FocusTravel

// The intercom's resource counts and system options. Every edit is sent at
// once and waits at the gateway; leaving the dialog any way but Apply clears
// what was not applied.
TavroDialog {
    id: root

    property int currentTab: 0
    // Focus frames show only while the user travels by keyboard; a click ends it.
    property bool keyboardNavigation: false
    readonly property int portCount: activeIntercom.portCount
    readonly property int tramselLimit: Math.min(portCount, 64)

    function clearAndClose() {
        currentTab = 0;
        intercomConfigurationActions.clearConfigurationChanges();
        close();
    }
    // One Tab cycle per tab: the toolbar, the other tab's button, then the
    // shown view's controls in reading order; the last leads back to Test.
    function itemsOf(repeater, child) {
        const items = [];
        for (let i = 0; i < repeater.count; ++i)
            items.push(child === undefined ? repeater.itemAt(i) : repeater.itemAt(i).children[child]);
        return items;
    }
    function tabCycle() {
        const view = currentTab === 0
            ? [changeSizeButton].concat(itemsOf(countFields, 1))
            : [keysPerPortBox, pagesBox, talkLayersBox, ifbPriorityBox].concat(itemsOf(optionFields, 1),
                                                                               itemsOf(switchBoxes));
        return [testButton, applyButton, cancelButton, tabButtons.itemAt(1 - currentTab)].concat(view);
    }
    function moveFocus(target) {
        if (!target)
            return;
        keyboardNavigation = true;
        target.forceActiveFocus(Qt.TabFocusReason);
    }
    function travel(from, forward) {
        const otherTab = tabButtons.itemAt(1 - currentTab);
        // The shown tab's own button leads to the other one.
        if (from === tabButtons.itemAt(currentTab)) {
            if (forward) {
                moveFocus(otherTab);
                return;
            }
            from = otherTab;
        }
        moveFocus(FocusTravel.next(tabCycle(), from, forward));
    }
    // Arrow Down walks the option check boxes, stopping at the last.
    function nextSwitch(from) {
        const switches = itemsOf(switchBoxes);
        for (let i = switches.indexOf(from) + 1; i < switches.length; ++i) {
            if (switches[i].visible && switches[i].enabled)
                return switches[i];
        }
        return null;
    }
    // Each tab starts on its first entry: the party line count, the keys per port.
    function focusShownTab() {
        const first = currentTab === 0 ? countFields.itemAt(0).children[1] : keysPerPortBox;
        first.forceActiveFocus(Qt.OtherFocusReason);
    }
    function showTab(index) {
        if (index === currentTab)
            return;
        currentTab = index;
        focusShownTab();
    }
    function onClose() {
        clearAndClose();
    }
    // Counts: label, value, pending mark, method, highest value, extra rule.
    // The rows name the model's properties rather than hold their values, so
    // an answer updates the fields in place instead of making them anew
    // (which would drop the focus of the one being edited).
    readonly property var countRows: [
        [qsTr("Party Lines"), "partyLineCount", "isPartyLineCount_changed", "changePartyLineCount", 999, ""],
        [qsTr("IFBs"), "ifbCount", "isIfbCount_changed", "changeIFBCount", 999, ""],
        [qsTr("Special Lists"), "specialListCount", "isSpecialListCount_changed", "changeSpecialListCount", 999, ""],
        [qsTr("IFB Special Lists"), "ifbSpecialListCount", "isIfbSpecialListCount_changed", "changeIFBSpecialListCount", 999, ""],
        [qsTr("GPI Outputs"), "gpiOutputCount", "isGpiOutputCount_changed", "changeGPIOutputCount", 256, "gpi"],
        [qsTr("GPI Inputs"), "gpiInputCount", "isGpiInputCount_changed", "changeGPIInputCount", 256, "gpi"],
        [qsTr("ISOs"), "isoCount", "isIsoCount_changed", "changeISOCount", 999, ""],
        [qsTr("Assignment Groups"), "assignmentGroupCount", "isAssignmentGroupCount_changed", "changeAssignmentGroupCount", 999, ""],
        [qsTr("UPL Resources"), "uplResourceCount", "isUplResourceCount_changed", "changeUPLResourceCount", 999, ""],
        [qsTr("UPL Statements"), "uplStatementCount", "isUplStatementCount_changed", "changeUPLStatementCount", 2000, ""],
        [qsTr("Auto Dials"), "autoDialCount", "isAutoDialCount_changed", "changeAutoDialCount", 999, ""],
        [qsTr("Interpanel Dims"), "interpanelDimCount", "isInterpnaelDimCount_changed", "changeInterpanelDimCount", 999, ""],
        [qsTr("Tramsel-5032s"), "tramsel5032Count", "isTramsel5032Count_changed", "changeTramsel5032Count", "tramsels", ""]
    ]
    // Tooltips of the number fields by method: text, headline, text under the
    // headline, and whether an invalid entry shows it too.
    function fieldTips() {
        const range = qsTr("Value: 0-999");
        const gpi = qsTr("Value:") + "\n  \u2022  " + qsTr("0-8 for the local frame") + "\n  \u2022  "
                    + qsTr("Up to 256 with additional hardware") + "\n  \u2022  " + qsTr("Must be a multiple of 16");
        const byDefault = "\n" + qsTr("Default: 0");
        return {
            "changePartyLineCount": [qsTr("Number of Partylines in the Intercom."), range, "", false],
            "changeIFBCount": [qsTr("Number of IFBs in the Intercom."), range,
                               qsTr("If 0 IFB are used, all IFB features become inactive and Program Assign Panels are not able to operate"), false],
            "changeSpecialListCount": [qsTr("Number of Special Lists in the Intercom."), range, "", false],
            "changeIFBSpecialListCount": [qsTr("Number of IFB Special Lists in the Intercom."), range, "", false],
            "changeGPIOutputCount": [qsTr("Number of GPI Outputs in the Intercom."), gpi, "", true],
            "changeGPIInputCount": [qsTr("Number of GPI Inputs in the Intercom."), gpi, "", true],
            "changeISOCount": [qsTr("Number of ISOs in the Intercom."), range, "", false],
            "changeAssignmentGroupCount": [qsTr("Number of Assignment Groups (AGRP) in the Intercom."), range, "", false],
            "changeUPLResourceCount": [qsTr("Number of UPL Resources in the Intercom."), range, "", false],
            "changeUPLStatementCount": [qsTr("Number of UPL Statements in the Intercom."), qsTr("Value: 0-2000"), "", false],
            "changeAutoDialCount": [qsTr("Number of Auto Dials (AD) in the Intercom."), range, "", false],
            "changeInterpanelDimCount": [qsTr("Number of Interpanel Dims in the Intercom."), range, "", false],
            "changeTramsel5032Count": [qsTr("Number of Tramsel/Tovin-102 devices allowed in your intercom system."),
                                       qsTr("Value: up to ") + root.tramselLimit + qsTr(" (Tramsels and Tovins combined)"), "", false],
            "setPanelsWithKeyLabels": [qsTr("Maximum number of keypanels (ports) which can have key labels enabled."),
                                       qsTr("0 to ") + root.portCount + byDefault, "", true],
            "setKeyLabelsPerPanel": [qsTr("Number of key labels per keypanel."),
                                     qsTr("0 to ") + configuration.setupPagesPerPort * 16 + byDefault, "", true],
            "setPanelsWithRemoteGains": [qsTr("Maximum number of keypanels (ports) which can have remote assignment gains enabled."),
                                         qsTr("Value: 0 to ") + root.portCount + byDefault, "", true],
            "setRemoteGainsPerPanel": [qsTr("Maximum number of remote assignment gains per keypanel (port)."),
                                       qsTr("Value: 0 to 128") + byDefault, "", true]
        };
    }
    readonly property var optionRows: [
        [qsTr("Panels with Key Labels"), "panelsWithKeyLabelsCount", "isPanelsWithKeyLabelsCount_changed", "setPanelsWithKeyLabels", "ports"],
        [qsTr("Key Labels per Panel"), "keyLabelsPerPanelCount", "isKeyLabelsPerPanelCount_changed", "setKeyLabelsPerPanel", 96],
        [qsTr("Panels with Gains"), "panelsWithGainsCount", "ispanelsWithGainsCount_changed", "setPanelsWithRemoteGains", "ports"],
        [qsTr("Gains per Panel"), "remoteVolumesPerPortCount", "isRemoteVolumesPerPortCount_changed", "setRemoteGainsPerPanel", 128]
    ]
    // On/off options: label, value, pending mark, setter, the flag that shows it (or none), tooltip.
    readonly property var switchRows: [
        [qsTr("Use input Names"), "useInputAlphas", "isUseInputAlphas_changed", "setUseInputAlphas", "",
         qsTr("If enabled, each port can be given a distinct Name for when it is used as an input as opposed to when used as an output, otherwise the same Name is used in both contexts.")],
        [qsTr("Enable Unicode Names"), "enableUnicodeAlphas", "isEnableUnicodeAlphas_changed", "setEnableUnicodeAlphas", "",
         qsTr("If enabled, the intercom will give each resource a Name consisting of 8 Unicode characters in addition to the 4, 6, and 8 ASCII character Names. This allows for multilingual Names on keypanel devices that also support Unicode Names.")],
        [qsTr("For in-use trunk assignments"), "generateTalliesForInUseTrunkAssignments", "isGenerateTalliesForInUseTrunkAssignments_changed", "setTalliesForTrunkAssignments", "",
         qsTr("Intercom will generate tallies for in-use trunk assignments.")],
        [qsTr("For off-hook TIF assignments"), "generateTalliesForOffHookTIFAssignments", "isGenerateTalliesForOffHookTIFAssignments_changed", "setTalliesForOffHookTifAssignments", "",
         qsTr("Intercom will generate tallies for a TIF (telephone) port that is actively being used (off-hook).")],
        [qsTr("Indefinite tallies for party lines"), "generateIndefinitePartyLineTallies", "isGenerateIndefinitePartyLineTallies_changed", "setTalliesForIndefiniteforPartyLines", "generateIndefinitePartyLineTallies_enabled",
         qsTr("Intercom will generate indefinite tallies for party lines.")],
        [qsTr("Snoop tallies"), "generateSnoopTallies", "isGenerateSnoopTallies_changed", "setTalliesForSnoopTallies", "",
         qsTr("Enables the generation of snoop tallies indicating that another keypanel is listening to a keypanel without being explicitly called.")],
        [qsTr("Auto listen functions pick up all talk levels"), "autoListenFunctionsPickUpAllTalkLevels", "isAutoListenFunctionsPickUpAllTalkLevels_changed", "setAutoListenFunctionsAllTalkLevels", "",
         qsTr("If enabled, the auto listen special assignments (AT, AF, AL, AM and AR) will listen to the assignments on all talk levels, otherwise just the assignment on talk level 1.")],
        [qsTr("Force Autonomous Mode when no audio links up"), "forceAutonomousModeWhenNoAudioLinksUp", "isForceAutonomousModeWhenNoAudioLinksUp_changed", "setForceAutonomousModeWhenNoAudioLinksUp", "",
         qsTr("Intercom frame will switch to autonomous (standalone) mode if the interframe links fail. Autonomous mode allows communications among ports connected to the same physical frame.")],
        [qsTr("Always stack callers in call waiting window"), "alwaysStackCallersInCallWaitingWindow", "isAlwaysStackCallersInCallWaitingWindow_changed", "setAlwaysStackCallersInCallWaitingWindow", "",
         qsTr("Allow for multiple callers to be stacked in the call waiting window (CWW).")]
    ]
    // A row's highest value: a number, or the limit it depends on.
    function highestOf(limit) {
        return limit === "tramsels" ? tramselLimit : limit === "ports" ? portCount : limit;
    }
    // A count or option field's entry: a whole number in range, GPI counts in steps of 16.
    function acceptable(text, highest, rule) {
        if (!/^(0|[1-9][0-9]*)$/.test(text))
            return false;
        var value = parseInt(text);
        return value <= highest && (rule !== "gpi" || value % 16 === 0);
    }
    // Matrix 0's name in the length the user prefers.
    function intercomName() {
        const matrices = appState.matrixResources;
        for (let i = 0; i < matrices.count; ++i) {
            const matrix = matrices.getVisible(i);
            if (matrix && matrix.matrixIndex === 0) {
                const name = [matrix.alpha_4, matrix.alpha_6, matrix.alpha_8, matrix.alpha_8U][applicationSettings.preferredAlphaLength];
                return name !== undefined ? name : matrix.alpha_4;
            }
        }
        return "";
    }

    title: qsTr("Intercom Configuration (Local)")
    visible: false
    onEscapePressed: clearAndClose()
    onOpened: Qt.callLater(focusShownTab)
    onHelpFilePressed: Qt.openUrlExternally(helpPath + "Intercom_configuration_window.html")

    RIntercomConfigurationModelProxy {
        id: configuration
        entityAlias: "intercomConfigurationModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
        onIntercomStatusChanged: {
            if (root.visible && activeIntercom.intercomStatus !== 4) {
                console.log("Intercom Configuration Dialog: onIntercomStatusChanged");
                root.clearAndClose();
            }
        }
    }
    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RApplicationSettingsProxy {
        id: applicationSettings
        entityAlias: "applicationSettings"
    }
    IntercomResizingResultsDialog {
        id: testDialog
        objectName: "testDialog"
    }
    ApplySettingsDialog {
        id: applyDialog
        objectName: "applyDialog"
        visible: false
        onApplySettings: {
            close();
            intercomConfigurationActions.applyConfigurationChanges();
            root.close();
        }
    }

    component NumberField: InputField {
        id: field
        property int value: 0
        property int highest: 999
        property string rule: ""
        property string method: ""
        readonly property var tip: root.fieldTips()[method] || ["", "", "", false]
        width: 60
        height: 24
        topPadding: 2
        bottomPadding: 2
        font: Fonts.defaultFont
        hoverEnabled: true
        horizontalAlignment: TextInput.AlignHCenter
        maximumLength: String(highest).length
        text: value
        invalid: !root.acceptable(text, highest, rule)
        Keys.onTabPressed: root.travel(this, true)
        Keys.onBacktabPressed: root.travel(this, false)
        // Shows the model's value again, and follows it from then on.
        function showValue() {
            text = Qt.binding(() => String(value));
        }
        // Return and the loss of focus both end an edit: one request per new
        // value. An edit left with Escape goes back to the model's value.
        property string sentText: ""
        onValueChanged: sentText = ""
        onEditingFinished: {
            if (cancelling) {
                showValue();
                return;
            }
            if (!invalid && parseInt(text) !== value && text !== sentText) {
                sentText = text;
                intercomConfigurationActions[method](parseInt(text));
            }
        }
        onActiveFocusChanged: if (!activeFocus && invalid) showValue()
        KeyboardFocusFrame {
            shown: root.keyboardNavigation
        }
        TavroToolTipValueHeadline {
            objectName: "tip"
            contentText: field.tip[0]
            headline: field.tip[1]
            textUnderHeadline: field.tip[2]
            readonly property bool showsInvalid: field.invalid && field.tip[3]
            // An invalid entry is pointed out at once; hovering waits as usual.
            delay: showsInvalid ? 0 : 1500
            visible: field.hovered || showsInvalid
        }
    }
    component OptionComboBox: TavroComboBox {
        id: optionBox
        width: 80
        popupWidth: 80
        delegate: IntercomConfigComboBoxDelegate {
            objectName: "option" + index
            width: optionBox.popupWidth
            text: modelData
            isCurrent: optionBox.currentIndex === index
            highlighted: optionBox.highlightedIndex === index
        }
        Keys.onTabPressed: root.travel(this, true)
        Keys.onBacktabPressed: root.travel(this, false)
        KeyboardFocusFrame {
            shown: root.keyboardNavigation
        }
    }
    component FocusButton: ToolbarButton {
        Keys.onTabPressed: root.travel(this, true)
        Keys.onBacktabPressed: root.travel(this, false)
        KeyboardFocusFrame {
            shown: root.keyboardNavigation
        }
    }
    component LabelText: Text {
        width: 160
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        font: Fonts.defaultFont
        color: Colors.grey_text_3
    }

    innerContent: Rectangle {
        width: 800
        height: 520
        color: Colors.tabsUnselected
        KeyboardTravelClickWatcher {
            dialog: root
        }
        Row {
            x: 12
            y: 8
            spacing: 4
            Repeater {
                model: [qsTr("Configuration"), qsTr("Options")]
                id: tabButtons
                delegate: FocusButton {
                    objectName: "tab" + index
                    contentText: modelData
                    important: root.currentTab === index
                    useBorder: index === 0 ? configuration.hasConfigurationChanged : configuration.hasOptionsChanged
                    borderColor: Colors.yellow
                    onClicked: root.showTab(index)
                }
            }
        }
        Item {
            objectName: "configurationView"
            visible: root.currentTab === 0
            x: 12
            y: 40
            width: 776
            height: 470
            Column {
                width: 380
                spacing: 6
                Text {
                    objectName: "intercomHeading"
                    text: qsTr("Intercom") + " " + root.intercomName()
                    textFormat: Text.PlainText
                    font: Fonts.defaultBold
                    color: Colors.grey_text_1
                }
                FrameListView {
                    objectName: "frameList"
                    width: parent.width
                    height: 380
                    viewModel: appState.intercomFrameModels
                    isChanged: false
                }
                Row {
                    spacing: 16
                    Repeater {
                        model: [[qsTr("FRAMES"), activeIntercom.frameCount, "frameCountText"],
                                [qsTr("PORTS"), activeIntercom.portCount, "portCountText"]]
                        delegate: Row {
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            spacing: 6
                            Text {
                                text: modelData[0]
                                font: Fonts.defaultFont
                                color: Colors.grey_text_3
                            }
                            Text {
                                objectName: modelData[2]
                                text: modelData[1]
                                font: Fonts.defaultBold
                                color: Colors.grey_text_1
                            }
                        }
                    }
                    FocusButton {
                        id: changeSizeButton
                        objectName: "changeSizeButton"
                        contentText: qsTr("Change Intercom Size")
                        onClicked: appActions.showNewIntercomSizeWindow(true)
                    }
                }
            }
            Column {
                x: 404
                width: 360
                spacing: 8
                Column {
                    spacing: 2
                    Text {
                        text: qsTr("Intercom Resources")
                        font: Fonts.defaultBold
                        color: Colors.grey_text_1
                    }
                    Repeater {
                        id: countFields
                        model: root.countRows
                        delegate: Row {
                            spacing: 8
                            LabelText {
                                text: modelData[0]
                            }
                            NumberField {
                                objectName: "count_" + modelData[3]
                                value: configuration[modelData[1]]
                                changed: configuration[modelData[2]]
                                method: modelData[3]
                                highest: root.highestOf(modelData[4])
                                rule: modelData[5]
                            }
                        }
                    }
                }
                Row {
                    spacing: 8
                    MemoryAndFlashBox {
                        objectName: "memoryBox"
                        height: Math.max(60, settingsBox.height)
                        ramUsage: configuration.ramUsage
                        ramAvailable: configuration.ramAvailable
                        flashUsage: configuration.flashUsage
                        flashAvailable: configuration.flashAvailable
                    }
                    IntercomSettingsBox {
                        id: settingsBox
                        objectName: "settingsBox"
                        visible: activeIntercom.frameCount > 1
                        hasRedundantAudio: configuration.hasRedundantAudio
                        hasTestAudio: configuration.hasTestAudio
                        hasRingWiring: configuration.hasRingWiring
                    }
                }
            }
        }
        Item {
            objectName: "optionsView"
            visible: root.currentTab === 1
            x: 12
            y: 40
            width: 776
            height: 470
            Column {
                width: 360
                spacing: 6
                Text {
                    text: qsTr("KEY ASSIGNMENTS")
                    font: Fonts.defaultBold
                    color: Colors.grey_text_1
                }
                Row {
                    spacing: 8
                    LabelText {
                        text: qsTr("Keys per Port")
                    }
                    OptionComboBox {
                        id: keysPerPortBox
                        objectName: "keysPerPortBox"
                        model: ["64", "96", "128"]
                        currentIndex: model.indexOf(String(configuration.keysPerPort))
                        changed: configuration.isKeysPerPort_changed
                        TavroToolTipValueHeadline {
                            objectName: "tip"
                            contentText: qsTr("Number of active key assignments per port.")
                            visible: parent.hovered
                        }
                        onActivated: index => intercomConfigurationActions.setKeysPerPort(parseInt(model[index]))
                    }
                }
                Row {
                    spacing: 8
                    LabelText {
                        text: qsTr("Setup Pages per Port")
                    }
                    OptionComboBox {
                        id: pagesBox
                        objectName: "setupPagesBox"
                        readonly property int lowest: Math.floor(configuration.keysPerPort / 16)
                        model: {
                            var pages = [];
                            for (var n = lowest; n <= 15; ++n)
                                pages.push(String(n));
                            return pages;
                        }
                        currentIndex: model.indexOf(String(configuration.setupPagesPerPort))
                        changed: configuration.isSetupPagesPerPort_changed
                        TavroToolTipValueHeadline {
                            objectName: "tip"
                            contentText: qsTr("Number of setup pages (active and inactive) associated with each port.")
                            headline: qsTr("Value: ") + pagesBox.lowest + qsTr(" to 15")
                            visible: parent.hovered
                        }
                        onActivated: index => intercomConfigurationActions.setSetupPagesPerPort(parseInt(model[index]))
                    }
                }
                Row {
                    spacing: 8
                    LabelText {
                        text: qsTr("Talk Layers")
                    }
                    OptionComboBox {
                        id: talkLayersBox
                        objectName: "talkLayersBox"
                        model: ["2", "3", "4"]
                        currentIndex: model.indexOf(String(configuration.talkLevelCount))
                        changed: configuration.istalkLevelCount_changed
                        TavroToolTipValueHeadline {
                            objectName: "tip"
                            contentText: qsTr("Maximum number of talk assignments per key.")
                            visible: parent.hovered
                        }
                        onActivated: index => intercomConfigurationActions.setTalkLevels(parseInt(model[index]))
                    }
                }
                Row {
                    spacing: 8
                    LabelText {
                        text: qsTr("Maximum IFB Priority")
                    }
                    OptionComboBox {
                        id: ifbPriorityBox
                        objectName: "ifbPriorityBox"
                        model: ["1", "2", "3", "4", "5", "6", "7", "8"]
                        currentIndex: model.indexOf(String(configuration.maximumIfbPriority))
                        changed: configuration.isMaximumIfbPriority_changed
                        TavroToolTipValueHeadline {
                            objectName: "tip"
                            contentText: qsTr("The highest IFB priority that can be assigned to a keypanel (port). If more than 1 keypanel calls an IFB, the caller with the highest priority is connected.")
                            visible: parent.hovered
                        }
                        onActivated: index => intercomConfigurationActions.setMaximumIfbPriority(parseInt(model[index]))
                    }
                }
                Text {
                    text: qsTr("KEY LABELS") + " / " + qsTr("REMOTE ASSIGNMENT GAINS")
                    font: Fonts.defaultBold
                    color: Colors.grey_text_1
                }
                Repeater {
                    id: optionFields
                    model: root.optionRows
                    delegate: Row {
                        spacing: 8
                        LabelText {
                            text: modelData[0]
                        }
                        NumberField {
                            objectName: "option_" + modelData[3]
                            value: configuration[modelData[1]]
                            changed: configuration[modelData[2]]
                            method: modelData[3]
                            highest: root.highestOf(modelData[4])
                        }
                    }
                }
            }
            Column {
                x: 400
                spacing: 3
                Repeater {
                    id: switchBoxes
                    model: root.switchRows
                    delegate: DialogCheckBox {
                        objectName: "switch_" + modelData[3]
                        Keys.onTabPressed: root.travel(this, true)
                        Keys.onBacktabPressed: root.travel(this, false)
                        Keys.onDownPressed: root.moveFocus(root.nextSwitch(this))
                        visible: modelData[4] === "" || configuration[modelData[4]]
                        text: modelData[0]
                        checked: configuration[modelData[1]]
                        changed: configuration[modelData[2]]
                        onClicked: intercomConfigurationActions[modelData[3]](checked)
                        KeyboardFocusFrame {
                            shown: root.keyboardNavigation
                        }
                        TavroToolTip {
                            objectName: "tip"
                            contentText: modelData[5]
                            visible: parent.hovered
                        }
                    }
                }
            }
        }
    }
    toolbar: Item {
        width: 800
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
                onClicked: {
                    console.log("Test button clicked");
                    testDialog.open();
                }
            }
            FocusButton {
                id: applyButton
                objectName: "applyButton"
                contentText: qsTr("Apply")
                important: true
                enabled: configuration.isValidConfiguration
                onClicked: {
                    console.log("Apply button clicked");
                    applyDialog.open();
                }
            }
            FocusButton {
                id: cancelButton
                objectName: "cancelButton"
                contentText: qsTr("Cancel")
                onClicked: root.clearAndClose()
            }
        }
    }
}
