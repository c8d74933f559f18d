import QtQuick
import QtQuick.Controls.Basic
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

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
    // The fixed steps of the Tab cycle; inside a view the fields keep their own order.
    function moveFocus(target) {
        keyboardNavigation = true;
        target.forceActiveFocus(Qt.TabFocusReason);
    }
    function firstFieldOfShownTab() {
        return currentTab === 0 ? countFields.itemAt(0).children[1] : keysPerPortBox;
    }
    function lastVisibleSwitch() {
        for (let i = switchBoxes.count - 1; i >= 0; --i) {
            if (switchBoxes.itemAt(i).visible)
                return switchBoxes.itemAt(i);
        }
        return null;
    }
    function onClose() {
        clearAndClose();
    }
    // Counts: label, value, pending mark, method, highest value, extra rule.
    function countRows() {
        return [
            [qsTr("Party Lines"), configuration.partyLineCount, configuration.isPartyLineCount_changed, "changePartyLineCount", 999, ""],
            [qsTr("IFBs"), configuration.ifbCount, configuration.isIfbCount_changed, "changeIFBCount", 999, ""],
            [qsTr("Special Lists"), configuration.specialListCount, configuration.isSpecialListCount_changed, "changeSpecialListCount", 999, ""],
            [qsTr("IFB Special Lists"), configuration.ifbSpecialListCount, configuration.isIfbSpecialListCount_changed, "changeIFBSpecialListCount", 999, ""],
            [qsTr("GPI Outputs"), configuration.gpiOutputCount, configuration.isGpiOutputCount_changed, "changeGPIOutputCount", 256, "gpi"],
            [qsTr("GPI Inputs"), configuration.gpiInputCount, configuration.isGpiInputCount_changed, "changeGPIInputCount", 256, "gpi"],
            [qsTr("ISOs"), configuration.isoCount, configuration.isIsoCount_changed, "changeISOCount", 999, ""],
            [qsTr("Assignment Groups"), configuration.assignmentGroupCount, configuration.isAssignmentGroupCount_changed, "changeAssignmentGroupCount", 999, ""],
            [qsTr("UPL Resources"), configuration.uplResourceCount, configuration.isUplResourceCount_changed, "changeUPLResourceCount", 999, ""],
            [qsTr("UPL Statements"), configuration.uplStatementCount, configuration.isUplStatementCount_changed, "changeUPLStatementCount", 2000, ""],
            [qsTr("Auto Dials"), configuration.autoDialCount, configuration.isAutoDialCount_changed, "changeAutoDialCount", 999, ""],
            [qsTr("Interpanel Dims"), configuration.interpanelDimCount, configuration.isInterpnaelDimCount_changed, "changeInterpanelDimCount", 999, ""],
            [qsTr("Tramsel-5032s"), configuration.tramsel5032Count, configuration.isTramsel5032Count_changed, "changeTramsel5032Count", root.tramselLimit, ""]
        ];
    }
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
    function optionRows() {
        return [
            [qsTr("Panels with Key Labels"), configuration.panelsWithKeyLabelsCount, configuration.isPanelsWithKeyLabelsCount_changed, "setPanelsWithKeyLabels", root.portCount],
            [qsTr("Key Labels per Panel"), configuration.keyLabelsPerPanelCount, configuration.isKeyLabelsPerPanelCount_changed, "setKeyLabelsPerPanel", 96],
            [qsTr("Panels with Gains"), configuration.panelsWithGainsCount, configuration.ispanelsWithGainsCount_changed, "setPanelsWithRemoteGains", root.portCount],
            [qsTr("Gains per Panel"), configuration.remoteVolumesPerPortCount, configuration.isRemoteVolumesPerPortCount_changed, "setRemoteGainsPerPanel", 128]
        ];
    }
    function switchRows() {
        return [
            [qsTr("Use input Names"), configuration.useInputAlphas, configuration.isUseInputAlphas_changed, "setUseInputAlphas", true,
             qsTr("If enabled, each port can be given a distinct Name for when it is used as an input as opposed to when used as an output, otherwise the same Name is used in both contexts.")],
            [qsTr("Enable Unicode Names"), configuration.enableUnicodeAlphas, configuration.isEnableUnicodeAlphas_changed, "setEnableUnicodeAlphas", true,
             qsTr("If enabled, the intercom will give each resource a Name consisting of 8 Unicode characters in addition to the 4, 6, and 8 ASCII character Names. This allows for multilingual Names on keypanel devices that also support Unicode Names.")],
            [qsTr("For in-use trunk assignments"), configuration.generateTalliesForInUseTrunkAssignments, configuration.isGenerateTalliesForInUseTrunkAssignments_changed, "setTalliesForTrunkAssignments", true,
             qsTr("Intercom will generate tallies for in-use trunk assignments.")],
            [qsTr("For off-hook TIF assignments"), configuration.generateTalliesForOffHookTIFAssignments, configuration.isGenerateTalliesForOffHookTIFAssignments_changed, "setTalliesForOffHookTifAssignments", true,
             qsTr("Intercom will generate tallies for a TIF (telephone) port that is actively being used (off-hook).")],
            [qsTr("Indefinite tallies for party lines"), configuration.generateIndefinitePartyLineTallies, configuration.isGenerateIndefinitePartyLineTallies_changed, "setTalliesForIndefiniteforPartyLines", configuration.generateIndefinitePartyLineTallies_enabled,
             qsTr("Intercom will generate indefinite tallies for party lines.")],
            [qsTr("Snoop tallies"), configuration.generateSnoopTallies, configuration.isGenerateSnoopTallies_changed, "setTalliesForSnoopTallies", true,
             qsTr("Enables the generation of snoop tallies indicating that another keypanel is listening to a keypanel without being explicitly called.")],
            [qsTr("Auto listen functions pick up all talk levels"), configuration.autoListenFunctionsPickUpAllTalkLevels, configuration.isAutoListenFunctionsPickUpAllTalkLevels_changed, "setAutoListenFunctionsAllTalkLevels", true,
             qsTr("If enabled, the auto listen special assignments (AT, AF, AL, AM and AR) will listen to the assignments on all talk levels, otherwise just the assignment on talk level 1.")],
            [qsTr("Force Autonomous Mode when no audio links up"), configuration.forceAutonomousModeWhenNoAudioLinksUp, configuration.isForceAutonomousModeWhenNoAudioLinksUp_changed, "setForceAutonomousModeWhenNoAudioLinksUp", true,
             qsTr("Intercom frame will switch to autonomous (standalone) mode if the interframe links fail. Autonomous mode allows communications among ports connected to the same physical frame.")],
            [qsTr("Always stack callers in call waiting window"), configuration.alwaysStackCallersInCallWaitingWindow, configuration.isAlwaysStackCallersInCallWaitingWindow_changed, "setAlwaysStackCallersInCallWaitingWindow", true,
             qsTr("Allow for multiple callers to be stacked in the call waiting window (CWW).")]
        ];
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
    function percent(used, available) {
        var quotient = 100 * used / available;
        return isFinite(quotient) ? Math.floor(quotient) : 0;
    }

    title: qsTr("Intercom Configuration (Local)")
    visible: false
    onEscapePressed: clearAndClose()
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
        hoverEnabled: true
        horizontalAlignment: TextInput.AlignHCenter
        maximumLength: String(highest).length
        text: value
        invalid: !root.acceptable(text, highest, rule)
        // Return and the loss of focus both end an edit: one request per new value.
        property string sentText: ""
        onValueChanged: sentText = ""
        onEditingFinished: {
            if (!invalid && parseInt(text) !== value && text !== sentText) {
                sentText = text;
                intercomConfigurationActions[method](parseInt(text));
            }
        }
        onActiveFocusChanged: if (!activeFocus && invalid) text = value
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

    innerContent: Rectangle {
        width: 800
        height: 470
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
                delegate: ToolbarButton {
                    objectName: "tab" + index
                    Keys.onTabPressed: root.moveFocus(index === root.currentTab ? tabButtons.itemAt(1 - index)
                                                                                : root.firstFieldOfShownTab())
                    KeyboardFocusFrame {
                        shown: root.keyboardNavigation
                    }
                    contentText: modelData
                    important: root.currentTab === index
                    useBorder: index === 0 ? configuration.hasConfigurationChanged : configuration.hasOptionsChanged
                    borderColor: Colors.yellow
                    onClicked: root.currentTab = index
                }
            }
        }
        Item {
            objectName: "configurationView"
            visible: root.currentTab === 0
            x: 12
            y: 40
            width: 776
            height: 420
            Column {
                width: 360
                spacing: 6
                Text {
                    objectName: "intercomHeading"
                    text: qsTr("Intercom") + " " + root.intercomName()
                    font: Fonts.defaultBold
                    color: Colors.grey_text_1
                }
                ListView {
                    objectName: "frameList"
                    width: parent.width
                    height: 240
                    clip: true
                    model: appState.intercomFrameModels
                    delegate: Text {
                        required property var modelData
                        text: (modelData.frameIndex + 1) + "   "
                              + (modelData.connectionString === "" ? qsTr("No IP/DNS") : modelData.connectionString)
                              + "   " + modelData.frameSize + "   " + modelData.startingPortIndex + " - "
                              + modelData.endingPortIndex
                        font: Fonts.defaultFont
                        color: modelData.connectionString === "" ? Colors.red : Colors.grey_text_1
                    }
                }
                Text {
                    objectName: "sizeText"
                    text: qsTr("FRAMES") + " " + activeIntercom.frameCount + "    " + qsTr("PORTS") + " "
                          + activeIntercom.portCount
                    font: Fonts.defaultFont
                    color: Colors.grey_text_1
                }
                ToolbarButton {
                    objectName: "changeSizeButton"
                    contentText: qsTr("Change Intercom Size")
                    onClicked: appActions.showNewIntercomSizeWindow(true)
                }
                Text {
                    objectName: "memoryText"
                    text: qsTr("RAM") + " " + root.percent(configuration.ramUsage, configuration.ramAvailable) + "%   "
                          + qsTr("Flash") + " " + root.percent(configuration.flashUsage, configuration.flashAvailable)
                          + "%"
                    font: Fonts.defaultFont
                    color: Colors.grey_text_1
                }
                Row {
                    visible: activeIntercom.frameCount > 1
                    spacing: 12
                    Repeater {
                        model: [[qsTr("Redundant"), configuration.hasRedundantAudio],
                                [qsTr("Test Audio"), configuration.hasTestAudio],
                                [qsTr("Ring Wiring"), configuration.hasRingWiring]]
                        delegate: Text {
                            text: "\u2713 " + modelData[0]
                            font: Fonts.defaultFont
                            color: modelData[1] ? Colors.blue : Colors.grey_text_4
                        }
                    }
                }
            }
            Column {
                x: 400
                spacing: 3
                Text {
                    text: qsTr("Intercom Resources")
                    font: Fonts.defaultBold
                    color: Colors.grey_text_1
                }
                Repeater {
                    id: countFields
                    model: root.countRows()
                    delegate: Row {
                        spacing: 8
                        Text {
                            width: 160
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData[0]
                            font: Fonts.defaultFont
                            color: Colors.grey_text_3
                        }
                        NumberField {
                            objectName: "count_" + modelData[3]
                            value: modelData[1]
                            changed: modelData[2]
                            method: modelData[3]
                            highest: modelData[4]
                            rule: modelData[5]
                        }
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
            height: 420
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
                    Text { width: 160; text: qsTr("Keys per Port"); font: Fonts.defaultFont; color: Colors.grey_text_3 }
                    TavroComboBox {
                        id: keysPerPortBox
                        objectName: "keysPerPortBox"
                        width: 80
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
                    Text { width: 160; text: qsTr("Setup Pages per Port"); font: Fonts.defaultFont; color: Colors.grey_text_3 }
                    TavroComboBox {
                        id: pagesBox
                        objectName: "setupPagesBox"
                        readonly property int lowest: Math.floor(configuration.keysPerPort / 16)
                        width: 80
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
                    Text { width: 160; text: qsTr("Talk Layers"); font: Fonts.defaultFont; color: Colors.grey_text_3 }
                    TavroComboBox {
                        objectName: "talkLayersBox"
                        width: 80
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
                    Text { width: 160; text: qsTr("Maximum IFB Priority"); font: Fonts.defaultFont; color: Colors.grey_text_3 }
                    TavroComboBox {
                        objectName: "ifbPriorityBox"
                        width: 80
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
                    model: root.optionRows()
                    delegate: Row {
                        spacing: 8
                        Text {
                            width: 160
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData[0]
                            font: Fonts.defaultFont
                            color: Colors.grey_text_3
                        }
                        NumberField {
                            objectName: "option_" + modelData[3]
                            value: modelData[1]
                            changed: modelData[2]
                            method: modelData[3]
                            highest: modelData[4]
                        }
                    }
                }
            }
            Column {
                x: 400
                spacing: 3
                Repeater {
                    id: switchBoxes
                    model: root.switchRows()
                    delegate: DialogCheckBox {
                        objectName: "switch_" + modelData[3]
                        // The last option leaves the tab for the toolbar.
                        Keys.onTabPressed: event => {
                            if (this === root.lastVisibleSwitch())
                                root.moveFocus(testButton);
                            else
                                event.accepted = false;
                        }
                        visible: modelData[4]
                        text: modelData[0]
                        checked: modelData[1]
                        changed: modelData[2]
                        onClicked: intercomConfigurationActions[modelData[3]](checked)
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
            ToolbarButton {
                id: testButton
                objectName: "testButton"
                Keys.onTabPressed: root.moveFocus(applyButton.enabled ? applyButton : cancelButton)
                KeyboardFocusFrame {
                    shown: root.keyboardNavigation
                }
                contentText: qsTr("Test")
                onClicked: {
                    console.log("Test button clicked");
                    testDialog.open();
                }
            }
            ToolbarButton {
                id: applyButton
                objectName: "applyButton"
                Keys.onTabPressed: root.moveFocus(cancelButton)
                KeyboardFocusFrame {
                    shown: root.keyboardNavigation
                }
                contentText: qsTr("Apply")
                important: true
                enabled: configuration.isValidConfiguration
                onClicked: {
                    console.log("Apply button clicked");
                    applyDialog.open();
                }
            }
            ToolbarButton {
                id: cancelButton
                objectName: "cancelButton"
                Keys.onTabPressed: root.moveFocus(tabButtons.itemAt(1 - root.currentTab))
                KeyboardFocusFrame {
                    shown: root.keyboardNavigation
                }
                contentText: qsTr("Cancel")
                onClicked: root.clearAndClose()
            }
        }
    }
}
