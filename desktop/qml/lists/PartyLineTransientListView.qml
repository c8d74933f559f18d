import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// The keypanels with an active talk or listen key on the party line, with
// their L and T lit as they listen and talk.
ListView {
    id: root

    property var viewModel: null
    required property int alphaFormat

    signal listViewClicked

    model: viewModel
    spacing: 4
    clip: true

    TapHandler {
        onTapped: root.listViewClicked()
    }
    delegate: Item {
        id: row
        required property var modelData
        width: ListView.view.width
        height: 21
        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: 4
            text: row.modelData.memberDetail
                  ? OutsideText.shown(Utility.getAlpha(row.modelData.memberDetail, root.alphaFormat)) : ""
            textFormat: Text.PlainText
            font: Fonts.control
            color: Style.textColor.normal
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                textFormat: Text.PlainText
                objectName: "transientL"
                text: "L"
                font: Fonts.defaultBold
                // Kept in place while off, so the T stays in its column.
                color: Style.textColor.highlighted
                opacity: row.modelData.isListener ? 1 : 0
            }
            Text {
                textFormat: Text.PlainText
                objectName: "transientT"
                text: "T"
                font: Fonts.defaultBold
                color: Style.textColor.highlighted
                opacity: row.modelData.isTalker ? 1 : 0
            }
        }
    }
}
