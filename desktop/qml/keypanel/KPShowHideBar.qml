import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0

// Which parts of the keypanel editor's key views are shown. Buttons that do
// not fit the bar move into its "Show" menu as checkable entries.
Rectangle {
    id: root

    property int displayMode: 0
    property bool labelsEnabled: true

    property bool devicePreviewShown: true
    property bool compact: false
    property bool activityLightsShown: true
    property bool listenKeysShown: true
    property bool talkKeysShown: true
    property bool talkLayersShown: true
    property bool labelsShown: true
    property bool gainsShown: true
    property bool optionsShown: true
    property bool colorsShown: true
    property bool assignmentInfoShown: true

    function showAll() {
        activityLightsShown = true
        listenKeysShown = true
        talkKeysShown = true
        talkLayersShown = true
        labelsShown = true
        gainsShown = true
        optionsShown = true
        colorsShown = true
        assignmentInfoShown = true
    }
    // Compact leaves the talk keys' first level and the lights.
    function setCompact(on) {
        compact = on
        if (on) {
            listenKeysShown = false
            talkLayersShown = false
            labelsShown = false
            gainsShown = false
            optionsShown = false
        } else {
            showAll()
        }
    }

    // One entry per button: its text, its flag, the modes it is shown in
    // (empty: every mode) and whether it can be pressed.
    readonly property var entries: [
        { text: qsTr("Preview"), flag: "devicePreviewShown", modes: [2] },
        { text: qsTr("Compact"), flag: "compact", modes: [0] },
        { text: qsTr("On/Off"), flag: "activityLightsShown", modes: [0] },
        { text: qsTr("Listen Keys"), flag: "listenKeysShown", modes: [] },
        { text: qsTr("Talk Keys"), flag: "talkKeysShown", modes: [] },
        { text: qsTr("Talk Layers"), flag: "talkLayersShown", modes: [0] },
        { text: qsTr("Labels"), flag: "labelsShown", modes: [], needsLabels: true },
        { text: qsTr("Gain"), flag: "gainsShown", modes: [] },
        { text: qsTr("Options"), flag: "optionsShown", modes: [0] },
        { text: qsTr("Colors"), flag: "colorsShown", modes: [] },
        { text: qsTr("Assignment Info"), flag: "assignmentInfoShown", modes: [] }
    ]
    function shownInMode(entry) {
        return entry.modes.length === 0 || entry.modes.indexOf(displayMode) >= 0
    }
    function toggle(flag) {
        if (flag === "compact")
            setCompact(!compact)
        else
            root[flag] = !root[flag]
    }

    height: 30
    color: Colors.bgHeader

    MenuButton {
        id: showButton
        objectName: "showMenuButton"
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Show")
        isOn: showMenu.opened
        onClicked: showMenu.open()
        toolTipText: qsTr("Show/Hide editor elements")
        MenuPopup {
            id: showMenu
            objectName: "showMenu"
            y: showButton.height
            ContextMenuItem {
                objectName: "showAllItem"
                text: qsTr("Show All")
                onTriggered: root.showAll()
            }
            Repeater {
                model: root.entries
                delegate: ContextMenuItem {
                    id: showEntry
                    required property var modelData
                    required property int index
                    readonly property Item chip: chips.itemAt(index)
                    objectName: "showItem_" + modelData.flag
                    visible: root.shownInMode(modelData) && chip !== null && !chip.fits
                    checkable: true
                    checked: root[modelData.flag]
                    enabled: !modelData.needsLabels || root.labelsEnabled
                    text: modelData.text
                    onTriggered: root.toggle(modelData.flag)
                }
            }
        }
    }
    Row {
        id: chipRow
        anchors.left: showButton.right
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Repeater {
            id: chips
            model: root.entries
            delegate: KPEShowHideButton {
                required property var modelData
                required property int index
                // Whether the chip ends inside the bar.
                readonly property bool fits: chipRow.x + x + width <= root.width
                objectName: "showChip_" + modelData.flag
                visible: root.shownInMode(modelData) && fits
                text: modelData.text
                status: root[modelData.flag]
                enabled: !modelData.needsLabels || root.labelsEnabled
                onClicked: if (enabled) root.toggle(modelData.flag)
            }
        }
    }
}
