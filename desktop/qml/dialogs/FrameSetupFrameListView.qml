import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import "listKeys.js" as ListKeys
import App.OutsideText

// One column of the frame mapping: the core frames, or the redundant ones
// with what they guard. The current row moves by its arrows; a click on an
// address or a guard set opens its editor.
ListView {
    id: list

    property bool redundant: false
    // The guard sets show as text and open the guard selector only in the intelligent mode.
    property bool intelligent: false
    property int selected: 0
    property bool keyboardNavigation: false
    // The popups that edit an address and a guard set; the dialog holds them.
    property var addressEditor: null
    property var guardEditor: null
    readonly property ListView listViewRef: list
    // The selected frame's row, which a screen reader hears as focused while
    // the list has the keyboard: the list itself is one stop.
    readonly property Item announcedItem: activeFocus && selected >= 0 && selected < count ? itemAtIndex(selected) : null
    readonly property bool hybrid: activeIntercom.intercomType === 15

    signal setFrameIndex(int position)
    signal tabPressed
    signal backtabPressed

    function frameLetter(frameIndex) {
        return String.fromCharCode(64 + frameIndex + 1);
    }
    // Whether the frame at position can move by step (-1 up, 1 down); the
    // hybrid's last core frame stays where it is and none takes its place.
    function canMove(position, step) {
        const target = position + step;
        if (target < 0 || target >= count)
            return false;
        return redundant || !hybrid || (position !== count - 1 && target !== count - 1);
    }
    function move(position, step) {
        const target = position + step;
        if (target < 0 || target >= count)
            return;
        intercomFrameSetupActions.reorderFrames(position, target, redundant);
        setFrameIndex(target);
    }
    function editAddress(cell, frame) {
        if (!addressEditor)
            return;
        addressEditor.parent = cell;
        addressEditor.currentText = frame.connectionString;
        addressEditor.frameIndex = frame.frameIndex;
        addressEditor.redundantVal = redundant;
        addressEditor.open();
    }
    function editGuards(cell, frame) {
        if (!guardEditor)
            return;
        guardEditor.parent = cell;
        guardEditor.frame = frame;
        guardEditor.open();
    }

    // Eight frames, the most an intercom has, without scrolling; more scroll
    // under a bar.
    width: 330
    height: headerItem ? headerItem.height + 8 * 30 : 8 * 30
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    headerPositioning: ListView.OverlayHeader
    ScrollBar.vertical: ScrollBar {
        policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }
    header: Rectangle {
        z: 2
        width: list.width
        height: 22
        color: Colors.tabsUnselected
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Repeater {
                // The columns' widths as in the rows below.
                model: [[list.redundant ? qsTr("REDUNDANT") : qsTr("FRAME #"), 22 + 6 + 12 + 6 + 32],
                        [qsTr("IP ADDRESS (EDIT)"), 120], [qsTr("MAC ADDRESS"), 100]]
                delegate: Text {
                    required property var modelData
                    width: modelData[1]
                    text: modelData[0]
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Fonts.extraSmallBold
                    color: Style.textColor.description
                }
            }
            Text {
                visible: list.redundant
                text: qsTr("GUARD")
                textFormat: Text.PlainText
                font: Fonts.extraSmallBold
                color: Style.textColor.description
            }
        }
    }
    model: redundant ? frameSetup.redundantFrameModels : frameSetup.intercomFrameModels
    Keys.onTabPressed: tabPressed()
    Keys.onBacktabPressed: backtabPressed()
    Keys.onUpPressed: if (selected > 0) setFrameIndex(selected - 1)
    Keys.onDownPressed: if (selected < count - 1) setFrameIndex(selected + 1)
    Keys.onPressed: event => {
        const row = ListKeys.rowFor(event.key, selected, count, ListKeys.pageRows(height - (headerItem ? headerItem.height : 0), 30))
        if (row >= 0)
            setFrameIndex(row)
        event.accepted = row >= 0
    }
    KeyboardFocusFrame {
        parent: list
        travelling: list.keyboardNavigation
    }
    delegate: Component {
        Rectangle {
            id: frameRow
            required property var modelData
            required property int index
            readonly property bool editable: modelData.connectionString !== activeIntercom.ipAddress
            // A row for a screen reader: the frame, its address and, for a
            // redundant frame, what it guards.
            Accessible.role: Accessible.ListItem
            Accessible.name: (list.redundant ? qsTr("Redundant frame %1").arg(list.frameLetter(modelData.frameIndex))
                                             : qsTr("Frame %1").arg(modelData.frameIndex + 1)) + ", "
                             + (modelData.connectionString !== "" ? modelData.connectionString : qsTr("No address"))
                             + (list.redundant ? ", " + qsTr("guards") + " " + guardCell.text : "")
                             + (modelData.macAddress !== "" ? ", " + qsTr("MAC") + " " + OutsideText.shown(modelData.macAddress) : "")
            Accessible.selectable: true
            Accessible.selected: index === list.selected
            width: list.width
            height: 30
            color: index === list.selected ? Colors.grey_text_4 : "transparent"
            border.width: modelData.connectionString === "" ? 1 : 0
            border.color: Colors.red
            MouseArea {
                anchors.fill: parent
                onClicked: list.setFrameIndex(frameRow.index)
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
                    textFormat: Text.PlainText
                    width: 22
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    text: list.redundant ? list.frameLetter(frameRow.modelData.frameIndex)
                                         : (frameRow.modelData.frameIndex + 1)
                    font: Fonts.defaultBold
                    color: frameRow.modelData.connectionString === "" ? Style.errorTextColor : Colors.grey_text_1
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
                                     && list.canMove(frameRow.index, modelData)
                            y: modelData < 0 ? 0 : 14
                            width: 12
                            height: 12
                            rotation: modelData < 0 ? 180 : 0
                            source: "downArrow.png"
                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    list.setFrameIndex(frameRow.index);
                                    list.move(frameRow.index, parent.modelData);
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
                    height: 24
                    anchors.verticalCenter: parent.verticalCenter
                    font: Fonts.defaultFont
                    // An empty address is a hint, not a blank box.
                    placeholderText: qsTr("No address")
                    readOnly: true
                    showsFocusMark: list.keyboardNavigation
                    enabled: frameRow.editable && !frameRow.modelData.isCloud
                    changed: frameRow.modelData.connectionString_changed
                    text: frameRow.modelData.connectionString
                    rightPadding: 18
                    backgroundColor: addressArea.containsMouse ? Colors.mouseOver : Style.fieldBackgroundColor
                    function edit() {
                        list.setFrameIndex(frameRow.index);
                        list.editAddress(addressCell, frameRow.modelData);
                    }
                    onActiveFocusChanged: if (activeFocus) list.setFrameIndex(frameRow.index)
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
                    textFormat: Text.PlainText
                    width: 100
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: OutsideText.shown(frameRow.modelData.macAddress)
                    font: Fonts.defaultFont
                    color: Colors.grey_text_2
                }
                // In intelligent mode a click opens the guard selector.
                Text {
                    id: guardCell
                    textFormat: Text.PlainText
                    objectName: (list.redundant ? "redundantGuard" : "coreGuard") + frameRow.index
                    visible: list.redundant
                    // The rest of the row, so that a long list of guarded frames ends inside it.
                    width: Math.max(0, frameRow.width - x - 4)
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: list.intelligent ? Utility.makeGuardString(frameRow.modelData.guardInt)
                                          : String(frameRow.modelData.frameIndex + 1)
                    font: Fonts.defaultFont
                    color: frameRow.modelData.guardError ? Style.errorTextColor : Colors.grey_text_1
                    MouseArea {
                        anchors.fill: parent
                        enabled: list.redundant && list.intelligent
                        onClicked: {
                            list.setFrameIndex(frameRow.index);
                            list.editGuards(guardCell, frameRow.modelData);
                        }
                    }
                }
            }
        }
    }

    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RIntercomFrameSetupViewModelProxy {
        id: frameSetup
        entityAlias: "intercomFrameSetupVm"
    }
}
