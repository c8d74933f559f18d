import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// "WORKSPACE LOADING ERROR": names the workspace that failed to open.
TavroDialog {
    id: root

    readonly property string message: qsTr("Workspace %1 failed to open.").arg(OutsideText.shown(vsModel.workspaceNameError))

    function acknowledge() {
        appActions.setWorkspacesNameError("");
        appActions.showWorkspacesErrorDialog(false);
    }
    function onClose() {
        acknowledge();
    }

    title: qsTr("WORKSPACE LOADING ERROR")
    initialFocus: okButton
    visible: true
    onEscapePressed: acknowledge()
    onReturnEnterPressed: acknowledge()

    RVisualStateModelProxy {
        id: vsModel
        entityAlias: "vsModel"
    }

    innerContent: Rectangle {
        width: 337
        height: 64
        color: Colors.tabsUnselected
        Image {
            id: attention
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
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
            font: Fonts.defaultFont
            color: Colors.grey_text_2
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: okButton
            objectName: "okButton"
            dialogRole: DialogFooter.Accept
            width: 100
            height: 26
            contentText: qsTr("OK")
            onClicked: root.acknowledge()
        }
    }
}
