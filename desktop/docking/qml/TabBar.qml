import QtQuick
import Ardo.Docking

// The default tab bar: one tab per dock of the group.
TabBarBase {
    id: bar

    implicitHeight: 24

    function getTabAtIndex(index) {
        return tabs.itemAt(index);
    }
    function getTabIndexAtPosition(globalPoint) {
        for (let i = 0; i < tabs.count; ++i) {
            const tab = tabs.itemAt(i);
            const local = tab.mapFromGlobal(globalPoint.x, globalPoint.y);
            if (tab.contains(local))
                return i;
        }
        return -1;
    }

    Row {
        Repeater {
            id: tabs
            model: bar.tabBarController ? bar.tabBarController.dockWidgetModel : [] // qmllint disable type
            delegate: Rectangle {
                id: tab
                required property var modelData
                required property int index
                width: Math.max(80, label.implicitWidth + 16)
                height: bar.height
                color: index === bar.currentTabIndex ? "#3a3a3a" : "#262626"
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: tab.modelData ? tab.modelData.title : ""
                    textFormat: Text.PlainText
                    color: "white"
                }
            }
        }
    }
}
