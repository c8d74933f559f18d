import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// The frame mapping's test: asks for a result when it opens and follows the
// gateway's answer while it stays open.
TavroDialog {
    id: root

    readonly property int result: frameSetup.testResult
    readonly property bool waiting: result === 6
    readonly property bool failed: result === 3 || result === 5

    function onClose() {
        close()
    }
    function resultText(value) {
        switch (value) {
        case 1:
            return qsTr("The Frame Mapping is valid and the intercom will reboot.");
        case 2:
            return qsTr("The Frame Mapping is valid and the intercom needs to reboot.");
        case 3:
            return qsTr("Test failed!\nThe Frame Mapping is not valid because the current intercom is not included.");
        case 5:
            return qsTr("Test failed!\nThe Frame Mapping is not valid because a core frame is not guarded.");
        case 6:
            return qsTr("Testing the Frame Mapping, waiting for the intercom's answer...");
        default:
            return qsTr("The Frame Mapping is valid.");
        }
    }

    title: qsTr("FRAME SETUP VALIDITY TEST")
    visible: false
    onOpened: {
        intercomFrameSetupActions.checkTestResult();
        button.forceActiveFocus();
    }
    onEscapePressed: onClose()
    onReturnEnterPressed: onClose()

    RIntercomFrameSetupViewModelProxy {
        id: frameSetup
        entityAlias: "intercomFrameSetupVm"
    }

    innerContent: Rectangle {
        width: 380
        height: 90
        color: Colors.tabsUnselected
        Row {
            x: 16
            y: 16
            spacing: 12
            Image {
                objectName: "resultPicture"
                visible: !root.waiting
                width: 24
                height: 24
                source: root.failed ? "redErrorXCircle.png" : "greenCheckmark.png"
            }
            Text {
                textFormat: Text.PlainText
                objectName: "resultText"
                width: 320
                wrapMode: Text.WordWrap
                text: root.resultText(root.result)
                font: Fonts.defaultFont
                color: Colors.grey_text_1
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: button
            objectName: "closeButton"
            dialogRole: DialogFooter.Reject
            contentText: root.failed ? qsTr("Ok") : qsTr("Close")
            onClicked: root.onClose()
        }
    }
}
