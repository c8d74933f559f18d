import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import "helpfilePaths.js" as Helpfile
import "FirmwarePreview.js" as Preview
import "utility.js" as Utility
import App.OutsideText

// The keypanels of the connected intercom with their firmware, searchable,
// in columns whose widths follow their dragged headers. It closes itself
// once the intercom is no longer connected.
TavroDialog {
    id: root

    readonly property var columns: [{
            "title": "#",
            "width": 37
        }, {
            "title": qsTr("Name"),
            "width": 67
        }, {
            "title": "",
            "width": 18
        }, {
            "title": "",
            "width": 136
        }, {
            "title": qsTr("Type"),
            "width": 75
        }, {
            "title": qsTr("Description"),
            "width": 112
        }, {
            "title": qsTr("Firmware Version"),
            "width": 472
        }]
    property var columnWidths: columns.map(c => c.width)
    readonly property var alphaRoles: ["alpha_4", "alpha_6", "alpha_8", "alpha_8U"]

    function onClose() {
        appActions.showDeviceFirmwareWindow(false)
    }
    function setColumnWidth(column, width) {
        const widths = columnWidths.slice()
        widths[column] = Math.max(12, width)
        columnWidths = widths
    }
    function alphaOf(resource) {
        const role = alphaRoles[appModel.applicationAlphaLength]
        return resource && role ? resource[role] : ""
    }
    function orDash(text) {
        return text ? text : "-"
    }

    title: qsTr("Device Firmware")
    initialFocus: closeButton
    visible: true
    // From anywhere in the dialog; the search field, while it holds text,
    // takes the first Escape to empty itself.
    onEscapePressed: onClose()
    onHelpFilePressed: Helpfile.openDeviceFirmwareHelpFile()
    Component.onCompleted: console.log("Device Firmware Window Loaded")

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
        onIntercomStatusChanged: {
            console.log("Intercom Configuration Dialog: onIntercomStatusChanged")
            if (activeIntercom.intercomStatus !== 4)
                root.onClose()
        }
    }
    KeyPanelSearchProxyModel {
        id: panels
        sourceModel: appState.keyPanelFirmwares
        searchQuery: searchField.text
        alphaFormat: appModel.applicationAlphaLength
        minSearchLength: 0
    }
    Shortcut {
        sequence: StandardKey.Find // qmllint disable unqualified
        enabled: root.opened
        onActivated: searchField.forceActiveFocus()
    }

    innerContent: Rectangle {
        width: 890
        height: 755 - 80
        color: Colors.tabsUnselected

        InputField {
            id: searchField
            objectName: "searchField"
            x: 12
            y: 10
            width: 260
            height: 28
            font: Fonts.defaultFont
            placeholderText: qsTr("Search for device")
            hoverEnabled: true
            escapeClears: true
            onEditingFinished: focus = false
            ResetFilterButton {
                objectName: "searchReset"
                visible: searchField.text !== ""
                buttonSize: 16
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                onClicked: searchField.clear()
            }
            TavroToolTip {
                visible: searchField.hovered && !searchField.activeFocus
                headline: root.isMac ? "CMD + F" : "CTRL + F"
                contentText: qsTr("Search for device.")
            }
        }
        // The intercom did not send the firmware in time: the rows shown (if
        // any) are those it sent before.
        DataTimeoutNote {
            id: dataTimeout
            objectName: "dataTimeoutNote"
            x: searchField.x + searchField.width + 12
            width: parent.width - x - 12
            anchors.verticalCenter: searchField.verticalCenter
            height: implicitHeight
            visible: appModel.firmwareReadFailed
            text: qsTr("The intercom did not send the keypanels' firmware in time.")
            askAgainName: qsTr("Ask Again for the keypanels' firmware")
            onAskAgainClicked: {
                closeButton.forceActiveFocus(Qt.TabFocusReason)
                appActions.requestKeypanelFirmware()
            }
        }
        // The header scrolls with the rows and is cut at the list's edges, as
        // the columns together are wider than the dialog.
        Item {
            id: headerArea
            x: 12
            y: 48
            width: list.width
            height: 24
            clip: true
            Row {
                id: header
                objectName: "header"
                x: -list.contentX
                height: 24
                Repeater {
                    model: root.columns.length
                    delegate: Rectangle {
                        id: headerCell
                        required property int index
                        objectName: "headerCell" + index
                        width: root.columnWidths[index]
                        height: header.height
                        color: Style.listTableHeaderBackgroundColor
                        Text {
                            textFormat: Text.PlainText
                            x: 4
                            width: parent.width - 8
                            anchors.verticalCenter: parent.verticalCenter
                            elide: Text.ElideRight
                            text: root.columns[headerCell.index].title
                            font: Fonts.defaultBold
                            color: Colors.grey_text_2
                        }
                        // A thin rule in a grip four pixels wide: the two untitled
                        // columns read as the status and picture of one device,
                        // not as boxes between heavy black bars.
                        Item {
                            objectName: "divider" + headerCell.index
                            anchors.right: parent.right
                            width: 4
                            height: parent.height
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: dividerArea.containsMouse ? 4 : 1
                                height: parent.height - 8
                                anchors.verticalCenter: parent.verticalCenter
                                color: dividerArea.containsMouse ? Style.hoverColor : Style.dialogs.borderColor
                            }
                            MouseArea {
                                id: dividerArea
                                property real pressX: 0
                                property real startWidth: 0
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.SplitHCursor
                                onPressed: mouse => {
                                    pressX = mapToItem(header, mouse.x, 0).x
                                    startWidth = headerCell.width
                                }
                                onPositionChanged: mouse => {
                                    if (pressed)
                                        root.setColumnWidth(headerCell.index, startWidth + mapToItem(header, mouse.x, 0).x - pressX)
                                }
                            }
                        }
                    }
                }
            }
        }
        ListView {
            id: list
            objectName: "firmwareList"
            x: 12
            y: headerArea.y + headerArea.height
            width: parent.width - 24
            height: parent.height - y - 8
            clip: true
            model: panels
            contentWidth: root.columnWidths.reduce((sum, width) => sum + width, 0)
            flickableDirection: Flickable.AutoFlickIfNeeded
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.horizontal: ScrollBar {
                objectName: "columnScroller"
            }
            delegate: Row {
                id: firmwareRow
                required property var modelData
                required property int index
                readonly property var panel: modelData
                readonly property var resource: modelData.keyAssignmentResource
                objectName: "firmwareRow" + index
                height: 30
                Repeater {
                    model: [String(firmwareRow.panel.portIndex), root.alphaOf(firmwareRow.resource)]
                    delegate: Text {
                        required property var modelData
                        required property int index
                        objectName: ["portIndex", "name"][index]
                        width: root.columnWidths[index]
                        height: firmwareRow.height
                        leftPadding: 4
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: OutsideText.shown(modelData)
                        textFormat: Text.PlainText
                        font: Fonts.defaultFont
                        color: Colors.grey_text_2
                    }
                }
                Item {
                    width: root.columnWidths[2]
                    height: firmwareRow.height
                    Image {
                        objectName: "onlineStatus"
                        anchors.centerIn: parent
                        width: 10
                        height: 10
                        source: firmwareRow.panel.onlineStatus ? "online_status.png" : "offline_status.png"
                    }
                }
                Item {
                    width: root.columnWidths[3]
                    height: firmwareRow.height
                    clip: true
                    Image {
                        objectName: "preview"
                        anchors.centerIn: parent
                        source: Preview.pictureOf(firmwareRow.panel.keyPanelType)
                        width: Preview.widthOf(firmwareRow.panel.keyPanelType, implicitWidth)
                        height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
                        fillMode: Image.PreserveAspectFit
                    }
                }
                Text {
                    objectName: "type"
                    width: root.columnWidths[4]
                    height: firmwareRow.height
                    leftPadding: 4
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: OutsideText.shown(firmwareRow.panel.keyPanelTypeAsString)
                    textFormat: Text.PlainText
                    font: Fonts.defaultFont
                    color: Colors.grey_text_2
                }
                Column {
                    width: root.columnWidths[5]
                    anchors.verticalCenter: parent.verticalCenter
                    Repeater {
                        model: [root.orDash(firmwareRow.resource ? firmwareRow.resource.description : ""), root.orDash(firmwareRow.resource ? firmwareRow.resource.descriptionEx : "")]
                        delegate: Text {
                            required property var modelData
                            required property int index
                            objectName: ["description", "descriptionEx"][index]
                            width: parent.width
                            leftPadding: 4
                            elide: Text.ElideRight
                            text: OutsideText.shown(modelData)
                            textFormat: Text.PlainText
                            font: Fonts.extraSmall
                            color: Colors.grey_text_3
                        }
                    }
                }
                Text {
                    objectName: "firmwareVersion"
                    width: root.columnWidths[6]
                    height: firmwareRow.height
                    leftPadding: 4
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: OutsideText.shown(firmwareRow.panel.firmwareVersion)
                    textFormat: Text.PlainText
                    font: Fonts.defaultFont
                    color: Colors.grey_text_2
                }
            }
        }
        EmptyListNote {
            anchors.centerIn: list
            visible: list.count === 0 && !appModel.firmwareReadFailed
            text: searchField.text !== "" ? qsTr("No keypanel matches the search.")
                                          : qsTr("No keypanels reported by the intercom. Keypanels connected to its ports are listed here.")
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: closeButton
            objectName: "closeButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Close")
            onClicked: root.onClose()
        }
    }
}
