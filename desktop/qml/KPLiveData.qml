import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

import "utility.js" as Utility

// The keys of the active setup page side by side: the listen blocks on top,
// the talk levels below, with activity lights, gains, option buttons and
// labels. Every change goes out through portEditorActions; nothing here
// writes to an entity.
Item {
    id: root

    required property var keyModel
    required property var showHideBar
    property int currentWidgetId: 0
    property int finalAlphaLength: 0
    property int assignedKeyPanelIndex: 0
    property bool keyLabelsEnabled: false
    property int pageKeyCount: 16

    // A block is empty while it holds the null assignment (and, for a
    // listen block, the empty listen).
    function isAssigned(resource, isTalk) {
        if (!resource)
            return false
        if (resource.role !== 6)
            return true
        return resource.keyAssignmentIndex !== 1 && (isTalk || resource.keyAssignmentIndex !== 8)
    }
    function columnWidth(index) {
        return 76 + (index === 7 ? 18 : 0) + (index === 3 || index === 11 ? 9 : 0)
    }
    // The gain code scale: 0-6 are +6 to 0 dB, 7-16 -1 to -10 dB, then the
    // coarse steps, 27 mute.
    function gainText(code) {
        if (code === undefined || code < 0)
            return qsTr("N/A")
        if (code >= 27)
            return qsTr("Mute")
        if (code <= 16)
            return (6 - code) + " dB"
        return [-12, -15, -18, -21, -24, -30, -36, -48, -64, -80][code - 17] + " dB"
    }
    function keyNumber(keyIndex) {
        return keyIndex + 1 + (assignedKeyPanelIndex > 0 ? assignedKeyPanelIndex * pageKeyCount : 0)
    }
    function shownLabel(key) {
        const label = key && key.label ? String(key.label) : ""
        return label.substring(0, Utility.convertAlphaFormatEnumToLength(finalAlphaLength))
    }

    implicitWidth: columns.implicitWidth
    implicitHeight: columns.implicitHeight

    Row {
        id: columns
        spacing: 2
        Repeater {
            model: root.keyModel
            delegate: Column {
                id: column
                required property var modelData
                required property int index
                readonly property var key: modelData
                readonly property var activity: key ? key.keyActivity : null
                width: root.columnWidth(index)
                spacing: 2

                Rectangle {
                    objectName: "listenActivity" + column.index
                    visible: root.showHideBar.activityLightsShown !== false
                    width: 76
                    height: 17
                    color: column.activity && column.activity.listenActive ? Colors.defaultListenColor : Colors.tabsUnselected
                    Text {
                        anchors.centerIn: parent
                        text: column.index === 0 ? qsTr("Listen") : qsTr("L")
                        textFormat: Text.PlainText
                        font: Fonts.defaultFont
                        color: Colors.grey_text_2
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: listenStatePopup.open()
                    }
                    ToolTip.visible: listenHover.hovered
                    ToolTip.text: column.activity && column.activity.listenActive ? qsTr("Listen key is on") : qsTr("Listen key is off")
                    HoverHandler {
                        id: listenHover
                    }
                    Popup {
                        id: listenStatePopup
                        objectName: "listenStatePopup" + column.index
                        y: parent.height
                        contentItem: Column {
                            spacing: 4
                            Text {
                                text: qsTr("Change Key state on the device now?")
                                textFormat: Text.PlainText
                                font: Fonts.defaultFont
                                color: Colors.grey_text_2
                            }
                            Button {
                                objectName: "listenStateItem"
                                readonly property bool active: column.activity ? column.activity.listenActive === true : false
                                text: active ? qsTr("Turn Listen Key off") : qsTr("Turn Listen Key on")
                                onClicked: {
                                    portEditorActions.turnKeyOnOff(root.currentWidgetId, column.key.keyIndex, false, !active)
                                    listenStatePopup.close()
                                }
                            }
                        }
                    }
                }
                Repeater {
                    model: column.key ? column.key.listenAssignments : []
                    delegate: Rectangle {
                        id: listenBlock
                        required property var modelData
                        required property int index
                        readonly property var resource: modelData ? modelData.keyAssignmentResource : null
                        readonly property bool assigned: root.isAssigned(resource, false)
                        objectName: "listenBlock" + column.index + "_" + index
                        visible: root.showHideBar.listenKeysShown !== false
                        width: 76
                        height: 44
                        focus: true
                        color: assigned && resource.backgroundColor ? resource.backgroundColor : Colors.tabsUnselected
                        border.color: modelData && modelData.assignmentChanged ? Colors.pendingChanges : "transparent"
                        Text {
                            objectName: "text"
                            anchors.centerIn: parent
                            visible: listenBlock.assigned
                            text: listenBlock.assigned ? (Utility.getAlpha(listenBlock.resource, root.finalAlphaLength) || "") : ""
                            textFormat: Text.PlainText
                            font: Fonts.defaultBold
                            color: listenBlock.resource && listenBlock.resource.textColor ? listenBlock.resource.textColor : Colors.grey_text_2
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: !listenBlock.assigned
                            text: "+"
                            color: Colors.grey_text_3
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                listenBlock.forceActiveFocus()
                                portEditorActions.openQuickEdit(listenBlock.modelData.id, true)
                            }
                        }
                        Keys.onDeletePressed: portEditorActions.clearKeyAssignment(root.currentWidgetId, column.key.keyIndex, index, false)
                    }
                }
                Rectangle {
                    objectName: "gain" + column.index
                    visible: root.showHideBar.gainsShown !== false
                    readonly property int code: column.key && column.key.gainModel ? column.key.gainModel.gainValue : -1
                    width: 76
                    height: 10
                    color: Colors.tabsUnselected
                    property string text: root.gainText(code)
                    Rectangle {
                        visible: parent.code >= 0 && parent.code < 27
                        height: parent.height
                        width: parent.width * (27 - parent.code) / 27
                        color: parent.code < 6 ? "red" : parent.code === 6 ? Colors.grey_text_2 : parent.code <= 12 ? "yellow" : "green"
                    }
                }
                Row {
                    visible: root.showHideBar.optionsShown !== false
                    spacing: 4
                    Rectangle {
                        objectName: "listenLatch" + column.index
                        width: 26
                        height: 24
                        color: column.key && column.key.isListenLatchDisabled ? Colors.grey_text_3 : Colors.tabsUnselected
                        MouseArea {
                            anchors.fill: parent
                            onClicked: portEditorActions.changeLatchDisable(!column.key.isListenLatchDisabled, root.currentWidgetId, column.key.keyIndex, false)
                        }
                    }
                    Rectangle {
                        objectName: "listenRestrict" + column.index
                        width: 26
                        height: 24
                        color: column.key && column.key.isListenKeyRestricted ? Colors.grey_text_3 : Colors.tabsUnselected
                        MouseArea {
                            anchors.fill: parent
                            onClicked: portEditorActions.changeKeyRestrict(!column.key.isListenKeyRestricted, root.currentWidgetId, column.key.keyIndex, false)
                        }
                    }
                }
                Text {
                    objectName: "keyNumber" + column.index
                    text: column.key ? String(root.keyNumber(column.key.keyIndex)) : ""
                    color: root.assignedKeyPanelIndex === -1 ? Colors.grey_text_4 : Colors.grey_text_2
                    font: Fonts.defaultFont
                }
                Repeater {
                    id: talkRepeater
                    model: column.key ? column.key.talkAssignments : []
                    delegate: Rectangle {
                        id: talkBlock
                        required property var modelData
                        required property int index
                        readonly property var resource: modelData ? modelData.keyAssignmentResource : null
                        readonly property bool assigned: root.isAssigned(resource, true)
                        readonly property var above: index > 0 && talkRepeater.count >= index ? talkRepeater.itemAt(index - 1) : null
                        objectName: "talkBlock" + column.index + "_" + index
                        visible: root.showHideBar.talkKeysShown !== false && (index === 0 || root.showHideBar.talkLayersShown !== false && (assigned || (above !== null && above.assigned && Utility.allowsChildTalkLevels(above.resource))))
                        width: 76
                        height: 44
                        color: assigned && resource.backgroundColor ? resource.backgroundColor : Colors.tabsUnselected
                        border.color: modelData && modelData.assignmentChanged ? Colors.pendingChanges : "transparent"
                        Text {
                            objectName: "text"
                            anchors.centerIn: parent
                            visible: talkBlock.assigned
                            text: talkBlock.assigned ? (Utility.getAlpha(talkBlock.resource, root.finalAlphaLength) || "") : ""
                            textFormat: Text.PlainText
                            font: Fonts.defaultBold
                            color: talkBlock.resource && talkBlock.resource.textColor ? talkBlock.resource.textColor : Colors.grey_text_2
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                talkBlock.forceActiveFocus()
                                portEditorActions.openQuickEdit(talkBlock.modelData.id, true)
                            }
                        }
                        Keys.onDeletePressed: portEditorActions.clearKeyAssignment(root.currentWidgetId, column.key.keyIndex, index, true)
                    }
                }
                Rectangle {
                    objectName: "talkActivity" + column.index
                    visible: root.showHideBar.activityLightsShown !== false
                    width: 76
                    height: 17
                    color: column.activity && column.activity.talkActive ? Colors.defaultTalkColor : Colors.tabsUnselected
                    Text {
                        anchors.centerIn: parent
                        text: column.index === 0 ? qsTr("Talk") : qsTr("T")
                        textFormat: Text.PlainText
                        font: Fonts.defaultFont
                        color: Colors.grey_text_2
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: talkStatePopup.open()
                    }
                    ToolTip.visible: talkHover.hovered
                    ToolTip.text: column.activity && column.activity.talkActive ? qsTr("Talk key is on") : qsTr("Talk key is off")
                    HoverHandler {
                        id: talkHover
                    }
                    Popup {
                        id: talkStatePopup
                        objectName: "talkStatePopup" + column.index
                        y: parent.height
                        contentItem: Column {
                            spacing: 4
                            Text {
                                text: qsTr("Change Key state on the device now?")
                                textFormat: Text.PlainText
                                font: Fonts.defaultFont
                                color: Colors.grey_text_2
                            }
                            Button {
                                objectName: "talkStateItem"
                                readonly property bool active: column.activity ? column.activity.talkActive === true : false
                                text: active ? qsTr("Turn Talk Key off") : qsTr("Turn Talk Key on")
                                onClicked: {
                                    portEditorActions.turnKeyOnOff(root.currentWidgetId, column.key.keyIndex, true, !active)
                                    talkStatePopup.close()
                                }
                            }
                        }
                    }
                }
                Row {
                    visible: root.showHideBar.optionsShown !== false
                    spacing: 4
                    Rectangle {
                        objectName: "talkLatch" + column.index
                        width: 26
                        height: 24
                        color: column.key && column.key.isTalkLatchDisabled ? Colors.grey_text_3 : Colors.tabsUnselected
                        MouseArea {
                            anchors.fill: parent
                            onClicked: portEditorActions.changeLatchDisable(!column.key.isTalkLatchDisabled, root.currentWidgetId, column.key.keyIndex, true)
                        }
                    }
                    Rectangle {
                        objectName: "talkRestrict" + column.index
                        width: 26
                        height: 24
                        color: column.key && column.key.isTalkKeyRestricted ? Colors.grey_text_3 : Colors.tabsUnselected
                        MouseArea {
                            anchors.fill: parent
                            onClicked: portEditorActions.changeKeyRestrict(!column.key.isTalkKeyRestricted, root.currentWidgetId, column.key.keyIndex, true)
                        }
                    }
                }
                TextField {
                    objectName: "label" + column.index
                    visible: root.keyLabelsEnabled && root.showHideBar.labelsShown !== false
                    width: 76
                    height: 24
                    maximumLength: 8
                    text: root.shownLabel(column.key)
                    onEditingFinished: {
                        if (text !== root.shownLabel(column.key))
                            portEditorActions.modifyLabel(root.currentWidgetId, column.key.keyIndex, text)
                    }
                }
            }
        }
    }
}
