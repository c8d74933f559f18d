import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// The size wizard's second step: the number of frames and the ports of each
// frame, edited on the frame size view model's working list.
TavroDialog {
    id: root

    readonly property var frameVm: appState.intercomFrameVms.getVisible(0)
    readonly property int chosenType: frameVm ? frameVm.newIntercomConfiguration : 0
    readonly property bool hybrid: chosenType === 15
    readonly property bool cloudOnly: chosenType === 14
    // The cloud frame's 1-based row in the edited list, 0 while it has none.
    property int cloudFramePosition: 0

    function onClose() {
        appActions.showIntercomSizeWindow(false);
    }
    function editCloudPorts(cell, maximum, position) {
        cloudPortsEditor.parent = cell;
        cloudPortsEditor.maxPort = maximum;
        cloudPortsEditor.frameIndex = position;
        cloudPortsEditor.startText = cell.text;
        cloudPortsEditor.open();
    }

    title: qsTr("INTERCOM SIZE")
    initialFocus: frameCount
    visible: true
    // Escape cancels the wizard, as Cancel does.
    onEscapePressed: onClose()

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    CloudIntercomInputField {
        id: cloudPortsEditor
        objectName: "cloudPortsEditor"
    }

    innerContent: Rectangle {
        width: 720
        height: 464
        color: Colors.tabsUnselected
        Column {
            x: 16
            y: 14
            width: 220
            spacing: 12
            Text {
                textFormat: Text.PlainText
                text: qsTr("Select the number of Frames")
                font: Fonts.defaultBold
                color: Colors.grey_text_1
            }
            Row {
                visible: !root.cloudOnly
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("BRASK:")
                    font: Fonts.defaultFont
                    color: Colors.grey_text_3
                }
                TavroComboBox {
                    id: frameCount
                    objectName: "frameCountBox"
                    width: 70
                    model: ["1", "2", "3", "4", "5", "6", "7", "8"]
                    changed: root.frameVm ? root.frameVm.frameSize_changed : false
                    currentIndex: root.frameVm ? (root.hybrid ? root.frameVm.newFrameSize - 1 : root.frameVm.newFrameSize) - 1
                                               : -1
                    onActivated: index => intercomConfigurationActions.resizeFrameCount(index + 1, root.chosenType)
                }
            }
            Text {
                textFormat: Text.PlainText
                objectName: "cloudLine"
                visible: root.hybrid || root.cloudOnly
                text: qsTr("DUNBRAE Engine:") + " 1 (" + (root.cloudFramePosition > 0
                      ? qsTr("Frame #%1").arg(root.cloudFramePosition) : qsTr("Unknown")) + ")"
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
        }
        Column {
            x: 250
            y: 14
            width: 454
            spacing: 4
            Row {
                spacing: 0
                Repeater {
                    model: [[qsTr("Frame #"), 80], [qsTr("Number of Ports"), 200], [qsTr("Port Assignment"), 174]]
                    delegate: Text {
                        id: header
                        required property var modelData
                        textFormat: Text.PlainText
                        width: modelData[1]
                        text: modelData[0]
                        font: Fonts.defaultBold
                        color: Colors.grey_text_3
                    }
                }
            }
            ListView {
                id: frames
                objectName: "frameList"
                width: parent.width
                height: 400
                clip: true
                snapMode: ListView.SnapToItem
                model: root.frameVm ? root.frameVm.intercomFrameModels : null
                delegate: Item {
                    id: frameRow
                    required property var modelData
                    required property int index
                    readonly property bool cloud: modelData.isCloud
                    readonly property int cloudMaximum: 2400 - modelData.startingPortIndex + 1
                    width: frames.width
                    height: cloud ? 48 : 32
                    Component.onCompleted: if (cloud) root.cloudFramePosition = index + 1
                    onCloudChanged: if (cloud) root.cloudFramePosition = index + 1
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        Rectangle {
                            width: 24
                            height: 24
                            color: frameRow.cloud ? Colors.cloudColor : Colors.grey_text_4
                            Text {
                                textFormat: Text.PlainText
                                anchors.centerIn: parent
                                text: frameRow.index + 1
                                font: Fonts.defaultBold
                                color: Colors.grey_text_1
                            }
                        }
                        Item { width: 56; height: 1 }
                        Item {
                            width: 200
                            height: 24
                            TavroComboBox {
                                objectName: "portsBox" + frameRow.index
                                visible: !frameRow.cloud
                                width: 80
                                model: ["16", "32", "48", "64", "80", "96", "112", "128"]
                                currentIndex: model.indexOf(String(frameRow.modelData.frameSize))
                                onActivated: index => intercomConfigurationActions.changePortIndex(
                                                 (index + 1) * 16, frameRow.index)
                            }
                            Row {
                                visible: frameRow.cloud
                                spacing: 4
                                // Edited in the cloud port popup, which sends only a count in range.
                                InputField {
                                    id: cloudPorts
                                    objectName: "cloudPortsField" + frameRow.index
                                    width: 60
                                    readOnly: true
                                    text: frameRow.modelData.frameSize
                                    function edit() {
                                        root.editCloudPorts(cloudPorts, frameRow.cloudMaximum, frameRow.index);
                                    }
                                    Keys.onReturnPressed: edit()
                                    Keys.onEnterPressed: edit()
                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: cloudPorts.edit()
                                    }
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    objectName: "cloudMaximum" + frameRow.index
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "/ " + frameRow.cloudMaximum
                                    font: Fonts.defaultFont
                                    color: Colors.grey_text_3
                                }
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "portRange" + frameRow.index
                            anchors.verticalCenter: parent.verticalCenter
                            text: frameRow.modelData.startingPortIndex + " - " + frameRow.modelData.endingPortIndex
                            font: Fonts.defaultFont
                            color: Colors.grey_text_1
                        }
                    }
                }
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            objectName: "backButton"
            dialogRole: DialogFooter.Reset
            contentText: qsTr("<< Back")
            onClicked: {
                root.onClose();
                appActions.showNewIntercomSizeWindow(true);
            }
        }
        ToolbarButton {
            objectName: "reviewButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Review Changes")
            important: true
            onClicked: {
                root.onClose();
                appActions.showReviewIntercomSizeChangesWindow(true);
            }
        }
        ToolbarButton {
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: root.onClose()
        }
    }
}
