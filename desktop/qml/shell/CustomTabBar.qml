import QtQuick
import QtQuick.Controls
import Ardo.Docking
import App.Entity 1.0
import "DockTitle.js" as DockTitle
import "utility.js" as Utility
import App.OutsideText

// The program's tab bar: one tab per dock with its own close button, focus
// shown from the visual state, and in the main window a "+" tab that adds a
// keypanel editor to the group.
TabBarBase {
    id: root

    readonly property bool focused: checkTabFocus()
    readonly property bool inMainWindow: ApplicationWindow.window !== null
    readonly property color barColor: "#202328"
    readonly property color outlineColor: "#3c4047"
    readonly property color hoverColor: "#5a8fd0"
    readonly property color hoveredTabColor: "#3a3f47"
    readonly property color focusedTabColor: "#2f6fb0"
    readonly property color activeTabColor: "#44484f"
    readonly property color defaultTabColor: "#2b2e33"
    property int hoveredIndex: -1

    function getTabAtIndex(index) {
        return tabs.itemAt(index);
    }
    function getTabIndexAtPosition(globalPoint) {
        for (let i = 0; i < tabs.count; ++i) {
            const tab = tabs.itemAt(i);
            if (tab && tab.contains(tab.mapFromGlobal(globalPoint.x, globalPoint.y)))
                return i;
        }
        return -1;
    }
    function checkTabFocus() {
        for (let i = 0; i < tabs.count; ++i) {
            const tab = tabs.itemAt(i);
            if (tab && tab.widgetId !== -1 && tab.widgetId === vsModel.activeFocusWidgetId)
                return true;
        }
        return false;
    }
    function setCurrent(index) {
        if (tabBarController)
            tabBarController.currentIndex = index;
    }
    function groupIndex() {
        return groupController ? groupController.currentIndex : -1;
    }
    function focusNextTab() {
        const next = groupIndex() + 1;
        setCurrent(groupIndex() === -1 || next >= tabs.count ? 0 : next);
    }
    function focusTabIndex(newIndex) {
        setCurrent(groupIndex() === -1 || newIndex < 0 || newIndex >= tabs.count ? 0 : newIndex);
    }
    function switchToFocusedTab() {
        for (let i = 0; i < tabs.count; ++i) {
            if (tabs.itemAt(i).widgetId === vsModel.activeFocusWidgetId) {
                setCurrent(i);
                return true;
            }
        }
        return false;
    }
    function addNewKPEditorAsTab() {
        const editor = ApplicationWindow.window.createKeypanel(-1);
        if (editor && tabBarController)
            tabBarController.addDockWidgetAsTab(editor);
        workspaceActions.setWorkspaceChanged(true);
    }

    implicitHeight: 30
    currentTabIndex: 0
    clip: true

    RVisualStateModelProxy {
        id: vsModel
        entityAlias: "vsModel"
    }
    Connections {
        target: root.tabBarController
        function onHoveredTabIndexChanged(index) {
            root.hoveredIndex = index;
        }
    }

    Rectangle {
        anchors.fill: parent
        color: root.barColor
        border.color: root.outlineColor
        border.width: 1
    }

    Row {
        id: row
        z: 1
        x: -scrollBar.position * width
        height: parent.height
        spacing: 2

        Repeater {
            id: tabs
            model: root.tabBarController ? root.tabBarController.dockWidgetModel : []
            delegate: Rectangle {
                id: tab
                required property var modelData
                required property int index
                readonly property int tabIndex: index
                readonly property var parts: DockTitle.splitTitle(modelData ? modelData.title : "")
                readonly property int widgetId: parts.widgetId
                readonly property bool isCurrent: root.groupController && index === root.groupController.currentIndex
                readonly property bool isHovered: index === root.hoveredIndex

                objectName: "tab" + index
                width: label.implicitWidth + closeButton.width + 30 > 100 ? label.implicitWidth + closeButton.width + 30 : 130
                height: row.height
                color: isHovered ? root.hoveredTabColor : (isCurrent ? (root.focused ? root.focusedTabColor : root.activeTabColor) : root.defaultTabColor)
                border.width: isHovered ? 3 : 1
                border.color: isHovered ? root.hoverColor : root.outlineColor

                Text {
                    id: label
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: OutsideText.shown(tab.parts.text)
                    textFormat: Text.PlainText
                    color: "white"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.setCurrent(tab.index)
                }
                Rectangle {
                    id: closeButton
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    radius: 5
                    color: closeArea.containsMouse ? "#6a6f78" : "#1a1c20"
                    Image {
                        anchors.centerIn: parent
                        width: 8
                        height: 8
                        source: "close_white.png"
                    }
                    MouseArea {
                        id: closeArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: root.tabBarController.closeAtIndex(tab.index)
                    }
                }
            }
        }

        Rectangle {
            id: addButton
            objectName: "addButton"
            visible: root.inMainWindow
            width: 30
            height: row.height
            color: addArea.containsMouse ? root.hoveredTabColor : root.defaultTabColor
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: "+"
                color: "white"
            }
            MouseArea {
                id: addArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: root.addNewKPEditorAsTab()
            }
        }
    }

    ScrollBar {
        id: scrollBar
        z: 2
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        orientation: Qt.Horizontal
        size: row.width > 0 ? Math.min(1, root.width / row.width) : 1
        visible: row.width > root.width || position > 0
    }
}
