import QtQuick
import QtQuick.Controls.Basic

// The menu of a page in the setup page manager: open it; copy and paste of
// whole pages are shown but not offered.
MenuPopup {
    id: root
    property int pageIndex: -1
    signal openRequested(int pageIndex)

    objectName: "pageMenu"
    width: 140
    ContextMenuItem {
        objectName: "openPageItem"
        text: qsTr("Open")
        enabled: root.pageIndex >= 0 && root.pageIndex <= 14
        onTriggered: root.openRequested(root.pageIndex)
    }
    ContextMenuItem {
        text: qsTr("Copy")
        shortcutText: Qt.platform.os === "osx" ? "\u2318C" : "Ctrl+C"
        enabled: false
    }
    ContextMenuItem {
        text: qsTr("Paste")
        shortcutText: Qt.platform.os === "osx" ? "\u2318V" : "Ctrl+V"
        enabled: false
    }
}
