import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// Where a view's resource lives: the intercom, ">", and the resource's name.
// Given less width than they need, the two texts share it and elide.
Item {
    id: root

    property string intercomString: qsTr("INTERCOM")
    property string alphaString: qsTr("NAME")

    readonly property real textRoom: Math.max(0, width - separator.implicitWidth - 2 * row.spacing)

    implicitWidth: intercomText.implicitWidth + separator.implicitWidth + alphaText.implicitWidth + 2 * row.spacing
    height: 21

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Text {
            id: intercomText
            objectName: "intercomText"
            width: Math.min(implicitWidth, Math.max(root.textRoom - alphaText.implicitWidth, root.textRoom / 2))
            text: root.intercomString
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Fonts.defaultFont
            color: Style.textColor.lessImportant
        }
        Text {
            id: separator
            text: ">"
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: Style.textColor.lessImportant
        }
        Text {
            id: alphaText
            objectName: "alphaText"
            width: Math.min(implicitWidth, root.textRoom - intercomText.width)
            text: root.alphaString
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Fonts.defaultBold
            color: Style.textColor.normal
        }
    }
}
