import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0

// The menu container of the application and context menus; its submenus
// take their entries' look too.
Menu {
    id: root

    topPadding: 8
    bottomPadding: 8
    leftPadding: 2
    rightPadding: 2
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    // Entries' texts start at one x, past the check column if any entry has
    // one, and shortcuts stand in one column, as wide as the widest of them.
    // The menu is as wide as its widest entry.
    function alignShortcuts() {
        var widest = 0;
        var textX = 0;
        for (var i = 0; i < count; ++i) {
            const entry = itemAt(i) as ContextMenuItem;
            if (entry) {
                widest = Math.max(widest, entry.shortcutWidth);
                textX = Math.max(textX, entry.ownTextX);
            }
        }
        var widestEntry = 0;
        for (var j = 0; j < count; ++j) {
            const each = itemAt(j) as ContextMenuItem;
            if (each) {
                each.shortcutColumnWidth = widest;
                each.textX = textX;
            }
            if (itemAt(j))
                widestEntry = Math.max(widestEntry, itemAt(j).implicitWidth);
        }
        contentWidth = Math.ceil(widestEntry);
    }
    // What a reader hears as the menu takes the keyboard on its own item
    // (its background's parent): its title, else the name of the control it
    // opens from. Read as it opens, not bound, so that no menu never opened
    // reaches into its opener.
    function nameForReaders() {
        const own = background ? background.parent : null;
        if (own)
            own.Accessible.name = title !== "" ? title : (parent ? parent.Accessible.name : "");
    }
    onAboutToShow: {
        alignShortcuts();
        nameForReaders();
    }

    delegate: ContextMenuItem {
        enabled: subMenu ? subMenu.enabled : true
    }
    background: Rectangle {
        // The entries' list gives no width of its own: a menu that names none is this wide.
        implicitWidth: 200
        radius: 4
        color: Style.menuBackgroundColor
        border.width: 1
        border.color: Style.menuDividerColor
    }
}
