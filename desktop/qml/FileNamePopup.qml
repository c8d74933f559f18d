// STUB until its own view lands: the file name popup as a labelled
// placeholder.
import QtQuick
import QtQuick.Controls.Basic
import App.Colors 1.0
import App.Fonts 1.0

Popup {
    width: 300
    height: 40
    background: Rectangle {
        color: Colors.bgMenu
    }
    contentItem: Text {
        text: "FileNamePopup (placeholder)"
        font: Fonts.defaultItalic
        color: Colors.grey_text_3
    }
}
