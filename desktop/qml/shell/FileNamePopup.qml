import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// Names the setup file in use while the pointer is over it; its button
// opens the folder that holds the file.
Popup {
    id: root

    readonly property string folderUrl: {
        const path = fileModeModel.fileModeFilePath.replace(/\\/g, "/");
        const cut = path.lastIndexOf("/");
        if (cut < 0)
            return "";
        const folder = cut === 0 ? "/" : path.substring(0, cut);
        return encodeURI((folder.startsWith("/") ? "file://" : "file:///") + folder);
    }
    property var openUrl: url => Qt.openUrlExternally(url)

    function showFolder() {
        if (folderUrl !== "")
            openUrl(folderUrl); // qmllint disable type
    }

    width: 320
    padding: 10
    background: Rectangle {
        color: Colors.bgMenu
    }

    RFileModeModelProxy {
        id: fileModeModel
        entityAlias: "fileModeModel"
    }

    contentItem: MouseArea {
        id: area
        implicitHeight: content.implicitHeight
        hoverEnabled: true
        onExited: root.close()
        Column {
            id: content
            width: parent.width
            spacing: 4
            Row {
                spacing: 8
                Image {
                    width: 20
                    height: 20
                    source: "fileModePopupIcon.png"
                }
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("File Mode enabled.")
                    font: Fonts.defaultBold
                    color: Colors.grey_text_1
                }
            }
            Text {
                textFormat: Text.PlainText
                text: qsTr("Intercom setup file:")
                font: Fonts.defaultFont
                color: Colors.grey_text_3
            }
            Text {
                objectName: "filePath"
                width: parent.width
                wrapMode: Text.WrapAnywhere
                text: OutsideText.shown(fileModeModel.fileModeFilePath)
                textFormat: Text.PlainText
                font: Fonts.defaultFont
                color: Colors.grey_text_1
            }
            ToolbarButton {
                objectName: "showFolderButton"
                contentText: Qt.platform.os === "osx" ? qsTr("Show in Finder ...") : qsTr("Show in Explorer ...")
                onClicked: root.showFolder()
            }
        }
    }

    // Named for a screen reader, which reads the popup as a dialog.
    PopupTitle {
        content: root.contentItem
        value: qsTr("File name")
    }
}
