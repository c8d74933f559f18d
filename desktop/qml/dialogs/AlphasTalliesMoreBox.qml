import QtQuick
import App.Entity 1.0

// The intercom's on/off options; each box sends its setter when clicked.
Column {
    id: root

    property bool keyboardNavigation: false

    signal travel(Item from, bool forward)
    // Arrow Down moves to the next shown box, which the dialog focuses.
    signal moveFocusRequested(Item target)

    function switches() {
        const boxes = [];
        for (let i = 0; i < switchBoxes.count; ++i)
            boxes.push(switchBoxes.itemAt(i));
        return boxes;
    }
    // The box below `from` that can take the focus, or null at the last.
    function nextSwitch(from) {
        const boxes = switches();
        for (let i = boxes.indexOf(from) + 1; i < boxes.length; ++i) {
            if (boxes[i].visible && boxes[i].enabled)
                return boxes[i];
        }
        return null;
    }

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

    spacing: 3

    RIntercomConfigurationModelProxy {
        id: configuration
        entityAlias: "intercomConfigurationModel"
    }

    Repeater {
        id: switchBoxes
        model: root.switchRows
        delegate: DialogCheckBox {
            id: switchBox
            required property var modelData
            objectName: "switch_" + modelData[3]
            Keys.onTabPressed: root.travel(switchBox, true)
            Keys.onBacktabPressed: root.travel(switchBox, false)
            Keys.onDownPressed: {
                const below = root.nextSwitch(switchBox);
                if (below)
                    root.moveFocusRequested(below);
            }
            visible: modelData[4] === "" || configuration[modelData[4]]
            text: modelData[0]
            checked: configuration[modelData[1]]
            changed: configuration[modelData[2]]
            heldByModel: true
            onClicked: intercomConfigurationActions[modelData[3]](!checked)
            KeyboardFocusFrame {
                travelling: root.keyboardNavigation
            }
            TavroToolTip {
                objectName: "tip"
                contentText: switchBox.modelData[5]
                visible: switchBox.hovered
            }
        }
    }
}
