import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import "utility.js" as Utility
import "listKeys.js" as ListKeys
import App.OutsideText

// The intercoms the bridge found on the network, searchable by name or
// address, with the selected one's details.
TavroDialog {
    id: root

    // The current row is the selection.
    readonly property var selected: list.count > 0 && list.currentItem ? list.currentItem.device : null // qmllint disable type

    function onClose() {
        appActions.showAvailableIntercomWindow(false);
    }
    function connectSelected() {
        if (!selected)
            return;
        console.log("Connect button pressed, connecting to Intercom = " + selected.deviceName);
        userActions.intercomConnect(selected.connectionString);
        onClose();
    }
    function statusText(device) {
        return device ? (device.isActive ? qsTr("Active") : qsTr("Inactive")) : "";
    }

    title: qsTr("Available Intercoms")
    // Connect; while there is no intercom to connect to, the search field.
    initialFocus: connectButton
    visible: true
    onEscapePressed: onClose()
    onReturnEnterPressed: connectSelected()

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    AvailableIntercomSearchProxyModel {
        id: searchModel
        sourceModel: appState.availableIntercoms
        searchQuery: searchField.text
    }

    innerContent: Rectangle {
        width: 560
        height: 300
        color: Colors.tabsUnselected
        InputField {
            id: searchField
            objectName: "searchField"
            x: 12
            y: 12
            width: 220
            height: 28
            font: Fonts.defaultFont
            maximumLength: 15
            placeholderText: qsTr("Find Name or IP")
        }
        ListView {
            id: list
            objectName: "intercomList"
            x: 12
            y: 48
            width: 220
            height: 240
            clip: true
            model: searchModel
            // One Tab stop: the arrows move its current row, the intercom
            // Connect (and Return) connects to, which a reader hears.
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Intercoms found")
            Keys.onPressed: event => {
                const row = ListKeys.rowFor(event.key, list.currentIndex, list.count, ListKeys.pageRows(list.height, 24))
                if (row >= 0) {
                    ListKeys.moveCurrent(list, row)
                    event.accepted = true
                }
            }
            FocusMark {
                parent: list
                anchors.fill: list
                inside: true
                shown: list.activeFocus
            }
            // What the empty list lacks: a list the gateway dropped unread is
            // said where its rows would be, not mistaken for no intercoms.
            EmptyListNote {
                // Beside the flicked rows, over the list's own area.
                parent: list
                visible: list.count === 0
                text: appModel.droppedAnswerType === 12 && appModel.droppedAnswerText !== "" ? appModel.droppedAnswerText
                      : searchField.text !== "" ? qsTr("No intercom matches the search.")
                      : qsTr("No intercoms found on the network yet. Frames that answer appear here.")
            }
            delegate: Rectangle {
                id: intercom
                required property var modelData
                required property int index
                readonly property var device: modelData
                Accessible.role: Accessible.ListItem
                Accessible.name: intercom.modelData.deviceName + ", " + root.statusText(intercom.modelData) + ", "
                                 + intercom.modelData.connectionString
                Accessible.selectable: true
                Accessible.selected: ListView.isCurrentItem
                width: list.width
                height: 24
                color: ListView.isCurrentItem ? Colors.grey_text_4 : "transparent"
                Text {
                    x: 6
                    anchors.verticalCenter: parent.verticalCenter
                    text: OutsideText.shown(intercom.modelData.deviceName) + " : " + root.statusText(intercom.modelData)
                    textFormat: Text.PlainText
                    font: Fonts.defaultFont
                    color: Colors.grey_text_2
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: list.currentIndex = intercom.index
                    onDoubleClicked: {
                        list.currentIndex = intercom.index;
                        root.connectSelected();
                    }
                }
            }
        }
        Column {
            x: 248
            y: 12
            spacing: 6
            Text {
                textFormat: Text.PlainText
                text: qsTr("Intercom Information")
                font: Fonts.defaultBold
                color: Colors.grey_text_2
            }
            Repeater {
                model: [{
                        "label": qsTr("Name"),
                        "name": "infoName",
                        "value": () => root.selected ? root.selected.deviceName : ""
                    }, {
                        "label": qsTr("Type"),
                        "name": "infoType",
                        "value": () => root.selected ? Utility.intercomTypeToString(root.selected.intercomType, true) : ""
                    }, {
                        "label": qsTr("Status"),
                        "name": "infoStatus",
                        "value": () => root.statusText(root.selected)
                    }, {
                        "label": qsTr("IP Address"),
                        "name": "infoAddress",
                        "value": () => root.selected ? root.selected.connectionString : ""
                    }, {
                        "label": qsTr("Partner IP"),
                        "name": "infoPartner",
                        "value": () => !root.selected ? "" : root.selected.ipPartner === "0.0.0.0" ? qsTr("not available") : root.selected.ipPartner
                    }, {
                        "label": qsTr("Connections"),
                        "name": "infoConnections",
                        "value": () => root.selected ? root.selected.availableSessions + "/" + root.selected.maxSessions + qsTr(" Available") : ""
                    }, {
                        "label": qsTr("Description"),
                        "name": "infoDescription",
                        "value": () => root.selected ? root.selected.description : ""
                    }]
                delegate: Row {
                    id: field
                    required property var modelData
                    spacing: 8
                    Text {
                        textFormat: Text.PlainText
                        width: 90
                        text: field.modelData.label
                        font: Fonts.defaultFont
                        color: Colors.grey_text_3
                    }
                    Text {
                        objectName: field.modelData.name
                        width: 200
                        elide: Text.ElideRight
                        text: OutsideText.shown(field.modelData.value())
                        textFormat: Text.PlainText
                        font: Fonts.defaultFont
                        color: Colors.grey_text_1
                    }
                }
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            objectName: "manualButton"
            dialogRole: DialogFooter.Action
            contentText: qsTr("Enter IP address manually")
            // Focused, Return presses it as Space does; elsewhere it connects.
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: {
                root.onClose();
                appActions.showIntercomConnectWindow(true);
            }
        }
        ToolbarButton {
            id: connectButton
            objectName: "connectButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Connect")
            important: true
            // Only with an intercom to connect to: none while the list is
            // empty or was dropped unread.
            enabled: root.selected !== null
            onClicked: root.connectSelected()
        }
        ToolbarButton {
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: root.onClose()
        }
    }
}
