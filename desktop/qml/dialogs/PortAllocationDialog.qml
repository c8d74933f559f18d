import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import "helpfilePaths.js" as Helpfile
import App.OutsideText

// The port allocation table, one frame at a time: each edit goes to the
// gateway at once and stays pending there until Apply or Cancel.
TavroDialog {
    id: root

    property int selectedIndex: 0
    readonly property var frames: appState.intercomFrameModels
    readonly property var frame: frameAt(selectedIndex)
    readonly property bool cloud: frame ? frame.isCloud : false
    readonly property var warnedFrames: {
        var list = [];
        if (!frames)
            return list;
        for (var i = 0; i < frames.count; ++i) {
            var f = frames.getVisible(i);
            if (f && f.hasWarning)
                list.push(f.frameIndex);
        }
        return list;
    }

    function frameAt(frameIndex) {
        if (!frames)
            return null;
        for (var i = 0; i < frames.count; ++i) {
            var f = frames.getVisible(i);
            if (f && f.frameIndex === frameIndex)
                return f;
        }
        return null;
    }
    function onClose() {
        appActions.showPortAllocationWindow(false);
    }

    title: qsTr("PORT ALLOCATION")
    initialFocus: applyButton.enabled ? applyButton : cancelButton
    visible: true
    onEscapePressed: onClose()
    onHelpFilePressed: Helpfile.openPortAllocationHelpFile()

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RIntercomFrameSetupViewModelProxy {
        id: frameSetup
        entityAlias: "intercomFrameSetupVm"
    }

    innerContent: Rectangle {
        width: 760
        height: 480
        color: Colors.tabsUnselected
        Row {
            id: header
            x: 12
            y: 10
            spacing: 12
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("SELECT FRAME")
                font: Fonts.defaultBold
                color: Colors.grey_text_3
            }
            FrameSelectorDropdown {
                id: frameSelector
                objectName: "frameSelector"
                isCloud: root.cloud
                hasWarning: root.frame ? root.frame.hasWarning === true : false
                onSelectedIndexChanged: root.selectedIndex = selectedIndex
                onClicked: frameList.open()
                FrameSelectorWindow {
                    id: frameList
                    objectName: "frameList"
                    y: frameSelector.height
                    listsAllFrames: true
                    currIndex: root.selectedIndex
                    onChangeCurrentIndex: frameIndex => frameSelector.switchFrame(frameIndex)
                }
            }
            Text {
                textFormat: Text.PlainText
                objectName: "warningsLabel"
                visible: root.warnedFrames.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: "\u26A0 " + qsTr("WARNINGS")
                font: Fonts.defaultBold
                color: Colors.blue
            }
            Grid {
                visible: root.warnedFrames.length > 0
                columns: Math.max(1, Math.ceil((root.frames ? root.frames.count : 0) / 2))
                spacing: 4
                Repeater {
                    model: root.warnedFrames
                    delegate: ToolbarButton {
                        required property var modelData
                        objectName: "warnedFrame" + modelData
                        contentText: qsTr("Frame ") + (modelData + 1)
                        onClicked: frameSelector.switchFrame(modelData)
                    }
                }
            }
        }
        Row {
            id: columns
            x: 12
            y: 68
            Repeater {
                model: root.cloud ? [[qsTr("PORT"), 60], [qsTr("NAME"), 160], [qsTr("TYPE"), 180],
                                     [qsTr("RESERVED"), 120]]
                                  : [[qsTr("PORT"), 60], [qsTr("NAME"), 160], [qsTr("TYPE"), 180],
                                     [qsTr("CHANNEL"), 140], [qsTr("WARNING"), 196]]
                delegate: Text {
                    required property var modelData
                    textFormat: Text.PlainText
                    width: modelData[1]
                    text: modelData[0]
                    font: Fonts.defaultBold
                    color: Colors.grey_text_3
                }
            }
        }
        // The intercom did not send the table in time: the rows shown (if any)
        // are those it sent before.
        DataTimeoutNote {
            id: dataTimeout
            objectName: "dataTimeoutNote"
            x: 12
            y: 90
            width: 736
            height: implicitHeight
            visible: appModel.portAllocationReadFailed
            text: qsTr("The intercom did not send the port allocation table in time.")
            askAgainName: qsTr("Ask Again for the port allocation table")
            onAskAgainClicked: {
                cancelButton.forceActiveFocus(Qt.TabFocusReason)
                appActions.requestPortAllocationTable()
            }
        }
        ListView {
            id: rows
            objectName: "portRows"
            x: 12
            y: 90 + (dataTimeout.visible ? dataTimeout.height + 4 : 0)
            width: 736
            height: 472 - y
            clip: true
            model: root.frame ? root.frame.portAllocationTablePorts : null
            ScrollBar.vertical: ScrollBar {
                policy: rows.contentHeight > rows.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            EmptyListNote {
                // Over the list's own area, not its flicked rows.
                parent: rows
                visible: rows.count === 0 && !dataTimeout.visible
                text: qsTr("This frame has no ports to allocate.")
            }
            delegate: Row {
                id: portRow
                required property var modelData
                required property int index
                readonly property bool unknownType: modelData.connectionIndex === 8
                height: 28
                Text {
                    textFormat: Text.PlainText
                    width: 60
                    anchors.verticalCenter: parent.verticalCenter
                    text: portRow.modelData.portIndex
                    font: Fonts.defaultFont
                    color: Colors.grey_text_1
                }
                Text {
                    width: 160
                    anchors.verticalCenter: parent.verticalCenter
                    text: portRow.modelData.portDetail ? OutsideText.shown(Utility.getAlpha(portRow.modelData.portDetail,
                                                                                                  appModel.applicationAlphaLength)) : ""
                    textFormat: Text.PlainText
                    font: Fonts.defaultFont
                    color: Colors.grey_text_1
                }
                TavroComboBox {
                    id: typeBox
                    objectName: "typeBox" + portRow.index
                    width: 170
                    enabled: !portRow.unknownType
                    changed: portRow.modelData.connectionType_changed || portRow.modelData.cloudConnectionIndex_changed
                    model: root.frame ? root.frame.connectionTypeOptions : null
                    displayText: portRow.modelData.connectionType
                    delegate: ItemDelegate {
                        id: typeEntry
                        required property var modelData
                        contentItem: PlainLabel { control: typeEntry; listEntry: true }
                        width: typeBox.width
                        text: (modelData.connectionType === portRow.modelData.connectionType ? "\u2022 " : "  ")
                              + modelData.connectionType
                    }
                    onActivated: index => {
                        var option = root.frame.connectionTypeOptions.getVisible(index);
                        if (root.cloud)
                            portAllocationActions.changeCloudConnectionType(root.frame.frameIndex,
                                portRow.modelData.portIndex, option.cloudConnectionTypeEnum);
                        else
                            portAllocationActions.changeConnectionType(root.frame.frameIndex,
                                portRow.modelData.portIndex, option.connectionTypeEnum);
                    }
                }
                Item {
                    width: 10
                    height: 1
                }
                TavroComboBox {
                    id: channelBox
                    objectName: "channelBox" + portRow.index
                    readonly property var channels: portRow.modelData.connectionIndex === 3
                        ? (portRow.modelData.channel2WList ? portRow.modelData.channel2WList.channelModel2Ws : null)
                        : (portRow.modelData.channelList ? portRow.modelData.channelList.channelModels : null)
                    visible: !root.cloud
                    width: 130
                    enabled: portRow.modelData.connectionIndex !== 1 && !portRow.unknownType
                    changed: portRow.modelData.allocationIndex_changed
                    model: channels
                    displayText: portRow.unknownType ? "" : portRow.modelData.channel
                    delegate: ItemDelegate {
                        id: channelEntry
                        required property var modelData
                        contentItem: PlainLabel { control: channelEntry; listEntry: true }
                        width: channelBox.width
                        text: (modelData.channelIndex === portRow.modelData.allocationIndex ? "\u2022 " : "  ")
                              + modelData.channelName
                    }
                    onActivated: index => portAllocationActions.changeChannel(root.frame.frameIndex,
                        portRow.modelData.portIndex, channels.getVisible(index).channelIndex,
                        portRow.modelData.connectionIndex)
                }
                DialogCheckBox {
                    objectName: "reserveBox" + portRow.index
                    visible: root.cloud
                    checked: portRow.modelData.isReserve
                    changed: portRow.modelData.isReserve_changed
                    heldByModel: true
                    onClicked: portAllocationActions.changeReserve(root.frame.frameIndex, portRow.modelData.portIndex,
                                                                   !checked)
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "warning" + portRow.index
                    visible: !root.cloud
                    width: 196
                    anchors.verticalCenter: parent.verticalCenter
                    text: portRow.modelData.hasWarning ? "\u26A0 " + portRow.modelData.warningText : ""
                    elide: Text.ElideRight
                    font: Fonts.defaultFont
                    color: Style.errorTextColor
                }
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: applyButton
            objectName: "applyButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Apply")
            important: true
            // As in the frame setup and the configuration: nothing to apply, no Apply.
            enabled: frameSetup.isValidPortAllocation && frameSetup.hasPortAllocationChanges
            onClicked: {
                portAllocationActions.applyPortAllocationChanges();
                root.onClose();
            }
        }
        ToolbarButton {
            id: cancelButton
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: {
                portAllocationActions.clearPortAllocationChanges();
                root.onClose();
            }
        }
    }
}
