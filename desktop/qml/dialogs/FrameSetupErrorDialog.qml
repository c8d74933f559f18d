import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// The frame mapping's warnings, one row each: a redundant frame that guards
// no core frame.
TavroDialog {
    id: root

    function onClose() {
        close();
    }
    function frameLetter(frameIndex) {
        return String.fromCharCode(65 + frameIndex);
    }

    title: qsTr("WARNING")
    visible: false
    onEscapePressed: onClose()
    onReturnEnterPressed: onClose()
    onOpened: okButton.forceActiveFocus()

    RIntercomFrameSetupViewModelProxy {
        id: frameSetup
        entityAlias: "intercomFrameSetupVm"
    }

    innerContent: Rectangle {
        width: 400
        height: Math.max(60, warnings.height + 24)
        color: Colors.tabsUnselected
        Column {
            id: warnings
            x: 16
            y: 12
            spacing: 6
            Repeater {
                model: frameSetup.redundantFrameWarnings
                delegate: Row {
                    required property var modelData
                    spacing: 10
                    visible: modelData.redundantWarning === 1
                    Image {
                        width: 20
                        height: 20
                        source: "redAttentionHollowTriangle.png"
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "warningText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Redundant Frame ") + root.frameLetter(modelData.redundantFrameIndex)
                              + qsTr(" is not guarding any Core frames.")
                        font: Fonts.defaultFont
                        color: Colors.grey_text_2
                    }
                }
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
