import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import ClipboardAdapter 1.0
import DragAdapter 1.0
import "utility.js" as Utility
import "shortcutTexts.js" as Shortcuts
import "listKeys.js" as ListKeys
import App.OutsideText

// The table of assignable resources of the resource finder and of the
// advanced search dialogs. In the finder it keeps a multi-selection through
// resourceSelectionActions, shows the resource in the property editor, copies
// and drags resources and opens their editors; in a dialog it is a single
// choice reported by `edit`.
FocusScope {
    id: root

    property var model: null
    property bool parentHasFocus: false
    property bool isAdvancedSearch: false
    property bool isMemberSearch: false
    property string portViewModelId: ""
    property int keyIndex: -1
    property int keyLevel: -1
    property bool isTalkKey: true
    property string keyAssignmentId: ""
    property alias currentIndex: list.currentIndex
    readonly property alias currentItem: list.currentItem
    readonly property alias resourceListCount: list.count
    property int alphaLength: 0
    property bool isResorting: false
    property bool isDragging: false
    property var parentObject: null
    property bool isSortedByAlpha: false
    readonly property alias listView: list
    // What the list says while it has no rows.
    property string emptyText: ""

    readonly property bool inputNamesOn: activeIntercom.isInputAlphaEnabled
    readonly property bool secondDescriptions: appModel.showSecondaryDescriptions
    readonly property bool trunking: activeIntercom.isTrunkingActive
    readonly property bool nameShown: !isAdvancedSearch || !inputNamesOn || isTalkKey
    readonly property bool inputShown: inputNamesOn && (!isAdvancedSearch || !isTalkKey)

    signal sortAlphaToggle
    signal sortChangedToggle
    signal openKeypanelEditor(int portIndex)
    signal edit(var modelId)

    function resourceAt(row) {
        const item = list.itemAtIndex(row)
        return item && item.row ? item.row.keyAssignmentResource : null // qmllint disable type
    }
    function matrixOf(resource) {
        return resource && resource.matrixResource ? resource.matrixResource.matrixIndex : 0
    }
    function isMultipleSelection() {
        return appState.imKeyAssignmentSelectionModels.count > 1
    }
    function isSelected(index, resource) {
        if (index < 0 || !resource)
            return false
        return root.isAdvancedSearch ? index === list.currentIndex : resource.isSelected
    }
    function sendModifyKeyAssignment() {
        const resource = resourceAt(list.currentIndex)
        if (resource)
            root.edit(resource.id)
    }
    function kpEditorsShown() {
        return hasWindow() && !window.kpsHidden
    }
    function hasWindow() {
        return typeof window !== "undefined" && window !== null
    }
    function callWindow(name, argument) {
        if (hasWindow() && window[name])
            window[name](argument)
    }
    function keypanelEditorOpen() {
        return hasWindow() && window.checkKpEditorsOpen ? window.checkKpEditorsOpen() : false
    }
    // Opens a resource of the local matrix in its editor and moves the focus there.
    function viewResource(resource) {
        const index = resource.keyAssignmentIndex
        switch (resource.role) {
        case 1:
            console.debug("Viewing Party Line # " + index)
            partyLineEditorActions.viewPartyLine(index, 2)
            callWindow("setPLFocus")
            return true
        case 2:
            console.debug("Viewing IFB # " + index)
            ifbEditorActions.viewIFB(index, 3)
            callWindow("setIFBFocus")
            return true
        case 3:
            console.debug("Viewing Special List # " + index)
            specialListEditorActions.viewSpecialList(index, 5)
            callWindow("setSLFocus")
            return true
        case 14:
            console.debug("Viewing IFB Special List # " + index)
            ifbSpecialListEditorActions.viewIFBSpecialList(index, 4)
            callWindow("setIFBSLFocus")
            return true
        }
        return false
    }
    function openPort(resource, newEditor, moveFocus) {
        if (newEditor || !keypanelEditorOpen()) {
            callWindow("addKeypanelWidget", resource.keyAssignmentIndex)
            return
        }
        portEditorActions.portRequest(resource.keyAssignmentIndex, vsModel.activeFocusKeypanelEditor)
        if (moveFocus)
            callWindow("setKpFocus")
    }
    function chooseInDialog(resource) {
        console.debug("Sending Assignment " + resource.id + " to KeyIndex: " + root.keyIndex + " Key Level: "
                      + root.keyLevel)
        root.edit(resource.id)
        if (!root.isMemberSearch && root.parentObject)
            root.parentObject.close()
    }
    function open(resource, withAlt, moveFocus) {
        if (!resource || matrixOf(resource) !== 0)
            return
        if (resource.role === 0)
            openPort(resource, withAlt, moveFocus)
        else
            viewResource(resource)
    }
    function copyResource(resource) {
        if (!resource || !resource.id)
            return
        clipboard.clear()
        clipboard.setKeyAssignmentResource(resource.id, resource.role, matrixOf(resource))
    }
    function copySelection() {
        clipboard.setKeyAssignmentResources(appState.imKeyAssignmentSelectionModels, null, -1)
    }
    function selectOnly(resource) {
        resourceSelectionActions.clearSelectedResources()
        resourceSelectionActions.addSelectedResource(resource.id)
    }
    function makeCurrent(row) {
        list.currentIndex = row
        list.positionViewAtIndex(row, ListView.Contain)
        const resource = resourceAt(row)
        root.keyAssignmentId = resource ? resource.id : ""
        return resource
    }
    function move(step, control) {
        moveTo(list.currentIndex < 0 ? 0 : list.currentIndex + step, control)
    }
    function moveTo(row, control) {
        const next = Math.max(0, Math.min(list.count - 1, row))
        if (list.count === 0)
            return
        if (root.isAdvancedSearch || control) {
            makeCurrent(next)
            return
        }
        resourceSelectionActions.clearSelectedResources()
        const resource = makeCurrent(next)
        if (!resource)
            return
        propertyEditorActions.setKeyAssignmentResourceSelectedObject(resource.id)
        resourceSelectionActions.addSelectedResource(resource.id)
    }
    // Space selects the current row alone; with Ctrl it joins or leaves the selection.
    function selectCurrent(control) {
        const resource = resourceAt(list.currentIndex)
        if (!resource)
            return
        if (root.isAdvancedSearch) {
            makeCurrent(list.currentIndex)
            return
        }
        propertyEditorActions.setKeyAssignmentResourceSelectedObject(resource.id)
        if (!control)
            selectOnly(resource)
        else if (resource.isSelected)
            resourceSelectionActions.removeSelectedResource(resource.id)
        else
            resourceSelectionActions.addSelectedResource(resource.id)
    }
    // The Menu key and Shift+F10: the current row's context menu, at the row.
    function openContextMenu() {
        const resource = resourceAt(list.currentIndex)
        if (!resource || !list.currentItem)
            return
        if (!root.isAdvancedSearch && !resource.isSelected)
            selectOnly(resource)
        contextMenu.resource = resource
        contextMenu.openedByKey = true
        const at = list.currentItem.mapToItem(root, 24, list.currentItem.height)
        contextMenu.popup(root, at.x, at.y)
    }
    // The keyboard focus rests on the current row, so a reader says which
    // row it is on; the list itself takes it from Tab.
    function focusCurrentRow() {
        if (!list.activeFocus)
            return
        if (list.currentIndex < 0 && list.count > 0)
            makeCurrent(0)
        if (list.currentItem && !list.currentItem.activeFocus)
            list.currentItem.forceActiveFocus()
    }
    function enterRows() {
        list.forceActiveFocus(Qt.TabFocusReason)
    }

    function columnWidth(name) {
        const header = headerOf(name)
        return header && header.visible ? header.width : 0
    }
    function headerOf(name) {
        for (let i = 0; i < headers.count; ++i) {
            const item = headers.itemAt(i)
            if (item && item.columnName === name)
                return item
        }
        return null
    }

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
        onIntercomConnectionStatusChanged: if (appModel.intercomConnectionStatus === 0) clipboard.clear()
    }
    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RVisualStateModelProxy {
        id: vsModel
        entityAlias: "vsModel"
    }
    QClipboard {
        id: clipboard
    }
    QDrag {
        id: dragAdapter
    }

    // Column headers; a dragged handle resizes a column and the rows follow.
    SplitView {
        id: headerSplit
        objectName: "resourceListHeader"
        width: parent.width
        height: 26
        clip: true
        orientation: Qt.Horizontal
        handle: Rectangle {
            implicitWidth: 2
            color: Style.outlineColor
        }
        Repeater {
            id: headers
            model: [
                { name: "pending", text: "", spoken: qsTr("Pending changes"), width: 20, shown: true },
                { name: "number", text: "#", spoken: qsTr("Number"), width: 40, shown: true },
                { name: "name", text: qsTr("Name"), width: 64, shown: root.nameShown },
                { name: "input", text: qsTr("Input"), width: root.inputNamesOn ? 64 : 0, shown: root.inputShown },
                { name: "type", text: qsTr("Type"), width: 64, shown: true },
                { name: "description", text: qsTr("Description 1"), width: root.secondDescriptions ? 115 : 230, shown: true },
                { name: "descriptionEx", text: qsTr("Description 2"), width: root.secondDescriptions ? 115 : 0,
                  shown: root.secondDescriptions },
                { name: "matrix", text: qsTr("Matrix"), width: 64, shown: root.trunking }
            ]
            delegate: ListViewHeaderButton {
                required property var modelData
                readonly property string columnName: modelData.name
                objectName: "header_" + modelData.name
                visible: modelData.shown
                text: modelData.text
                spokenName: modelData.spoken || ""
                sortAble: modelData.name === "name" || modelData.name === "pending"
                sortState: modelData.name === "name" ? root.isSortedByAlpha : false
                // The filling column takes what the others leave, however little.
                readonly property bool fills: modelData.name === (root.secondDescriptions ? "descriptionEx" : "description")
                SplitView.preferredWidth: fills ? -1 : modelData.width
                SplitView.minimumWidth: 0
                SplitView.fillWidth: fills
                onEnterRows: root.enterRows()
                onClicked: {
                    if (modelData.name === "name")
                        root.sortAlphaToggle()
                    else if (modelData.name === "pending")
                        root.sortChangedToggle()
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "resourceList"
        anchors.top: headerSplit.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        focus: true
        activeFocusOnTab: true
        // Said while it has no row to rest on (nothing connected, nothing found).
        Accessible.role: Accessible.List
        Accessible.name: root.emptyText !== "" && count === 0 ? root.emptyText : qsTr("Assignable resources")
        currentIndex: -1
        model: root.model
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        onCountChanged: {
            if (root.isAdvancedSearch && count === 1)
                root.makeCurrent(0)
            root.focusCurrentRow()
        }
        onCurrentIndexChanged: {
            const resource = root.resourceAt(currentIndex)
            root.keyAssignmentId = resource ? resource.id : ""
        }
        onActiveFocusChanged: root.focusCurrentRow()
        onCurrentItemChanged: root.focusCurrentRow()

        Keys.onPressed: event => {
            const control = event.modifiers & Qt.ControlModifier
            const shift = event.modifiers & Qt.ShiftModifier
            const alt = event.modifiers & Qt.AltModifier
            const resource = root.resourceAt(list.currentIndex)
            const row = ListKeys.rowFor(event.key, list.currentIndex, list.count, ListKeys.pageRows(list.height, 24))
            if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
                root.move(event.key === Qt.Key_Down ? 1 : -1, control)
                event.accepted = true
            } else if (row >= 0) {
                root.moveTo(row, control)
                event.accepted = true
            } else if (event.key === Qt.Key_Space) {
                root.selectCurrent(control)
                event.accepted = true
            } else if (event.key === Qt.Key_Menu || (shift && event.key === Qt.Key_F10)) {
                root.openContextMenu()
                event.accepted = true
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                if (resource) {
                    if (root.isAdvancedSearch)
                        root.chooseInDialog(resource)
                    else
                        root.open(resource, alt, false)
                }
                event.accepted = true
            } else if (control && event.key === Qt.Key_G) {
                if (resource && !root.isAdvancedSearch && root.matrixOf(resource) === 0 && root.kpEditorsShown()) {
                    if (resource.role === 0) {
                        if (shift)
                            root.openKeypanelEditor(resource.keyAssignmentIndex)
                        else
                            portEditorActions.portRequest(resource.keyAssignmentIndex, vsModel.activeFocusKeypanelEditor)
                    } else {
                        root.viewResource(resource)
                    }
                }
                event.accepted = true
            } else if (event.matches(StandardKey.Copy)) {
                // A focused row copies the finder's whole selection; the list itself its current row.
                if (list.currentItem && list.currentItem.activeFocus && !root.isAdvancedSearch)
                    root.copySelection()
                else
                    root.copyResource(resource)
                event.accepted = true
            }
        }

        delegate: Rectangle {
            id: rowItem
            required property var modelData
            required property int index
            readonly property var row: modelData
            readonly property var resource: modelData ? modelData.keyAssignmentResource : null
            readonly property bool selected: root.isSelected(index, resource)
            readonly property bool rowFocus: ListView.isCurrentItem && list.activeFocus
            readonly property int matrix: root.matrixOf(resource)
            property bool pressSelected: false
            // A row for assistive technology, named by its resource.
            Accessible.role: Accessible.ListItem
            Accessible.name: resource ? Utility.getAlpha(resource, root.alphaLength) + " " + resource.description : ""
            // The rest of what the row draws: its number and type.
            Accessible.description: resource ? resource.keyAssignmentIndex + " " + Utility.resourceTypeToString(resource.role)
                                             : ""
            Accessible.selected: selected
            Accessible.selectable: true
            Accessible.focusable: true

            objectName: "resourceRow"
            width: list.width
            height: 24
            color: selected ? Style.listSelectionColor : rowHover.hovered ? Style.hoverColor : "transparent"
            border.width: root.parentHasFocus && selected && !(root.isMultipleSelection() && rowFocus) ? 1 : 0
            border.color: Colors.selectionOn
            readonly property color cellColor: rowHover.hovered || selected ? Style.textColor.hovered
                                                                            : Style.textColor.normal

            // Dashed frame of the focused row in a multi-selection or when unselected.
            Canvas {
                anchors.fill: parent
                visible: rowItem.rowFocus && (root.isMultipleSelection() || !rowItem.selected)
                onPaint: {
                    const context = getContext("2d")
                    context.clearRect(0, 0, width, height)
                    context.setLineDash([2, 4])
                    context.strokeStyle = Style.hoverColor
                    context.strokeRect(0.5, 0.5, width - 1, height - 1)
                }
            }
            HoverHandler {
                id: rowHover
            }
            Row {
                anchors.fill: parent
                Item {
                    width: root.columnWidth("pending")
                    height: parent.height
                    Image {
                        anchors.centerIn: parent
                        width: 12
                        height: 12
                        visible: !!rowItem.row && rowItem.row.changeCount > 0
                        source: "pendingChangeIcon.png"
                    }
                }
                ListViewCell {
                    width: root.columnWidth("number")
                    text: rowItem.resource ? rowItem.resource.keyAssignmentIndex : ""
                    color: rowItem.cellColor
                }
                ListViewCell {
                    objectName: "nameCell"
                    visible: root.nameShown
                    width: root.columnWidth("name")
                    text: rowItem.resource ? OutsideText.shown(Utility.getAlpha(rowItem.resource, root.alphaLength)) : ""
                    color: rowItem.cellColor
                }
                ListViewCell {
                    visible: root.inputShown
                    width: root.columnWidth("input")
                    text: rowItem.row && rowItem.row.inputAlphaResource
                          ? OutsideText.shown(Utility.getAlpha(rowItem.row.inputAlphaResource, root.alphaLength))
                          : ""
                    color: rowItem.cellColor
                }
                ListViewCell {
                    width: root.columnWidth("type")
                    text: rowItem.resource ? Utility.resourceTypeToString(rowItem.resource.role) : ""
                    color: rowItem.cellColor
                }
                ListViewCell {
                    objectName: "descriptionCell"
                    width: root.columnWidth("description")
                    text: rowItem.resource && rowItem.resource.description !== ""
                          ? OutsideText.shown(rowItem.resource.description) : "-"
                    color: rowItem.cellColor
                }
                ListViewCell {
                    visible: root.secondDescriptions
                    width: root.columnWidth("descriptionEx")
                    text: rowItem.resource && rowItem.resource.descriptionEx !== ""
                          ? OutsideText.shown(rowItem.resource.descriptionEx) : "-"
                    color: rowItem.cellColor
                }
                ListViewCell {
                    visible: root.trunking
                    width: root.columnWidth("matrix")
                    text: rowItem.resource && rowItem.resource.matrixResource
                          ? OutsideText.shown(Utility.getAlpha(rowItem.resource.matrixResource, root.alphaLength))
                          : ""
                    color: rowItem.cellColor
                }
            }

            // The drag carries one key naming the kind; drop areas choose by it.
            KeyBlock {
                id: dragPreview
                visible: false
                keyText: rowItem.resource ? Utility.getAlpha(rowItem.resource, root.alphaLength) : ""
                infoText: rowItem.resource ? Utility.getInfoText(rowItem.resource) : ""
                matrixNameText: rowItem.resource && rowItem.resource.matrixResource
                                ? Utility.getAlpha(rowItem.resource.matrixResource, root.alphaLength) : ""
                remoteAssignment: rowItem.matrix !== 0
                backgroundColor: rowItem.resource && rowItem.resource.backgroundColor !== ""
                                 ? rowItem.resource.backgroundColor : Style.panelView.panelBackground
                textColor: rowItem.resource && rowItem.resource.textColor !== "" ? rowItem.resource.textColor
                                                                                 : Style.textColor.normal
            }
            Drag.dragType: Drag.Automatic
            Drag.supportedActions: Qt.CopyAction
            Drag.proposedAction: Qt.CopyAction
            Drag.onDragFinished: root.isDragging = false
            Drag.mimeData: {
                const kind = rowItem.resource ? Utility.resourceTypeToString(rowItem.resource.role) : ""
                const data = {}
                data[kind] = ""
                return data
            }

            MouseArea {
                id: rowArea
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                drag.target: !root.isAdvancedSearch && !root.isResorting ? dragProxy : null
                drag.threshold: 2
                // The release that ends a double click keeps the selection.
                property bool inDoubleClick: false

                Item {
                    id: dragProxy
                }

                onPressed: mouse => {
                    rowArea.inDoubleClick = false
                    const resource = rowItem.resource
                    rowItem.forceActiveFocus()
                    root.makeCurrent(rowItem.index)
                    if (!resource)
                        return
                    if (root.isAdvancedSearch)
                        return
                    propertyEditorActions.setKeyAssignmentResourceSelectedObject(resource.id)
                    rowItem.pressSelected = false
                    if (mouse.button === Qt.RightButton) {
                        root.selectOnly(resource)
                        rowItem.pressSelected = true
                    } else if (!(mouse.modifiers & Qt.ShiftModifier) && !resource.isSelected) {
                        root.selectOnly(resource)
                        rowItem.pressSelected = true
                    }
                }
                onReleased: mouse => {
                    if (mouse.button === Qt.RightButton) {
                        contextMenu.resource = rowItem.resource
                        contextMenu.popup()
                        return
                    }
                    if (!root.isAdvancedSearch && !rowItem.pressSelected && !root.isDragging
                            && !rowArea.inDoubleClick && !(mouse.modifiers & Qt.ShiftModifier))
                        resourceSelectionActions.clearSelectedResources()
                }
                onDoubleClicked: mouse => {
                    rowArea.inDoubleClick = true
                    if (mouse.button !== Qt.LeftButton || !rowItem.resource)
                        return
                    if (root.isAdvancedSearch)
                        root.chooseInDialog(rowItem.resource)
                    else
                        root.open(rowItem.resource, mouse.modifiers & Qt.AltModifier, true)
                }
                drag.onActiveChanged: {
                    if (drag.active) {
                        root.isDragging = true
                        const resource = rowItem.resource
                        dragAdapter.clear()
                        dragAdapter.setKeyAssignmentResource(resource.id, -1, -1, false, 0, resource.role,
                                                             rowItem.matrix, resource.keyAssignmentIndex)
                        dragPreview.grabToImage(result => {
                            rowItem.Drag.imageSource = result.url
                            rowItem.Drag.active = true
                        })
                    } else {
                        rowItem.Drag.active = false
                        root.isDragging = false
                    }
                }
            }
        }
    }

    MenuPopup {
        id: contextMenu
        objectName: "resourceContextMenu"
        property var resource: null
        // Opened from the keyboard, closing it gives the keys back to the row.
        property bool openedByKey: false
        onClosed: {
            if (openedByKey)
                root.enterRows()
            openedByKey = false
        }
        readonly property bool local: resource ? root.matrixOf(resource) === 0 : false
        readonly property string alpha: resource ? Utility.getAlpha(resource, root.alphaLength) : ""
        // In the column every menu's shortcuts stand in.
        readonly property var shortcuts: Shortcuts.forPlatform(Qt.platform.os === "osx")
        width: 320
        ContextMenuItem {
            objectName: "copyEntry"
            text: qsTr("Copy")
            shortcutText: contextMenu.shortcuts.copy
            enabled: contextMenu.resource !== null && !!contextMenu.resource.id
            onTriggered: root.copyResource(contextMenu.resource)
        }
        ContextMenuSeparator {}
        ContextMenuItem {
            id: goToEntry
            objectName: "goToEntry"
            text: qsTr("Go to") + " " + contextMenu.alpha
            shortcutText: contextMenu.shortcuts.goTo
            enabled: !root.isAdvancedSearch && contextMenu.local && !!contextMenu.resource
                     && ((contextMenu.resource.role === 0 && root.kpEditorsShown())
                         || [1, 2, 3, 14].indexOf(contextMenu.resource.role) >= 0)
            onTriggered: root.open(contextMenu.resource, false, true)
        }
        ContextMenuItem {
            id: openInNewEditorEntry
            objectName: "openInNewEditorEntry"
            text: qsTr("Open") + " " + contextMenu.alpha + " " + qsTr("in new editor")
            shortcutText: contextMenu.shortcuts.openNew
            visible: contextMenu.resource !== null && contextMenu.resource.role === 0
            enabled: !root.isAdvancedSearch && contextMenu.local && root.kpEditorsShown()
            onTriggered: root.callWindow("addKeypanelWidget", contextMenu.resource.keyAssignmentIndex)
        }
    }
    // The list's mark while the keyboard is in it; the rows' own frames say which row.
    FocusMark {
        anchors.fill: list
        inside: true
        shown: list.activeFocus
    }
    EmptyListNote {
        anchors.centerIn: list
        visible: list.count === 0 && text !== ""
        text: root.emptyText
    }
}
