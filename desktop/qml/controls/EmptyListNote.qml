import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// The line an empty list or editor shows in place of its rows: what is
// missing and how to get it, centred in the area the rows would fill.
Text {
    objectName: "emptyListNote"
    anchors.centerIn: parent
    width: Math.min(implicitWidth, parent.width - 24)
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
    textFormat: Text.PlainText
    font: Fonts.defaultFont
    color: Style.textColor.lessImportant
    // Heard where the list is, which speaks for its rows only.
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
