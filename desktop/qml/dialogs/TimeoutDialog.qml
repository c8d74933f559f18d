import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// The intercom stopped answering a request: retry the same address, go back
// to the connect dialog or search the network.
TavroDialog {
    id: root

    function onClose() {
        appActions.showTimeoutDialog(false);
        userActions.intercomDisconnect();
    }
    function retry() {
        const address = activeIntercom.connectionString;
        console.log("Retry button pressed, IP = " + address);
        userActions.intercomConnect(address);
        appActions.showTimeoutDialog(false);
    }

    title: qsTr("THE CONNECTION WAS NOT SUCCESSFUL")
    initialFocus: closeButton
    visible: true
    onEscapePressed: onClose()
    handlesReturn: true
    onReturnEnterPressed: onClose()

    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    innerContent: Rectangle {
        width: 400
        height: 130
        color: Colors.tabsUnselected
        Column {
            x: 16
            y: 12
            spacing: 10
            Text {
                textFormat: Text.PlainText
                text: qsTr("Connection time out. Unable to connect to:")
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
            Rectangle {
                width: 368
                height: 32
                radius: 4
                color: Colors.grey_text_5
                Text {
                    objectName: "address"
                    x: 8
                    width: parent.width - 44
                    anchors.verticalCenter: parent.verticalCenter
                    text: OutsideText.shown(activeIntercom.connectionString)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Fonts.defaultBold
                    color: Style.connectionUnsuccessfulText
                }
                Rectangle {
                    objectName: "backButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    radius: 12
                    color: backArea.containsMouse ? Colors.grey_text_3 : Colors.grey_text_4
                    Text {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: "\u2190"
                        color: Colors.grey_text_1
                    }
                    MouseArea {
                        id: backArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            appActions.showIntercomConnectWindow(true);
                            root.onClose();
                        }
                    }
                }
            }
            Row {
                spacing: 12
                ToolbarButton {
                    objectName: "retryButton"
                    contentText: qsTr("Retry")
                    onClicked: root.retry()
                }
                ToolbarButton {
                    objectName: "searchButton"
                    contentText: qsTr("Search Network")
                    onClicked: {
                        appActions.showAvailableIntercomWindow(true);
                        root.onClose();
                    }
                }
            }
        }
    }
    toolbar: Item {
        width: 400
        height: 40
        ToolbarButton {
            id: closeButton
            objectName: "closeButton"
            anchors.centerIn: parent
            contentText: qsTr("Close")
            onClicked: root.onClose()
        }
    }
}
