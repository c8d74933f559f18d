import QtQuick
import Ardo.Docking

// The program's group of tabbed docks: title bar, tab bar and the current
// dock, with resize handles that only MDI mode would enable.
Rectangle {
    id: root

    readonly property DockGroup controller: groupController
    readonly property TitleBarController titleBarController: controller ? controller.titleBar : null
    readonly property int contentsMargin: isMDI ? 2 : 1
    readonly property int titleBarContentsMargin: 1
    readonly property int mouseResizeMargin: 8
    readonly property bool isMDI: controller ? controller.isMDI : false
    readonly property bool isDragging: dockHelpers.isDragging
    readonly property bool resizeAllowed: isMDI && !isDragging && dockRegistry !== null && !dockHelpers.groupViewInMDIResize
    readonly property int tabBarHeight: tabBarLoader.height
    readonly property int nonContentsHeight: (titleBarLoader.item ? (titleBarLoader.item as TitleBarBase).heightWhenVisible : 0) + tabBarHeight + 2 * contentsMargin + titleBarContentsMargin
    readonly property bool hasCustomMouseEventRedirector: false

    color: "transparent"
    border.color: "#3c4047"
    border.width: 1
    radius: 2

    onNonContentsHeightChanged: {
        if (controller)
            controller.geometryUpdated();
    }
    onIsDraggingChanged: workspaceActions.setWorkspaceChanged(true)

    Loader {
        id: titleBarLoader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: root.titleBarContentsMargin
        // The factory goes first when the docking layer is torn down.
        source: dockViewFactory ? dockViewFactory.titleBarFilename() : ""
        onLoaded: item.titleBarController = Qt.binding(() => root.titleBarController)
    }
    Loader {
        id: tabBarLoader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBarLoader.bottom
        anchors.margins: 1
        source: dockViewFactory ? dockViewFactory.tabbarFilename() : ""
        onLoaded: {
            item.groupController = Qt.binding(() => root.controller);
            item.tabBarController = Qt.binding(() => root.controller ? root.controller.tabBar : null);
        }
    }
    Item {
        id: stack
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: tabBarLoader.item && (tabBarLoader.item as Item).visible ? tabBarLoader.bottom : titleBarLoader.bottom
        anchors.bottom: parent.bottom
        anchors.margins: root.contentsMargin
    }

    Repeater {
        model: [
            { "position": 0x1, "edge": true },
            { "position": 0x2, "edge": true },
            { "position": 0x4, "edge": true },
            { "position": 0x8, "edge": true },
            { "position": 0x5, "edge": false },
            { "position": 0x6, "edge": false },
            { "position": 0x9, "edge": false },
            { "position": 0xa, "edge": false }
        ]
        delegate: ResizeHandlerHelper {
            required property var modelData
            z: modelData.edge ? 100 : 101
            resizeMargin: root.mouseResizeMargin
            resizeAllowed: root.resizeAllowed
            group: root.controller
            cursorPosition: modelData.position
        }
    }

    Component.onCompleted: {
        if (controller)
            controller.stackItem = stack;
    }
}
