import QtQuick
import Ardo.Docking

// The program's floating window: its title bar over the window's group,
// which scrolls while the window (held inside its screen) is smaller than
// its docks need. A change of the window marks the loaded workspace changed
// (the handler ignores it while a layout is being restored).
Rectangle {
    id: root

    readonly property FloatingWindowController controller: floatingWindowController
    readonly property TitleBarController titleBarController: controller ? controller.titleBar : null
    readonly property Item dropArea: controller ? controller.dropArea : null
    readonly property int titleBarHeight: titleBarLoader.item ? (titleBarLoader.item as TitleBarBase).heightWhenVisible : 0
    readonly property int margins: 4

    function markChanged() {
        workspaceActions.setWorkspaceChanged(true);
    }

    color: "#4a4f57"

    onTitleBarHeightChanged: {
        if (controller)
            controller.geometryUpdated();
    }
    onControllerChanged: markChanged()
    onWidthChanged: markChanged()
    onHeightChanged: markChanged()

    Loader {
        id: titleBarLoader
        objectName: "floatingTitleBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: root.margins
        // The factory goes first when the docking layer is torn down.
        source: dockViewFactory ? dockViewFactory.titleBarFilename() : ""
        onLoaded: item.titleBarController = Qt.binding(() => root.titleBarController)
    }
    ScrollingBody {
        id: dropAreaHolder
        objectName: "floatingWindowBody"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBarLoader.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: root.margins
        anchors.rightMargin: root.margins
        anchors.bottomMargin: root.margins
        contentMinimumWidth: root.controller ? root.controller.contentMinimumSize.width : 0
        contentMinimumHeight: root.controller ? root.controller.contentMinimumSize.height : 0
        // The only guest that asks a height, the names editor, opens at its
        // least width on a 1366-px screen, with room beside its table: it
        // makes way for the vertical bar rather than scroll across for the
        // bar alone.
        contentGivesWayToVerticalBar: true
    }

    Component.onCompleted: {
        if (controller)
            controller.viewport = dropAreaHolder;
        if (dropArea) {
            dropArea.parent = dropAreaHolder.view.contentItem;
            dropArea.anchors.fill = dropAreaHolder.view.contentItem;
        }
    }
}
