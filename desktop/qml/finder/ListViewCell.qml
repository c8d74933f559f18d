import QtQuick
import App.Fonts 1.0

// A text cell of a list row; its text is outside text, shown plain.
Text {
    topPadding: 6
    bottomPadding: 6
    leftPadding: 8
    rightPadding: 8
    textFormat: Text.PlainText
    font: Fonts.defaultFont
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
}
