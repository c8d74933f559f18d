import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// The intercom's frames, read only: number, picture, address, size and
// ports. A frame without an address is marked; cloud frames are set apart.
Rectangle {
    id: root

    property var viewModel: null
    property bool isChanged: false
    readonly property var columnWidths: [70, 150, 60, 80]

    function picture(frame) {
        switch (frame.intercomType) {
        case 3:
            return "Unknown-s.png";
        case 10:
            return "BRASK-s.png";
        case 13:
            return "TARNEL-s.png";
        case 14:
            return "DUNBRAE-Engine-s.png";
        case 15:
            return frame.isCloud ? "DUNBRAE-Engine-s.png" : "BRASK-s.png";
        }
        return "";
    }

    color: Style.intercomConfigurationDialog.frameListDarkBackground

    Rectangle {
        id: header
        width: parent.width
        height: 24
        color: Style.intercomConfigurationDialog.darkBackground
        Row {
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            Repeater {
                model: [qsTr("Frame #"), qsTr("IP/DNS"), qsTr("Size"), qsTr("Ports")]
                delegate: Text {
                    textFormat: Text.PlainText
                    width: root.columnWidths[index]
                    text: modelData
                    font: Fonts.defaultBold
                    color: Colors.grey_text_3
                }
            }
        }
        ChangeIndicator {
            objectName: "frameListChanged"
            visible: root.isChanged
            size: ChangeIndicator.Size.Small
            x: parent.width - width / 2
            y: -height / 2
        }
    }
    ListView {
        id: list
        objectName: "frameRows"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.viewModel
        boundsBehavior: Flickable.StopAtBounds
        highlightMoveDuration: 120
        highlightFollowsCurrentItem: true
        highlight: Rectangle {
            color: Style.intercomConfigurationDialog.darkBackground
        }
        ScrollBar.vertical: ScrollBar {
            objectName: "frameScrollBar"
            policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            visible: list.contentHeight > list.height
        }
        delegate: Item {
            id: frameRow
            required property var modelData
            required property int index
            readonly property bool noAddress: modelData.connectionString === ""
            objectName: "frameRow" + index
            width: list.width
            height: 30
            Rectangle {
                anchors.fill: parent
                anchors.margins: 1
                color: "transparent"
                border.width: frameRow.noAddress ? 1 : 0
                border.color: Style.intercomConfigurationDialog.warningColor
            }
            // Cloud frames are set apart by a dashed line.
            Row {
                objectName: "cloudSeparator" + frameRow.index
                visible: frameRow.modelData.isCloud === true
                spacing: 3
                Repeater {
                    model: Math.floor(frameRow.width / 7)
                    delegate: Rectangle {
                        width: 4
                        height: 1
                        color: Style.intercomConfigurationDialog.dividerColor
                    }
                }
            }
            Row {
                x: 6
                anchors.verticalCenter: parent.verticalCenter
                Item {
                    width: root.columnWidths[0]
                    height: 22
                    Rectangle {
                        objectName: "frameNumber" + frameRow.index
                        width: 24
                        height: 20
                        anchors.verticalCenter: parent.verticalCenter
                        radius: 3
                        color: frameRow.noAddress ? Style.intercomConfigurationDialog.warningColor
                                                  : Style.intercomConfigurationDialog.resourceInputBackground
                        Text {
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: frameRow.modelData.frameIndex + 1
                            font: Fonts.defaultBold
                            color: Colors.grey_text_1
                        }
                    }
                    Image {
                        objectName: "framePicture" + frameRow.index
                        x: 30
                        width: 32
                        height: 20
                        anchors.verticalCenter: parent.verticalCenter
                        fillMode: Image.PreserveAspectFit
                        source: root.picture(frameRow.modelData)
                        visible: source.toString() !== ""
                    }
                }
                Text {
                    objectName: "frameAddress" + frameRow.index
                    width: root.columnWidths[1]
                    elide: Text.ElideRight
                    text: frameRow.noAddress ? qsTr("No IP/DNS") : OutsideText.shown(frameRow.modelData.connectionString)
                    textFormat: Text.PlainText
                    font: Fonts.defaultFont
                    color: frameRow.noAddress ? Style.intercomConfigurationDialog.redErrorColor : Colors.grey_text_1
                }
                Text {
                    textFormat: Text.PlainText
                    width: root.columnWidths[2]
                    text: frameRow.modelData.frameSize
                    font: Fonts.defaultFont
                    color: Colors.grey_text_1
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "framePorts" + frameRow.index
                    width: root.columnWidths[3]
                    text: frameRow.modelData.startingPortIndex + " - " + frameRow.modelData.endingPortIndex
                    font: Fonts.defaultFont
                    color: Colors.grey_text_1
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: list.currentIndex = frameRow.index
            }
        }
    }
}
