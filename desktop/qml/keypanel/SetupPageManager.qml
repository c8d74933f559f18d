import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

import "SetupPageDrag.js" as SetupPageDrag

// The keypanel editor's arrangement of a port's setup pages: one control per
// keypanel with the page it shows, and the pool of pages no keypanel shows.
// Pages move by choosing or dragging; every change is a request.
Rectangle {
    id: root
    property var portModel: null
    signal closeButtonClicked()
    signal setupPageRequest(int pageIndex, int portIndex)

    readonly property int portIndex: portModel ? portModel.portIndex : 0

    color: Style.windowBackgroundColor

    // A keypanel's page leaves it when its preview is dropped on the pool.
    function dropOnPool(text) {
        const drag = SetupPageDrag.parse(text)
        if (!drag || drag.kind !== SetupPageDrag.assignedKind)
            return false
        console.log("Setup Page = " + drag.page + " KP Index = " + drag.keyPanel)
        portEditorActions.changeSetupPageAssignment(drag.keyPanel, -1, portIndex)
        return true
    }
    function assignPage(keyPanelIndex, setupPageIndex) {
        console.log("Setting Keypanel #" + keyPanelIndex + " to Setup Page Index #" + setupPageIndex)
        portEditorActions.changeSetupPageAssignment(keyPanelIndex, setupPageIndex, portIndex)
    }
    function controlToolTip(isMain, keyPanel) {
        if (isMain)
            return qsTr("Drag & drop another page here to populate the main row of keys.")
        if (!keyPanel || !keyPanel.setupPage || keyPanel.setupPage.setupPageIndex === -1)
            return qsTr("Drag & drop another page here to assign it to this row of keys.")
        return qsTr("Drag & Drop this page to another active device or to the pool of inactive pages below.")
    }

    SetupPageToolbar {
        id: toolbar
        objectName: "setupPageToolbar"
        width: parent.width
        port: root.portModel
        onToolbarCloseButtonClicked: root.closeButtonClicked()
    }
    Flickable {
        id: content
        objectName: "setupPageContent"
        anchors.top: toolbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentHeight: areas.implicitHeight + 16
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: areas
            x: 8
            y: 8
            width: content.width - 16
            spacing: 8
            Text {
                text: qsTr("Reported devices with active pages")
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: Style.textColor.normal
            }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.portModel ? root.portModel.keyPanels : 0
                    delegate: KeypanelPageCtrl {
                        required property var modelData
                        required property int index
                        objectName: "pageCtrl" + index
                        visible: panelType !== 1 || pageIndex !== -1
                        kpModel: modelData
                        allKpModels: root.portModel ? root.portModel.keyPanels : null
                        setupPages: root.portModel ? root.portModel.setupPages : null
                        portIndex: root.portIndex
                        pageCount: root.portModel ? root.portModel.pageCount : 0
                        isMainPanel: index === 0
                        TavroToolTip { visible: ctrlHover.hovered && !parent.pageSelectionHovered; contentText: root.controlToolTip(parent.isMainPanel, modelData) }
                        HoverHandler { id: ctrlHover }
                        onPageRequest: page => root.setupPageRequest(page, root.portIndex)
                        onAssignedSetupPageChanged: (keyPanel, page) => root.assignPage(keyPanel, page)
                    }
                }
            }
            Text {
                text: qsTr("Inactive pages")
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: Style.textColor.normal
            }
            Rectangle {
                id: pool
                objectName: "inactivePool"
                width: parent.width
                height: Math.max(316, poolFlow.implicitHeight + 16)
                radius: 4
                color: "transparent"
                border.width: poolDrop.containsDrag ? 2 : 1
                border.color: poolDrop.containsDrag ? Colors.selectionOn : Style.menuDividerColor
                Flow {
                    id: poolFlow
                    x: 8
                    y: 8
                    width: parent.width - 16
                    spacing: 8
                    Repeater {
                        model: root.portModel ? root.portModel.setupPages : 0
                        delegate: SetupPageItem {
                            required property var modelData
                            objectName: "poolPage" + pageIndex
                            visible: modelData && modelData.assignedKeypanelIndex === -1
                            width: visible ? 380 : 0
                            height: visible ? 125 : 0
                            setupPageModel: modelData
                            pageName: qsTr("Page") + " " + (pageIndex + 1)
                            onPageRequest: page => root.setupPageRequest(page, root.portIndex)
                        }
                    }
                }
                DropArea {
                    id: poolDrop
                    anchors.fill: parent
                    onDropped: drop => {
                        if (root.dropOnPool(SetupPageDrag.dropText(drop)))
                            drop.accept(Qt.MoveAction)
                    }
                }
            }
        }
    }
}
