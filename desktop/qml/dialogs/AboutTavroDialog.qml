import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.OutsideText

// The about dialog; it lives while its visual-state flag is true.
TavroDialog {
    id: root

    function onClose() {
        appActions.showAppAboutWindow(false)
    }

    title: qsTr("ABOUT ARDO PELL INTERCOM MANAGEMENT SUITE")
    initialFocus: aboutCloseButton
    visible: true
    onEscapePressed: onClose()

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }

    innerContent: Rectangle {
        width: 600
        height: 350
        color: Colors.tabsUnselected
        Column {
            anchors.centerIn: parent
            spacing: 4
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 350
                fillMode: Image.PreserveAspectFit
                source: "ArdoPellAboutIcon680.png"
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 9
                Text {
                    textFormat: Text.PlainText
                    height: 18
                    text: qsTr("ARDO PELL Version:")
                    font: Fonts.defaultBold
                    color: Colors.grey_text_3
                }
                Text {
                    objectName: "tavroVersion"
                    height: 18
                    text: appModel.tavroVersionString
                    textFormat: Text.PlainText
                    font: Fonts.defaultBold
                    color: Style.textColor.highlighted
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 9
                Text {
                    textFormat: Text.PlainText
                    height: 18
                    text: qsTr("Vizedo Version:")
                    font: Fonts.defaultBold
                    color: Colors.grey_text_3
                }
                Text {
                    objectName: "vizedoVersion"
                    height: 18
                    text: OutsideText.shown(appModel.vizedoVersionString)
                    textFormat: Text.PlainText
                    font: Fonts.defaultBold
                    color: Style.textColor.highlighted
                }
            }
            Item {
                width: 1
                height: 8
            }
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                height: 14
                text: qsTr("Copyright ARDO. All rights reserved.")
                font: Fonts.defaultBold
                color: Colors.grey_text_3
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: aboutCloseButton
            objectName: "aboutCloseButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Close")
            onClicked: root.onClose()
        }
    }
}
