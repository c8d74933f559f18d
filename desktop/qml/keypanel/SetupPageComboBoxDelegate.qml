import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0

// One entry of a keypanel's page choice: the current dot, the page's change
// marker, its text and the keypanel that shows the page.
ItemDelegate {
    id: root
    property bool isCurrent: false
    property bool hasChanges: false
    property string pageText: ""
    property string description: ""

    height: 24
    hoverEnabled: true
    contentItem: Row {
        spacing: 6
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: root.isCurrent ? Style.textColor.normal : "transparent"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.pageText
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: root.enabled ? Style.textColor.normal : Style.textColor.disabled
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.description
            textFormat: Text.PlainText
            font: Fonts.extraSmall
            color: Style.textColor.lessImportant
        }
    }
    ChangeIndicator {
        visible: root.hasChanges
        size: ChangeIndicator.Size.Small
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
    }
}
