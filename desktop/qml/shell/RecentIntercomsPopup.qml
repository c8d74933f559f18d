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

// The intercom connection history, most recent first, without the intercom
// connected now. A click or Return on a row picks it; Up and Down move
// through the rows without leaving the list.
Popup {
    id: root

    signal itemSelected(var entry)

    function pickCurrent() {
        const entry = list.currentItem ? list.currentItem.entry : null // qmllint disable type
        if (entry)
            root.itemSelected(entry)
        root.close()
    }
    function move(step) {
        if (list.count === 0)
            return
        list.currentIndex = list.currentIndex < 0 ? 0
                          : Math.max(0, Math.min(list.count - 1, list.currentIndex + step))
    }
    function moveByListKey(key) {
        const row = ListKeys.rowFor(key, list.currentIndex, list.count, ListKeys.pageRows(list.height, 40))
        if (row < 0)
            return false
        list.currentIndex = row
        list.positionViewAtIndex(row, ListView.Contain)
        return true
    }

    width: 542
    height: Math.max(154, Math.min(374, list.contentHeight + clearButton.height + 24))
    padding: 8
    focus: true
    onOpened: {
        list.currentIndex = -1
        list.forceActiveFocus()
    }

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RApplicationSettingsProxy {
        id: applicationSettings
        entityAlias: "applicationSettings"
    }
    IntercomConnectionListSortProxyModel {
        id: history
        sourceModel: applicationSettings.intercomConnectionHistoryEntrys
        hideActiveIntercom: appModel.intercomConnectionStatus === 2
        activeIntercomConnectionString: activeIntercom.connectionString
        Component.onCompleted: sortList()
    }

    background: Rectangle {
        color: Colors.bgMenu
        border.width: 1
        border.color: Style.menuDividerColor
    }
    contentItem: Item {
        id: content
        PopupTitle {
            content: content
            value: qsTr("Recent Intercoms")
        }
        ListView {
            id: list
            objectName: "historyList"
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Recent intercoms")
            width: parent.width
            height: parent.height - clearButton.height - 8
            clip: true
            model: history
            currentIndex: -1
            keyNavigationEnabled: false
            Keys.onUpPressed: root.move(-1)
            Keys.onDownPressed: root.move(1)
            Keys.onReturnPressed: root.pickCurrent()
            Keys.onEnterPressed: root.pickCurrent()
            Keys.onPressed: event => event.accepted = root.moveByListKey(event.key)
            FocusMark {
                shown: list.activeFocus
                inside: true
            }
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                readonly property var entry: modelData
                readonly property bool hovered: rowArea.containsMouse
                objectName: "historyRow" + index
                // The current row holds the keyboard, so a screen reader says it.
                focus: ListView.isCurrentItem
                Accessible.role: Accessible.ListItem
                Accessible.name: OutsideText.shown(entry.intercomName) + " " + OutsideText.shown(entry.connectionString)
                Accessible.selectable: true
                Accessible.selected: ListView.isCurrentItem
                width: list.width
                height: 40
                color: ListView.isCurrentItem || hovered ? Style.hoverColor : "transparent"
                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        list.currentIndex = row.index
                        root.pickCurrent()
                    }
                }
                Text {
                    x: 8
                    y: 4
                    width: 180
                    elide: Text.ElideRight
                    text: OutsideText.shown(row.entry.intercomName)
                    textFormat: Text.PlainText
                    font: Fonts.defaultBold
                    color: Colors.grey_text_2
                }
                Text {
                    id: addressText
                    objectName: "address"
                    x: 8
                    y: 21
                    width: 180
                    elide: Text.ElideRight
                    text: OutsideText.shown(row.entry.connectionString)
                    textFormat: Text.PlainText
                    font: Fonts.defaultFont
                    color: Colors.grey_text_3
                    HoverHandler {
                        id: addressHover
                    }
                    TavroToolTip {
                        visible: addressHover.hovered && !Utility.isIPAddress(row.entry.connectionString)
                        contentText: row.entry.connectionString
                    }
                }
                Text {
                    x: 200
                    anchors.verticalCenter: parent.verticalCenter
                    text: Utility.intercomTypeToString(row.entry.intercomType, false)
                    textFormat: Text.PlainText
                    font: Fonts.defaultFont
                    color: Colors.grey_text_3
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "ports"
                    x: 300
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Ports:") + " " + row.entry.intercomPortCount
                    font: Fonts.defaultFont
                    color: Colors.grey_text_3
                }
                Text {
                    objectName: "partner"
                    x: 380
                    anchors.verticalCenter: parent.verticalCenter
                    // An entry written without a partner reads as one without.
                    readonly property string partner: row.entry.partnerConnectionString
                    text: qsTr("PI-P:") + " " + (partner === "0.0.0.0" || partner === "" ? qsTr("n/a") : OutsideText.shown(partner))
                    textFormat: Text.PlainText
                    font: Fonts.defaultFont
                    color: Colors.grey_text_3
                }
                ListViewEntryDeleteButton {
                    objectName: "deleteButton"
                    visible: row.hovered || hovered
                    readonly property bool hovered: deleteHover.hovered
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: appActions.removeIntercomConnectionHistoryEntry(row.entry.id)
                    HoverHandler {
                        id: deleteHover
                    }
                    TavroToolTip {
                        visible: deleteHover.hovered
                        headline: qsTr("DEL")
                        contentText: qsTr("Removes intercom connection from history")
                    }
                }
            }
        }
        ToolbarButton {
            id: clearButton
            objectName: "clearHistoryButton"
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            contentText: qsTr("Clear History")
            onClicked: appActions.clearAllIntercomConnectionHistory()
        }
    }
}
