// STUB until its own view lands: the recent-intercoms popup as a labelled
// placeholder with the signal the main header connects.
import QtQuick
import QtQuick.Controls.Basic
import App.Colors 1.0
import App.Fonts 1.0

Popup {
    signal itemSelected(var entry)

    width: 542
    height: 60
    background: Rectangle {
        color: Colors.bgMenu
    }
    contentItem: Text {
        text: "RecentIntercomsPopup (placeholder)"
        font: Fonts.defaultItalic
        color: Colors.grey_text_3
    }
}
