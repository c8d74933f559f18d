import QtQuick
import Ardo.Docking

// Base of every tab-bar view. A derived bar draws the tabs and answers
// getTabAtIndex and getTabIndexAtPosition; this base picks the tab under a
// press and keeps the hovered index.
Item {
    id: tabBar

    property TabBarController tabBarController: null
    property DockGroup groupController: null
    property int currentTabIndex: -1

    function getTabAtIndex(index) {
        return null;
    }
    function getTabIndexAtPosition(globalPoint) {
        return -1;
    }

    visible: tabBarController ? tabBarController.shown : false
    height: visible ? implicitHeight : 0

    onCurrentTabIndexChanged: {
        if (tabBarController && currentTabIndex >= 0 && currentTabIndex !== tabBarController.currentIndex)
            tabBarController.currentIndex = currentTabIndex;
    }
    onTabBarControllerChanged: {
        if (tabBarController)
            currentTabIndex = tabBarController.currentIndex;
    }
    Connections {
        target: tabBar.tabBarController
        function onCurrentIndexChanged() {
            tabBar.currentTabIndex = tabBar.tabBarController.currentIndex;
        }
    }

    MouseArea {
        id: tabMouseArea
        anchors.fill: parent
        hoverEnabled: true
        onPressed: mouse => {
            const global = mapToGlobal(mouse.x, mouse.y);
            const index = tabBar.getTabIndexAtPosition(global);
            if (index >= 0 && tabBar.tabBarController)
                tabBar.tabBarController.currentIndex = index;
        }
        onPositionChanged: mouse => {
            if (tabBar.tabBarController)
                tabBar.tabBarController.hoveredTabIndex = tabBar.getTabIndexAtPosition(mapToGlobal(mouse.x, mouse.y));
        }
        onExited: {
            if (tabBar.tabBarController)
                tabBar.tabBarController.hoveredTabIndex = -1;
        }
    }
}
