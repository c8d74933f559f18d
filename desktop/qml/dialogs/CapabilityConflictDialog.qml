import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// The intercom cannot be configured by this version; every way out ends the
// connection.
TavroDialog {
    id: root

    function onClose() {
        appActions.showIntercomCapabilityConflictWindow(false);
        userActions.intercomDisconnect();
    }

    title: qsTr("INCOMPATIBLE INTERCOM")
    initialFocus: okButton
    visible: true
    onEscapePressed: onClose()
    onReturnEnterPressed: onClose()

    innerContent: Rectangle {
        width: 400
        height: 90
        color: Colors.tabsUnselected
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Image {
                objectName: "errorPicture"
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                source: "redErrorXCircle.png"
            }
            Text {
                textFormat: Text.PlainText
                width: 332
                wrapMode: Text.WordWrap
                text: qsTr("This intercom is not compatible with this version of Ardo Pell. Please check the log file for additional details.")
                font: Fonts.defaultFont
                color: Colors.grey_text_2
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: okButton
            objectName: "okButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("OK")
            onClicked: root.onClose()
        }
    }
}
