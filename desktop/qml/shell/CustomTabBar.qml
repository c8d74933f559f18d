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
    function tabTitles() {
        const titles = []
        for (let i = 0; i < tabs.count; ++i)
            titles.push(tabs.itemAt(i) ? tabs.itemAt(i).title : "")
        return titles.join(", ")
    }
    function enterCurrentDock() {
        const dock = tabBarController ? tabBarController.dockWidgetAt(groupIndex()) : null
        if (dock)
            dock.takeFocus()
    }
    // The new editor comes to the front with the keyboard, as a dock opened does.
    function addNewKPEditorAsTab() {
        const editor = ApplicationWindow.window.createKeypanel(-1); // qmllint disable type
        if (editor && tabBarController) {
            tabBarController.addDockWidgetAsTab(editor);
            editor.takeFocus();
        }
        workspaceActions.setWorkspaceChanged(true);
    }
    function closeTab(index) {
        tabBarController.closeAtIndex(index);
    }
    // Where the tabs are wider than the bar, the current one is scrolled
    // into sight: a dock brought to the front by its key or by the arrows
    // shows its tab, not one hidden past the bar's edge.
    function showCurrentTab() {
        const tab = tabs.itemAt(groupIndex());
        if (tab)
            showInSight(tab.x, tab.width);
        else
            scrollBar.position = 0;
    }
    // Scrolls the least that shows the span from x, wide width, of the row.
    function showInSight(x, width) {
        if (row.width <= root.width) {
            scrollBar.position = 0;
            return;
        }
        const shownFrom = scrollBar.position * row.width;
        if (x < shownFrom)
            scrollBar.position = x / row.width;
        else if (x + width > shownFrom + root.width)
            scrollBar.position = (x + width - root.width) / row.width;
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
    Connections {
        target: root.groupController
        function onCurrentChanged() {
            Qt.callLater(root.showCurrentTab); // qmllint disable type
        }
    }
    onWidthChanged: Qt.callLater(root.showCurrentTab) // qmllint disable type

    Rectangle {
        anchors.fill: parent
        color: root.barColor
        border.color: root.outlineColor
        border.width: 1
    }

    // The tabs and, in the main window, the "+" after them, scrolled together.
    Row {
        id: row
        z: 1
        x: -scrollBar.position * width
        height: parent.height
        spacing: 2
        onWidthChanged: Qt.callLater(root.showCurrentTab) // qmllint disable type

        // One Tab stop, the current tab: Left and Right (Home, End) make the
        // tab beside it current, Space or Return goes on into its dock, Delete
        // closes it as its close button does.
        FocusScope {
            id: tabStop
            objectName: "tabStop"
            width: tabRow.width
            height: parent.height
            activeFocusOnTab: true
            Accessible.role: Accessible.PageTabList
            Accessible.name: qsTr("Tabs of %1").arg(root.tabTitles())
            Keys.onLeftPressed: root.setCurrent(Math.max(root.groupIndex() - 1, 0))
            Keys.onRightPressed: root.setCurrent(Math.min(root.groupIndex() + 1, tabs.count - 1))
            Keys.onDeletePressed: root.closeTab(root.groupIndex())
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Home)
                    root.setCurrent(0)
                else if (event.key === Qt.Key_End)
                    root.setCurrent(tabs.count - 1)
                else if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                    root.enterCurrentDock()
                else
                    return
                event.accepted = true
            }

            Row {
                id: tabRow
                height: parent.height
                spacing: 2

                Repeater {
                    id: tabs
                    model: root.tabBarController ? root.tabBarController.dockWidgetModel : [] // qmllint disable type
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
                        // The current tab holds the keyboard while the bar has it.
                        focus: isCurrent
                        readonly property string title: OutsideText.shown(parts.text)
                        Accessible.role: Accessible.PageTab
                        Accessible.name: title
                        Accessible.selectable: true
                        Accessible.selected: isCurrent
                        Accessible.onPressAction: root.setCurrent(tab.index)
                        width: label.implicitWidth + closeButton.width + 30 > 100 ? label.implicitWidth + closeButton.width + 30 : 130
                        height: tabRow.height
                        color: isHovered ? root.hoveredTabColor : (isCurrent ? (root.focused ? root.focusedTabColor : root.activeTabColor) : root.defaultTabColor)
                        border.width: isHovered ? 3 : 1
                        border.color: isHovered ? root.hoverColor : root.outlineColor

                        Text {
                            id: label
                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: tab.title
                            textFormat: Text.PlainText
                            color: "white"
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.setCurrent(tab.index)
                        }
                        FocusMark {}
                        Rectangle {
                            id: closeButton
                            Accessible.role: Accessible.Button
                            Accessible.name: qsTr("Close") + " " + tab.title
                            Accessible.onPressAction: root.closeTab(tab.index)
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
                                onClicked: root.closeTab(tab.index)
                            }
                        }
                    }
                }
            }
        }

        // A Tab stop of its own after the tabs; Space or Return presses it.
        Rectangle {
            id: addButton
            objectName: "addButton"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Open additional keypanel editor in these tabs")
            Accessible.onPressAction: root.addNewKPEditorAsTab()
            visible: root.inMainWindow
            activeFocusOnTab: true
            // Reached by Tab, it is scrolled into sight as the current tab is.
            onActiveFocusChanged: if (activeFocus) root.showInSight(x, width)
            Keys.onSpacePressed: root.addNewKPEditorAsTab()
            Keys.onReturnPressed: root.addNewKPEditorAsTab()
            Keys.onEnterPressed: root.addNewKPEditorAsTab()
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
            FocusMark {}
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
