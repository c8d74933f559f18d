import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// Where a view's resource lives: the intercom, ">", and the resource's name.
Item {
    id: root

    property string intercomString: qsTr("INTERCOM")
    property string alphaString: qsTr("NAME")

    implicitWidth: row.implicitWidth
    height: 21

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Text {
            objectName: "intercomText"
            text: root.intercomString
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: Style.textColor.lessImportant
        }
        Text {
            text: ">"
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: Style.textColor.lessImportant
        }
        Text {
            objectName: "alphaText"
            text: root.alphaString
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: Style.textColor.normal
        }
    }
}
