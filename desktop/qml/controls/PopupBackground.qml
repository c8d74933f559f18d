import QtQuick
import App.Style 1.0

// The face of the program's small popups (selectors and lists), as its
// menus have it: the Basic style's is white.
Rectangle {
    color: Style.menuBackgroundColor
    radius: 4
    border.width: 1
    border.color: Style.menuDividerColor
}
