import QtQuick
import App.Colors 1.0
import App.Fonts 1.0

// An error message beside a red cross.
Row {
    id: root

    property string text: ""
    property int textWidth: 360

    spacing: 8
    Text {
        text: "\u2716"
        font: Fonts.defaultBold
        color: Colors.warning_dark
    }
    Text {
        width: root.textWidth
        wrapMode: Text.WordWrap
        text: root.text
        textFormat: Text.PlainText
        font: Fonts.defaultFont
        color: Colors.warning_dark
    }
}
