import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// The failed connection attempt: the address, the reason, and the ways back
// to the connect dialog or the network search. Closing ends the attempt.
TavroDialog {
    id: root

    readonly property var reasons: [qsTr("No Response from device"), qsTr("Intercom does not have any sessions available"), qsTr("Intercom is in standby mode"), qsTr("Intercom type is not supported by this application")]

    function onClose() {
        appActions.showIntercomConnectNotSuccessfulWindow(false);
        userActions.intercomDisconnect();
    }
    function reasonText(error) {
        return error >= 0 && error < reasons.length ? reasons[error] : qsTr("Unknown Error");
    }

    title: qsTr("THE CONNECTION WAS NOT SUCCESSFUL")
    initialFocus: closeButton
    visible: true
    onEscapePressed: onClose()
    handlesReturn: true
    onReturnEnterPressed: onClose()

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    innerContent: Rectangle {
        width: 400
        height: 190
        color: Colors.tabsUnselected
        Column {
            x: 16
            y: 12
            spacing: 10
            Text {
                textFormat: Text.PlainText
                text: qsTr("Unable to connect to:")
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
            Rectangle {
                width: 368
                height: 32
                radius: 4
                color: Colors.grey_text_5
                Rectangle {
                    objectName: "backButton"
                    x: 4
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
                Text {
                    objectName: "failedAddress"
                    x: 36
                    width: parent.width - 44
                    anchors.verticalCenter: parent.verticalCenter
                    text: OutsideText.shown(activeIntercom.connectionString)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Fonts.defaultBold
                    color: Colors.yellow
                }
            }
            Text {
                textFormat: Text.PlainText
                objectName: "reason"
                width: 368
                wrapMode: Text.WordWrap
                text: root.reasonText(appModel.intercomConnectionError)
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
            NetworkSearchButton {
                objectName: "searchButton"
                onClicked: {
                    appActions.showAvailableIntercomWindow(true);
                    root.onClose();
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
