import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// The options tab: key assignments, key labels and remote gains, then the
// on/off options. Every choice is sent at once.
Item {
    id: root

    property bool keyboardNavigation: false
    readonly property int portCount: activeIntercom.portCount

    signal travel(Item from, bool forward)
    signal moveFocusRequested(Item target)

    // The tab's controls in reading order, for the dialog's Tab cycle.
    function focusChain() {
        const fields = [];
        for (let i = 0; i < optionFields.count; ++i)
            fields.push(optionFields.itemAt(i).children[1]);
        return [keysPerPortBox, pagesBox, talkLayersBox, ifbPriorityBox].concat(fields, switchesBox.switches());
    }
    function firstField() {
        return keysPerPortBox;
    }

    // Number fields: label, value, pending mark, method, highest value (or
    // "ports"). The rows name the model's properties rather than hold their
    // values, so an answer updates the fields in place.
    readonly property var optionRows: [
        [qsTr("Panels with Key Labels"), "panelsWithKeyLabelsCount", "isPanelsWithKeyLabelsCount_changed", "setPanelsWithKeyLabels", "ports"],
        [qsTr("Key Labels per Panel"), "keyLabelsPerPanelCount", "isKeyLabelsPerPanelCount_changed", "setKeyLabelsPerPanel", 96],
        [qsTr("Panels with Gains"), "panelsWithGainsCount", "ispanelsWithGainsCount_changed", "setPanelsWithRemoteGains", "ports"],
        [qsTr("Gains per Panel"), "remoteVolumesPerPortCount", "isRemoteVolumesPerPortCount_changed", "setRemoteGainsPerPanel", 128]
    ]
    // Tooltips of the number fields by method: text and headline.
    function tips() {
        const byDefault = "\n" + qsTr("Default: 0");
        return {
            "setPanelsWithKeyLabels": [qsTr("Maximum number of keypanels (ports) which can have key labels enabled."),
                                       qsTr("0 to ") + root.portCount + byDefault],
            "setKeyLabelsPerPanel": [qsTr("Number of key labels per keypanel."),
                                     qsTr("0 to ") + configuration.setupPagesPerPort * 16 + byDefault],
            "setPanelsWithRemoteGains": [qsTr("Maximum number of keypanels (ports) which can have remote assignment gains enabled."),
                                         qsTr("Value: 0 to ") + root.portCount + byDefault],
            "setRemoteGainsPerPanel": [qsTr("Maximum number of remote assignment gains per keypanel (port)."),
                                       qsTr("Value: 0 to 128") + byDefault]
        };
    }

    width: 776
    height: 470

    component LabelText: Text {
        textFormat: Text.PlainText
        width: 160
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        font: Fonts.defaultFont
        color: Colors.grey_text_3
    }
    component OptionComboBox: TavroComboBox {
        id: optionBox
        // The intercom's value: its entry is current, and a value the list
        // does not offer still shows (0 is none reported yet).
        property int value: 0
        currentIndex: model.indexOf(String(value)) // qmllint disable type
        unlistedText: value > 0 ? String(value) : ""
        width: 80
        popupWidth: 80
        delegate: IntercomConfigComboBoxDelegate {
            id: optionEntry
            required property var modelData
            required property int index
            objectName: "option" + index
            width: optionBox.popupWidth
            text: modelData
            isCurrent: optionBox.currentIndex === index
            highlighted: optionBox.highlightedIndex === index
        }
        Keys.onTabPressed: root.travel(optionBox, true)
        Keys.onBacktabPressed: root.travel(optionBox, false)
        KeyboardFocusFrame {
            travelling: root.keyboardNavigation
        }
    }

    RIntercomConfigurationModelProxy {
        id: configuration
        entityAlias: "intercomConfigurationModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    Column {
        width: 360
        spacing: 6
        Text {
            textFormat: Text.PlainText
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
                value: configuration.keysPerPort
                changed: configuration.isKeysPerPort_changed
                TavroToolTipValueHeadline {
                    objectName: "tip"
                    contentText: qsTr("Number of active key assignments per port.")
                    visible: keysPerPortBox.hovered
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
                        pages.push(String(n)); // qmllint disable type
                    return pages;
                }
                value: configuration.setupPagesPerPort
                changed: configuration.isSetupPagesPerPort_changed
                TavroToolTipValueHeadline {
                    objectName: "tip"
                    contentText: qsTr("Number of setup pages (active and inactive) associated with each port.")
                    headline: qsTr("Value: ") + pagesBox.lowest + qsTr(" to 15")
                    visible: pagesBox.hovered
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
                value: configuration.talkLevelCount
                changed: configuration.istalkLevelCount_changed
                TavroToolTipValueHeadline {
                    objectName: "tip"
                    contentText: qsTr("Maximum number of talk assignments per key.")
                    visible: talkLayersBox.hovered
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
                value: configuration.maximumIfbPriority
                // An intercom that sets no highest priority reports 0: shown
                // as it is, not as a blank.
                unlistedText: String(value)
                changed: configuration.isMaximumIfbPriority_changed
                TavroToolTipValueHeadline {
                    objectName: "tip"
                    contentText: qsTr("The highest IFB priority that can be assigned to a keypanel (port). If more than 1 keypanel calls an IFB, the caller with the highest priority is connected.")
                    visible: ifbPriorityBox.hovered
                }
                onActivated: index => intercomConfigurationActions.setMaximumIfbPriority(parseInt(model[index]))
            }
        }
        Text {
            textFormat: Text.PlainText
            text: qsTr("KEY LABELS") + " / " + qsTr("REMOTE ASSIGNMENT GAINS")
            font: Fonts.defaultBold
            color: Colors.grey_text_1
        }
        Repeater {
            id: optionFields
            model: root.optionRows
            delegate: Row {
                id: optionRow
                required property var modelData
                readonly property var tip: root.tips()[modelData[3]]
                spacing: 8
                LabelText {
                    text: optionRow.modelData[0]
                }
                ResourceInputBox {
                    objectName: "option_" + optionRow.modelData[3]
                    value: configuration[optionRow.modelData[1]]
                    changed: configuration[optionRow.modelData[2]]
                    highest: optionRow.modelData[4] === "ports" ? root.portCount : optionRow.modelData[4]
                    keyboardNavigation: root.keyboardNavigation
                    tipText: optionRow.tip[0]
                    tipHeadline: optionRow.tip[1]
                    tipWhenInvalid: true
                    onTravel: (from, forward) => root.travel(from, forward)
                    onEditEnded: newValue => intercomConfigurationActions[optionRow.modelData[3]](newValue)
                }
            }
        }
    }
    AlphasTalliesMoreBox {
        id: switchesBox
        x: 400
        keyboardNavigation: root.keyboardNavigation
        onTravel: (from, forward) => root.travel(from, forward)
        onMoveFocusRequested: target => root.moveFocusRequested(target)
    }
}
