import QtQuick
import QtQuick.Controls
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// "WORKSPACE LOADING ERROR": names the workspace that failed to open.
Item {
    id: root

    readonly property string title: qsTr("WORKSPACE LOADING ERROR")
    readonly property string message: qsTr("Workspace %1 failed to open.").arg(OutsideText.shown(vsModel.workspaceNameError))

    function acknowledge() {
        appActions.setWorkspacesNameError("");
        appActions.showWorkspacesErrorDialog(false);
    }

    RVisualStateModelProxy {
        id: vsModel
        entityAlias: "vsModel"
    }

    Popup {
        visible: true
        modal: true
        closePolicy: Popup.NoAutoClose

        contentItem: Column {
            Text {
                textFormat: Text.PlainText
                text: root.title
                color: "white"
                font.bold: true
            }
            Item {
                width: 337
                height: 64
                Image {
                    id: attention
                    width: 28
                    height: 28
                    anchors.verticalCenter: parent.verticalCenter
                    source: "redAttentionHollowTriangle.png"
                }
                Text {
                    objectName: "message"
                    anchors.left: attention.right
                    anchors.leftMargin: 24
                    anchors.verticalCenter: parent.verticalCenter
                    width: 215
                    wrapMode: Text.Wrap
                    text: root.message
                    textFormat: Text.PlainText
                    color: "white"
                }
            }
            TavroButton {
                objectName: "okButton"
                width: 100
                height: 26
                text: qsTr("OK")
                onClicked: root.acknowledge()
            }
        }
    }
}
