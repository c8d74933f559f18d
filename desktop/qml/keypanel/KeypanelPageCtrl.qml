import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import SetupPageAdapter 1.0

import "utility.js" as Utility
import "SetupPageDrag.js" as SetupPageDrag

// One keypanel of the port in the setup page manager: its device, the page
// it shows (chosen from the list or dropped on it) and a preview of that
// page, which an expansion panel lets the user drag elsewhere.
Rectangle {
    id: root
    property var kpModel: null
    property var allKpModels: null
    property var setupPages: null
    property bool isChanged: kpModel ? kpModel.changedSetupPage === true : false
    property int portIndex: 0
    property int pageCount: 0
    property bool isMainPanel: false
    property bool mouseInDropArea: dropArea.containsDrag
    readonly property bool pageToolTipShown: pageChoice.hovered && !pageChoice.comboBoxOpen
    readonly property bool pageSelectionHovered: pageChoice.hovered

    signal pageRequest(int pageIndex)
    signal assignedSetupPageChanged(int keypanelIndex, int setupPageIndex)

    readonly property int keyPanelIndex: kpModel ? kpModel.keyPanelIndex : -1
    readonly property var page: kpModel ? kpModel.setupPage : null
    readonly property int pageIndex: page ? page.setupPageIndex : -1
    readonly property int panelType: kpModel && kpModel.effectiveKeyPanel ? kpModel.effectiveKeyPanel.panelType : 0
    readonly property bool noDevice: panelType === 1
    readonly property int shift: isMainPanel ? 0 : 1
    readonly property bool canDrag: !isMainPanel && SetupPageDrag.isPage(pageIndex)

    width: 380
    height: 180
    radius: 4
    color: Style.panelView.panelBackground
    border.width: root.mouseInDropArea ? 2 : 1
    border.color: root.mouseInDropArea ? Colors.selectionOn : Style.menuDividerColor

    QSetupPage {
        id: pageFacts
        setupPages: root.setupPages
    }

    // Whether an entry of the page choice may be chosen.
    function entryEnabled(entry) {
        if (entry === 0)
            return true
        if (noDevice)
            return false
        return isMainPanel || entry - shift !== pageFacts.getMainKeypanelSetupPageIndex(allKpModels)
    }
    function entryText(entry) {
        return entry < shift ? qsTr("No Page") : qsTr("Page") + " " + (entry - shift + 1)
    }
    // A page dropped here: dragged from another keypanel or from the pool.
    function acceptDrop(text, action) {
        if (noDevice || (action !== Qt.MoveAction && action !== Qt.CopyAction))
            return false
        const drag = SetupPageDrag.parse(text)
        if (!drag)
            return false
        assignedSetupPageChanged(keyPanelIndex, drag.page)
        return true
    }

    Row {
        id: header
        x: 8
        y: 6
        spacing: 8
        Text {
            objectName: "panelTypeText"
            text: root.kpModel && root.kpModel.effectiveKeyPanel ? root.kpModel.effectiveKeyPanel.typeAsString : ""
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: Style.textColor.normal
        }
        Text {
            objectName: "keyRangeText"
            text: qsTr("KEYS") + " " + Utility.getKeyNumberRangeAsString(root.keyPanelIndex)
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: Style.textColor.lessImportant
        }
    }
    HamburgerButton {
        id: menuButton
        objectName: "menuButton"
        anchors.right: parent.right
        anchors.rightMargin: 4
        y: 5
        isOn: contextMenu.opened
        Accessible.name: qsTr("Setup page menu")
        // Under the button, its right edge on the button's.
        onClick: contextMenu.popup(menuButton, menuButton.width - contextMenu.width, menuButton.height)
    }
    TavroComboBox {
        id: pageChoice
        objectName: "pageChoice"
        x: 8
        y: 28
        width: 120
        popupWidth: 220
        changed: root.isChanged
        model: root.pageCount + root.shift
        displayText: root.entryText(currentIndex)
        currentIndex: root.pageIndex + root.shift
        TavroToolTip { visible: root.pageToolTipShown; contentText: qsTr("Select a setup page for this device.") }
        delegate: SetupPageComboBoxDelegate {
            required property int index
            width: 220
            enabled: root.entryEnabled(index)
            isCurrent: index === pageChoice.currentIndex
            pageText: root.entryText(index)
            hasChanges: index >= root.shift && pageFacts.setupPageHasChanges(root.setupPages, index - root.shift)
            description: index >= root.shift ? pageFacts.getKeyPanelDescription(root.allKpModels, index - root.shift) : ""
        }
        onActivated: index => portEditorActions.changeSetupPageAssignment(root.keyPanelIndex, index - root.shift, root.portIndex)
    }
    ChangeIndicator {
        visible: root.isChanged
        x: pageChoice.x + pageChoice.width - width / 2
        y: pageChoice.y - height / 2
    }
    Image {
        x: 140
        y: 28
        width: 60
        height: 26
        fillMode: Image.PreserveAspectFit
        source: Utility.getImageFromKeypanelType(root.panelType, false)
    }
    Item {
        id: previewFrame
        x: 1
        y: 88
        width: 378
        height: 90
        SimpleKeypanel {
            id: preview
            objectName: "pagePreview"
            anchors.fill: parent
            keyModel: root.page && root.pageIndex >= 0 ? root.page.keyPanelKeys : null
            hasChanges: root.pageIndex >= 0 && pageFacts.setupPageHasChanges(root.setupPages, root.pageIndex)
            assignedKeypanelIndex: root.keyPanelIndex
        }
        // What moves with the mouse while the page is dragged.
        Item {
            id: dragProxy
            objectName: "dragProxy"
            readonly property string dragText: SetupPageDrag.assignedText(root.pageIndex, root.keyPanelIndex)
            width: preview.width
            height: preview.height
            Drag.active: dragMouse.drag.active
            Drag.source: dragProxy
            Drag.supportedActions: Qt.MoveAction
            Drag.proposedAction: Qt.MoveAction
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
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            drag.target: root.canDrag ? dragProxy : null
            preventStealing: true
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
    DropArea {
        id: dropArea
        anchors.fill: previewFrame
        enabled: !root.noDevice
        onDropped: drop => {
            if (drop.source === dragProxy)
                return
            if (root.acceptDrop(SetupPageDrag.dropText(drop), drop.proposedAction))
                drop.accept(drop.proposedAction)
        }
    }
    SetupPageContextMenu {
        id: contextMenu
        objectName: "pageContextMenu"
        pageIndex: root.pageIndex
        onOpenRequested: page => root.pageRequest(page)
    }
}
