import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import SetupPageAdapter 1.0

import "SetupPageDrag.js" as SetupPageDrag

// A page that no keypanel shows, in the setup page manager's pool: its name
// and a preview; outside the device view it can be dragged onto a keypanel.
Rectangle {
    id: root
    property string pageName: ""
    property var setupPageModel: null
    property bool isDeviceView: false
    signal pageRequest(int pageIndex)

    readonly property int pageIndex: setupPageModel ? setupPageModel.setupPageIndex : -1

    width: 380
    height: 125
    radius: 4
    color: Style.panelView.panelBackground
    border.width: 1
    border.color: Style.menuDividerColor

    Text {
        objectName: "pageNameText"
        x: 8
        y: 8
        text: root.pageName
        textFormat: Text.PlainText
        font: Fonts.defaultBold
        color: Style.textColor.normal
    }
    HamburgerButton {
        id: menuButton
        objectName: "menuButton"
        visible: !root.isDeviceView
        anchors.right: parent.right
        anchors.rightMargin: 4
        y: 5
        isOn: contextMenu.opened
        Accessible.name: qsTr("Setup page menu")
        // Under the button, its right edge on the button's.
        onClick: contextMenu.popup(menuButton, menuButton.width - contextMenu.width, menuButton.height)
    }
    Item {
        id: previewFrame
        x: 1
        y: 33
        width: 378
        height: 90
        SimpleKeypanel {
            id: preview
            objectName: "pagePreview"
            anchors.fill: parent
            keyModel: root.setupPageModel ? root.setupPageModel.keyPanelKeys : null
            hasChanges: root.setupPageModel ? root.setupPageModel.pendingChangesCount > 0 : false
            assignedKeypanelIndex: -1
        }
        Item {
            id: dragProxy
            objectName: "dragProxy"
            readonly property string dragText: SetupPageDrag.unassignedText(root.pageIndex)
            width: preview.width
            height: preview.height
            Drag.active: dragMouse.drag.active
            Drag.source: dragProxy
            Drag.supportedActions: Qt.CopyAction
            Drag.proposedAction: Qt.CopyAction
            Drag.keys: ["text/plain"]
            Drag.mimeData: ({ "text/plain": dragText })
            Drag.hotSpot.x: width / 2
            Drag.hotSpot.y: height / 2
        }
        SetupPageDragPicture {
            objectName: "dragPicture"
            grabbed: preview
            follow: dragProxy
            active: dragProxy.Drag.active
        }
        MouseArea {
            id: dragMouse
            anchors.fill: parent
            enabled: !root.isDeviceView
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            drag.target: SetupPageDrag.isPage(root.pageIndex) ? dragProxy : null
            preventStealing: true
            TavroToolTip { visible: dragMouse.containsMouse && !dragMouse.drag.active; contentText: qsTr("Drag & Drop this page to an active device.") }
            hoverEnabled: true
            onPressed: mouse => {
                if (mouse.button === Qt.RightButton)
                    contextMenu.popup()
            }
            onReleased: {
                if (dragProxy.Drag.active)
                    dragProxy.Drag.drop()
                dragProxy.x = 0
                dragProxy.y = 0
            }
            onDoubleClicked: mouse => {
                if (mouse.button === Qt.LeftButton && SetupPageDrag.isPage(root.pageIndex))
                    root.pageRequest(root.pageIndex)
            }
        }
    }
    SetupPageContextMenu {
        id: contextMenu
        pageIndex: root.pageIndex
        onOpenRequested: page => root.pageRequest(page)
    }
}
