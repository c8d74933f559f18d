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

                KeyActivityIndicator {
                    objectName: "listenActivity" + column.index
                    visible: root.showHideBar.activityLightsShown !== false
                    type: KeyActivityIndicator.Type.Listen
                    active: column.activity ? column.activity.listenActive === true : false
                    firstIndex: column.index === 0
                    onClicked: listenStatePopup.open()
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
                    delegate: KeyBlock {
                        id: listenBlock
                        required property var modelData
                        required property int index
                        readonly property var resource: modelData ? modelData.keyAssignmentResource : null
                        objectName: "listenBlock" + column.index + "_" + index
                        visible: root.showHideBar.listenKeysShown !== false
                        assigned: root.isAssigned(resource, false)
                        backgroundColor: root.showHideBar.colorsShown !== false && assigned && resource.backgroundColor ? resource.backgroundColor : Style.panelView.panelBackground
                        textColor: root.showHideBar.colorsShown !== false && resource && resource.textColor ? resource.textColor : Style.textColor.normal
                        keyText: assigned ? (Utility.getAlpha(resource, root.finalAlphaLength) || "") : ""
                        infoText: root.showHideBar.assignmentInfoShown !== false && assigned && resource.role !== 6 ? Utility.getInfoText(resource) : ""
                        remoteAssignment: resource && resource.matrixResource ? resource.matrixResource.matrixIndex !== 0 : false
                        changed: modelData ? modelData.assignmentChanged === true : false
                        selected: modelData ? modelData.isSelected === true : false
                        keyAssignmentId: modelData && modelData.id !== undefined ? String(modelData.id) : ""
                        onClicked: {
                            forceActiveFocus()
                            portEditorActions.openQuickEdit(keyAssignmentId, true)
                        }
                        Keys.onPressed: event => {
                            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                portEditorActions.openQuickEdit(keyAssignmentId, true)
                            else if (event.key === Qt.Key_Delete && !(event.modifiers & Qt.ControlModifier))
                                portEditorActions.clearKeyAssignment(root.currentWidgetId, column.key.keyIndex, index, false)
                            else
                                return
                            event.accepted = true
                        }
                    }
                }
                GainBar {
                    objectName: "gain" + column.index
                    visible: root.showHideBar.gainsShown !== false
                    gainValue: column.key && column.key.gainModel ? column.key.gainModel.gainValue : -1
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
                    delegate: TalkKeyBlock {
                        id: talkBlock
                        required property var modelData
                        required property int index
                        readonly property var above: index > 0 && talkRepeater.count >= index ? talkRepeater.itemAt(index - 1) : null
                        objectName: "talkBlock" + column.index + "_" + index
                        model: modelData
                        keyModel: column.key
                        alphaLength: root.finalAlphaLength
                        keyIndex: column.key ? column.key.keyIndex : 0
                        effectiveWidgetId: root.currentWidgetId
                        colorsShown: root.showHideBar.colorsShown !== false
                        assignmentInfoShown: root.showHideBar.assignmentInfoShown !== false
                        isTalkActive: column.activity ? column.activity.talkActive === true : false
                        parentRole: index === 0 && resource ? resource.role : -1
                        visible: root.showHideBar.talkKeysShown !== false && (index === 0 || root.showHideBar.talkLayersShown !== false && (assigned || (above !== null && above.assigned && Utility.allowsChildTalkLevels(above.resource))))
                        onTalkKeyClicked: {
                            forceActiveFocus()
                            portEditorActions.openQuickEdit(keyAssignmentId, true)
                        }
                    }
                }
                KeyActivityIndicator {
                    objectName: "talkActivity" + column.index
                    visible: root.showHideBar.activityLightsShown !== false
                    type: KeyActivityIndicator.Type.Talk
                    active: column.activity ? column.activity.talkActive === true : false
                    firstIndex: column.index === 0
                    onClicked: talkStatePopup.open()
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
                KPEditorLabel {
                    objectName: "label" + column.index
                    readonly property var firstTalk: talkRepeater.count > 0 && talkRepeater.itemAt(0) ? talkRepeater.itemAt(0).resource : null
                    readonly property string own: root.shownLabel(column.key)
                    readonly property string shown: own !== "" ? own : firstTalk ? (Utility.getAlpha(firstTalk, root.finalAlphaLength) || "") : ""
                    visible: root.keyLabelsEnabled && root.showHideBar.labelsShown !== false
                    height: visible ? 30 : 0
                    text: shown
                    labelState: own !== "" ? KPEditorLabel.State.WithLabel : shown !== "" ? KPEditorLabel.State.TalkAssignment : KPEditorLabel.State.Empty
                    changed: column.key ? column.key.label_changed === true : false
                    maximumLength: Utility.convertAlphaFormatEnumToLength(root.finalAlphaLength)
                    allowUnicode: root.finalAlphaLength === 3
                    onEditingFinished: text => {
                        if (text !== shown)
                            portEditorActions.modifyLabel(root.currentWidgetId, column.key.keyIndex, text)
                    }
                }
            }
        }
    }
}
