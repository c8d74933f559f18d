import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0

// The line between groups of entries in a menu, in the menu's divider colour;
// hidden, it takes no room.
MenuSeparator {
    height: visible ? implicitHeight : 0
    topPadding: 4
    bottomPadding: 4
    contentItem: Rectangle {
        implicitWidth: 160
        implicitHeight: 1
        color: Style.menuDividerColor
    }
}
