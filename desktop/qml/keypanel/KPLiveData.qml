import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import ClipboardAdapter 1.0
import DragAdapter 1.0
import AlphaUtilityAdapter 1.0

import "utility.js" as Utility
import "shortcutTexts.js" as Shortcuts

// The keys of the active setup page side by side: the listen blocks on top,
// the talk levels below, with activity lights, gains, option buttons and
// labels. Every change goes out through portEditorActions; nothing here
// writes to an entity.
Item {
    id: root

    required property var keyModel
    required property var showHideBar
    property int currentWidgetId: 0
    property int finalAlphaLength: 0
    property int assignedKeyPanelIndex: 0
    property bool keyLabelsEnabled: false
    property int pageKeyCount: 16
    property bool inputAlphasEnabled: false
    property var inputAlphas: null
    // The selection anchor of Ctrl and Shift selection; -1: none.
    property int arrowSelectionStatingPos: -1
    // The editor's rubber band ({active, isDebounced}); clicks wait for it.
    property var liveDataRubberband: null
    // The clipboard and drag board the editor shares; own ones otherwise.
    property var clipboard: ownClipboard
    property var sharedDragBoard: null
    readonly property var dragBoard: sharedDragBoard || ownDragBoard

    QClipboard {
        id: ownClipboard
    }
    QDrag {
        id: ownDragBoard
    }

    // What a drag of several whole keys shows under the pointer: the
    // multiple-drag picture and how many keys go. Taken as a picture, never
    // shown in place.
    Rectangle {
        id: multipleDragPicture
        objectName: "multipleDragPicture"
        property int count: 0
        visible: false
        width: 64
        height: 40
        radius: 4
        color: Style.panelView.panelBackground
        border.width: 1
        border.color: Style.hoverColor
        Image {
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            source: "mutiple_drag.png"
        }
        Text {
            objectName: "multipleDragCount"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: String(multipleDragPicture.count)
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: Style.textColor.highlighted
        }
    }

    function rubberBandIdle() {
        return !liveDataRubberband || (!liveDataRubberband.active && liveDataRubberband.isDebounced !== false)
    }
    // A click on a block selects by its modifiers.
    function selectByClick(block, keyIndex, assignmentId) {
        if (!rubberBandIdle())
            return false
        const modifiers = block.pressModifiers
        if (modifiers & Qt.ShiftModifier) {
            keyBlockSelectionActions.selectRangeKeyBlocks(currentWidgetId, keyIndex)
            return false
        }
        block.forceActiveFocus()
        const ctrl = (modifiers & Qt.ControlModifier) !== 0
        if (block.selected && ctrl) {
            keyBlockSelectionActions.removeMultiSelectedKeyBlock(currentWidgetId, keyIndex)
        } else if (block.selected) {
            keyBlockSelectionActions.clearSelectedKeyBlocks(currentWidgetId)
            arrowSelectionStatingPos = -1
        } else if (ctrl) {
            keyBlockSelectionActions.addMultiSelectedKeyBlock(currentWidgetId, keyIndex)
            arrowSelectionStatingPos = keyIndex
        } else {
            keyBlockSelectionActions.clearSelectedKeyBlocks(currentWidgetId)
            keyBlockSelectionActions.addSelectedKeyBlock(currentWidgetId, assignmentId, keyIndex)
            arrowSelectionStatingPos = keyIndex
            return true
        }
        return false
    }
    // A click on a block's name after the click selected it opens its quick
    // edit; with Alt the advanced search.
    property bool clickSelected: false
    function nameClicked(block, keyIndex, level, isTalk) {
        if (!rubberBandIdle())
            return
        if (block.pressModifiers & Qt.AltModifier)
            openAdvancedSearch(block, keyIndex, level, isTalk)
        else if (clickSelected)
            portEditorActions.openQuickEdit(block.keyAssignmentId, true)
        clickSelected = false
    }
    function selectForMenu(block, keyIndex, assignmentId) {
        commands.selectForMenu(block.selected, assignmentId, keyIndex)
    }
    // Shift+Right/Left: back towards the anchor shrinks the selection.
    function selectSideways(keyIndex, right) {
        if (right && keyIndex < arrowSelectionStatingPos || !right && keyIndex > arrowSelectionStatingPos)
            keyBlockSelectionActions.removeMultiSelectedKeyBlock(currentWidgetId, keyIndex)
        else if (right)
            keyBlockSelectionActions.selectRightKeyBlock(currentWidgetId, keyIndex)
        else
            keyBlockSelectionActions.selectLeftKeyBlock(currentWidgetId, keyIndex)
    }
    // The drag's keys other views' drop areas filter on, by the resource's role.
    function dragKeys(role) {
        const keys = { 0: "P-P", 1: "PL", 2: "IFB", 3: "SL", 4: "RY", 5: "ISO", 6: "SPCL", 9: "UR", 14: "IFB SL" }
        return keys[role] !== undefined ? [keys[role]] : []
    }
    // The drag's formats, one per key, for the drop areas of other views.
    function dragMimeData(role) {
        const data = {}
        for (const key of dragKeys(role))
            data[key] = ""
        return data
    }
    // A drag of the block begins: the board is filled, then the picture is
    // taken (the block, or for several whole keys the multiple-drag picture
    // with their count), and the platform's drag starts with it under the
    // pointer, unless the press has ended meanwhile.
    function beginDrag(block, handler, keyIndex, isTalk, level) {
        startDrag(keyIndex, isTalk, level, block.keyAssignmentId, block.resource)
        const keys = dragBoard.getKeyPanelKeys()
        const count = keys === "" ? 0 : keys.split(",").length
        multipleDragPicture.count = count
        const picture = count > 1 ? multipleDragPicture : block
        const hotSpot = count > 1 ? Qt.point(picture.width / 2, picture.height / 2) : handler.centroid.pressPosition
        picture.grabToImage(result => {
            if (!handler.active)
                return
            block.Drag.imageSource = result.url
            block.Drag.hotSpot = hotSpot
            block.Drag.active = true
        })
    }
    // Where the drag under the pointer would land: its block, or for whole
    // keys the columns from that key on. Null while nothing is dragged over.
    property var dropTarget: null
    function markDrop(keyIndex, level, isTalk) {
        const keys = dragBoard.getKeyPanelKeys()
        dropTarget = { keyIndex: keyIndex, level: level, isTalk: isTalk,
                       keyCount: keys === "" ? 0 : keys.split(",").length }
    }
    function unmarkDrop(keyIndex, level, isTalk) {
        if (dropTarget && dropTarget.keyIndex === keyIndex && dropTarget.level === level && dropTarget.isTalk === isTalk)
            dropTarget = null
    }
    function landsOn(keyIndex, level, isTalk) {
        const target = dropTarget
        if (!target)
            return false
        if (target.keyCount > 0)
            return keyIndex >= target.keyIndex && keyIndex < target.keyIndex + target.keyCount
        return keyIndex === target.keyIndex && level === target.level && isTalk === target.isTalk
    }
    // Fills the drag board as a drag leaves a block: whole keys when keys
    // are selected, else the block's one assignment.
    function startDrag(keyIndex, isTalk, level, assignmentId, resource) {
        dragBoard.clear()
        const selections = appState.portEditorKeyAssignmentSelectionModels
        const keys = appState.keyPanelKeyCopySelections
        if (selections && keys && selections.count > 0 && keys.count > 0)
            dragBoard.setKeyAssignmentResources(selections, keys, keyIndex, currentWidgetId, isTalk, level)
        else if (resource)
            dragBoard.setKeyAssignmentResource(resource.id, keyIndex, currentWidgetId, isTalk, level, resource.role, resource.matrixResource ? resource.matrixResource.matrixIndex : 0, resource.keyAssignmentIndex)
    }
    // A block is reached when a point every 10 pixels along its top, middle
    // or bottom line lies in the rectangle (in this view's coordinates).
    function reaches(block, rect) {
        if (!block || !block.visible)
            return false
        const origin = block.mapToItem(root, 0, 0)
        for (const y of [0, block.height / 2, block.height])
            for (let x = 0; x <= block.width; x += 10) {
                const px = origin.x + x
                const py = origin.y + y
                if (px >= rect.x && px <= rect.x + rect.width && py >= rect.y && py <= rect.y + rect.height)
                    return true
            }
        return false
    }
    // The rubber band over the columns: a column it reaches joins the
    // selection; a selected column it no longer reaches drops out.
    function selectKeysInRect(rect) {
        for (let c = 0; c < keyColumns.count; ++c) {
            const column = keyColumns.itemAt(c)
            if (!column || !column.key)
                continue
            const blocks = [column.listens.itemAt(0)]
            for (let level = 0; level < 4; ++level)
                blocks.push(column.talks.itemAt(level))
            const hit = blocks.some(block => reaches(block, rect))
            const keyIndex = column.key.keyIndex
            if (hit && !blocks.some(block => block && block.selected)) {
                keyBlockSelectionActions.addMultiSelectedKeyBlock(currentWidgetId, keyIndex)
                if (arrowSelectionStatingPos === -1)
                    arrowSelectionStatingPos = keyIndex
            } else if (!hit && ((blocks[0] && blocks[0].selected) || (blocks[4] && blocks[4].selected))) {
                keyBlockSelectionActions.removeMultiSelectedKeyBlock(currentWidgetId, keyIndex)
            }
        }
    }
    function selectAll() {
        keyBlockSelectionActions.clearSelectedKeyBlocks(currentWidgetId)
        keyBlockSelectionActions.selectAllKeyBlocks(currentWidgetId)
    }
    // Copy, paste, go-to and the advanced search are shared with the device
    // views and the key inspector.
    KeyBlockCommands {
        id: commands
        widgetId: root.currentWidgetId
        finalAlphaLength: root.finalAlphaLength
        clipboard: root.clipboard
        onCreateNewKeypanel: portNumber => root.createNewKeypanel(portNumber)
        onSelectedAlone: keyIndex => root.arrowSelectionStatingPos = keyIndex
    }
    function copySelection() {
        commands.copySelection()
    }
    function paste(keyIndex) {
        commands.paste(keyIndex)
    }
    function drop(level, keyIndex, isTalk, drag) {
        dropTarget = null
        resourceSelectionActions.dragCopiedResource(level, dragBoard.getSourceTalkLevel(), keyIndex, dragBoard.getKeyPanelIndex(), dragBoard.getKeyPanelKeys(), dragBoard.getKeyAssignmentResources(), currentWidgetId, dragBoard.getWidgetIndex(), dragBoard.getIsTalkKey(), isTalk, drag.proposedAction === Qt.CopyAction)
        keyBlockSelectionActions.clearSelectedKeyBlocks(currentWidgetId)
    }
    // The keys every block shares: copy, paste, clear and sideways selection.
    function blockKey(event, block, keyIndex, level, isTalk) {
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        const shift = (event.modifiers & Qt.ShiftModifier) !== 0
        if (commands.copyOrPasteByKey(event, block.selected, block.keyAssignmentId, keyIndex))
            return true
        if (ctrl && event.key === Qt.Key_A) {
            selectAll()
        } else if (ctrl && event.key === Qt.Key_G) {
            commands.goTo(block.resource, shift)
        } else if (event.key === Qt.Key_Delete && !ctrl) {
            portEditorActions.clearKeyAssignment(currentWidgetId, keyIndex, level, isTalk)
        } else if (shift && (event.key === Qt.Key_Right || event.key === Qt.Key_Left)) {
            selectSideways(keyIndex, event.key === Qt.Key_Right)
        } else {
            return false
        }
        return true
    }

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    // A block is empty while it holds the null assignment (and, for a
    // listen block, the empty listen).
    function isAssigned(resource, isTalk) {
        if (!resource)
            return false
        if (resource.role !== 6)
            return true
        return resource.keyAssignmentIndex !== 1 && (isTalk || resource.keyAssignmentIndex !== 8)
    }
    function columnWidth(index) {
        return 76 + (index === 7 ? 18 : 0) + (index === 3 || index === 11 ? 9 : 0)
    }
    function keyNumber(keyIndex) {
        return keyIndex + 1 + (assignedKeyPanelIndex > 0 ? assignedKeyPanelIndex * pageKeyCount : 0)
    }
    function shownLabel(key) {
        const label = key && key.label ? String(key.label) : ""
        return label.substring(0, Utility.convertAlphaFormatEnumToLength(finalAlphaLength))
    }

    function getLayerCount(repeater) {
        let count = 0
        for (let i = 0; i < repeater.count; ++i) {
            const block = repeater.itemAt(i)
            if (block && block.keyText !== "" && block.keyText !== "----")
                ++count
        }
        return count
    }
    // Only the empty listen (special function 8) has nothing to clear.
    function isListenClearable(resource) {
        return !(resource && resource.role === 6 && resource.keyAssignmentIndex === 8)
    }

    // The keypanel type whose narrower rules the searches apply; 0 for none.
    property int effectiveKeyPanelType: 0
    property bool isLeaveListenActiveSupported: false
    property int quickSearchDelay: 1500
    // The keypanel editor whose Control and Shift state the quick search reports.
    property var keypanelEditor: null
    RVisualStateModelProxy {
        id: vsModel
        entityAlias: "vsModel"
    }
    // A quick edit shows its search only in the editor that has the focus.
    readonly property bool editorFocused: vsModel.activeFocusWidgetId === currentWidgetId
    // The quick search over the block whose assignment is being edited.
    property var quickSearch: null
    Component {
        id: quickSearchComponent
        KPQuickSearch {
            objectName: "keyQuickSearch"
        }
    }
    function showQuickSearch(block, keyIndex, level, isTalk, parentRole) {
        if (quickSearch)
            quickSearch.close()
        const popup = quickSearchComponent.createObject(block, {
            portViewModelId: currentWidgetId, keyIndex: keyIndex, keyLevel: level, isTalkKey: isTalk,
            parentRole: parentRole, isLeaveListenActiveSupported: isLeaveListenActiveSupported,
            effectiveKeyPanelType: effectiveKeyPanelType, parentItem: block, keyAssignmentId: block.keyAssignmentId,
            keyAssignmentResource: block.resource, finalAlphaLength: finalAlphaLength, useInputAlpha: !isTalk,
            dropdownDelay: quickSearchDelay, keypanelEditor: keypanelEditor })
        // Out of the quick search the assigning goes on: the key reached
        // opens its own (Shift+Tab only moves back).
        const moveOn = (key, shift) => () => {
            const to = moveTarget(block, key, shift)
            if (!to)
                return
            focusByKeyboard(to, shift ? Qt.ShiftModifier : Qt.NoModifier)
            if (!shift)
                portEditorActions.openQuickEdit(to.keyAssignmentId, true)
        }
        popup.tabPress.connect(moveOn(Qt.Key_Tab, false))
        popup.backTabPress.connect(moveOn(Qt.Key_Tab, true))
        popup.rightPress.connect(moveOn(Qt.Key_Right, false))
        popup.leftPress.connect(moveOn(Qt.Key_Left, false))
        popup.upPress.connect(moveOn(Qt.Key_Up, false))
        popup.downPress.connect(moveOn(Qt.Key_Down, false))
        popup.shiftRightPress.connect(() => selectSideways(keyIndex, true))
        popup.shiftLeftPress.connect(() => selectSideways(keyIndex, false))
        popup.openAdvancedSearch.connect(() => openAdvancedSearch(block, keyIndex, level, isTalk))
        popup.openAlpha.connect(() => commands.goTo(block.resource, false))
        popup.openNewKpEditor.connect(() => commands.goTo(block.resource, true))
        popup.focusKeySearch.connect(() => root.focusKeySearch())
        popup.openPortSelector.connect(() => root.openPortSelector())
        popup.closed.connect(() => {
            if (block.modelData && block.modelData.isEditOpen)
                portEditorActions.openQuickEdit(block.keyAssignmentId, false)
            if (popup.restoreParentItemFocus && !(Window.activeFocusItem && Window.activeFocusItem.navColumn !== undefined && Window.activeFocusItem !== block))
                block.forceActiveFocus()
            // Closed on the view's way out, the view's own names are gone.
            if (typeof quickSearch !== "undefined" && quickSearch === popup)
                quickSearch = null
            // A popup still open when the view goes is closed on its way out.
            if (typeof popup.destroy === "function")
                popup.destroy()
        })
        quickSearch = popup
        popup.open()
    }
    function openAdvancedSearch(block, keyIndex, level, isTalk) {
        commands.openAdvancedSearch(block, keyIndex, level, isTalk)
    }
    signal createNewKeypanel(int portNumber)
    signal focusKeySearch()
    signal openPortSelector()

    MenuPopup {
        id: blockMenu
        objectName: "blockMenu"
        width: 320
        property var block: null
        property int keyIndex: 0
        property int level: 0
        property bool isTalk: false
        property bool clearable: false
        readonly property var shortcuts: Shortcuts.forPlatform(Qt.platform.os === "osx")
        function openFor(item, keyIndex, level, isTalk, clearable) {
            block = item
            blockMenu.keyIndex = keyIndex
            blockMenu.level = level
            blockMenu.isTalk = isTalk
            blockMenu.clearable = clearable
            // Opened from the keyboard, the menu comes at the block, not at the pointer.
            if (openByKey)
                popup(item, 0, item.height)
            else
                popup(item)
            openByKey = false
        }
        property bool openByKey: false
        ContextMenuItem {
            objectName: "quickAssignItem"
            text: qsTr("Quick Assign")
            shortcutText: blockMenu.shortcuts.enter
            onTriggered: portEditorActions.openQuickEdit(blockMenu.block.keyAssignmentId, true)
        }
        ContextMenuItem {
            objectName: "advancedEditItem"
            text: qsTr("Advanced Edit")
            shortcutText: blockMenu.shortcuts.altEnter
            onTriggered: root.openAdvancedSearch(blockMenu.block, blockMenu.keyIndex, blockMenu.level, blockMenu.isTalk)
        }
        ContextMenuSeparator {}
        ContextMenuItem {
            objectName: "copyItem"
            text: qsTr("Copy")
            shortcutText: blockMenu.shortcuts.copy
            onTriggered: root.copySelection()
        }
        ContextMenuItem {
            objectName: "pasteItem"
            text: qsTr("Paste")
            shortcutText: blockMenu.shortcuts.paste
            enabled: blockMenu.opened && commands.hasPaste()
            onTriggered: root.paste(blockMenu.keyIndex)
        }
        ContextMenuItem {
            objectName: "clearItem"
            text: qsTr("Clear")
            shortcutText: blockMenu.shortcuts.clear
            warning: true
            enabled: blockMenu.clearable
            onTriggered: portEditorActions.clearKeyAssignment(root.currentWidgetId, blockMenu.keyIndex, blockMenu.level, blockMenu.isTalk)
        }
        ContextMenuSeparator {}
        ContextMenuItem {
            objectName: "goToItem"
            shortcutText: blockMenu.shortcuts.goTo
            readonly property var resource: blockMenu.block ? blockMenu.block.resource : null
            text: qsTr("Go to") + " " + (blockMenu.block ? blockMenu.block.keyText : "")
            enabled: commands.canGoTo(resource)
            onTriggered: commands.goTo(resource, false)
        }
        ContextMenuItem {
            objectName: "openInNewEditorItem"
            shortcutText: blockMenu.shortcuts.openNew
            readonly property var resource: blockMenu.block ? blockMenu.block.resource : null
            visible: resource !== null && resource !== undefined && resource.role === 0
            text: qsTr("Open") + " " + (blockMenu.block ? blockMenu.block.keyText : "") + " " + qsTr("in new editor")
            enabled: commands.canOpenInNewEditor(resource)
            onTriggered: commands.goTo(resource, true)
        }
        ContextMenuSeparator {}
        KeyStateContextMenuItem {
            objectName: "keyStateItem"
            readonly property var activity: blockMenu.block && blockMenu.block.keyModel ? blockMenu.block.keyModel.keyActivity : null
            readonly property bool active: activity ? (blockMenu.isTalk ? activity.talkActive : activity.listenActive) === true : false
            text: blockMenu.isTalk ? (active ? qsTr("Turn Talk Key off") : qsTr("Turn Talk Key on"))
                                   : (active ? qsTr("Turn Listen Key off") : qsTr("Turn Listen Key on"))
            image: !active ? "stateOff.png" : blockMenu.isTalk ? "talkStateOn.png" : "listenStateOn.png"
            onTriggered: portEditorActions.turnKeyOnOff(root.currentWidgetId, blockMenu.keyIndex, blockMenu.isTalk, !active)
        }
    }

    // The editor's scroll bars over this view; positions are fractions of it.
    property var verticalScrollBar: null
    property var horizontalScrollBar: null
    function moveBar(bar, by) {
        if (bar)
            bar.position = Math.max(0, Math.min(bar.position + by, 1 - bar.size))
    }
    function moveViewportUp(fraction) { moveBar(verticalScrollBar, -fraction) }
    function moveViewportDown(fraction) { moveBar(verticalScrollBar, fraction) }
    function moveViewportLeft(fraction) { moveBar(horizontalScrollBar, -fraction) }
    function moveViewportRight(fraction) { moveBar(horizontalScrollBar, fraction) }
    // Steps a bar by the fraction until the span [start, start + length] of
    // `total` lies in its visible part; a step never carries the span's near
    // edge out of view, so a span larger than the view shows its start.
    function stepIntoView(bar, start, length, total, fraction) {
        if (!bar || total <= 0)
            return
        for (let step = 0; step < 100; ++step) {
            const before = bar.position
            if (start < before * total)
                bar.position = Math.max(0, Math.min(start / total, Math.max(before - fraction, (start + length) / total - bar.size)))
            else if (start + length > (before + bar.size) * total)
                bar.position = Math.max(0, Math.min(before + fraction, start / total, 1 - bar.size))
            else
                return
            if (bar.position === before)
                return
        }
    }
    function scrollToBlock(block) {
        const origin = block.mapToItem(root, 0, 0)
        stepIntoView(horizontalScrollBar, origin.x, block.width, root.implicitWidth, 0.07)
        stepIntoView(verticalScrollBar, origin.y, block.height, root.implicitHeight, 0.40)
    }
    // Focus moved by the keyboard: unless Ctrl or Shift is held the block
    // comes into view. Its quick assignment waits for Return: opened on
    // every step it would cover the next key and take Delete from the key.
    function focusByKeyboard(block, modifiers) {
        block.forceActiveFocus(Qt.TabFocusReason)
        if (modifiers & (Qt.ControlModifier | Qt.ShiftModifier))
            return
        scrollToBlock(block)
    }
    // The grid is one stop of the window's Tab order: the block last
    // focused in it, at first the first key's top block. Arrows move
    // within it; Tab goes on past it.
    property Item tabStop: null
    readonly property int firstLevel: showHideBar.listenKeysShown !== false ? -1 : 0
    function isTabStop(block) {
        if (tabStop && tabStop.visible)
            return tabStop === block
        return block.navColumn === 0 && block.navLevel === firstLevel
    }
    function blockFocused(block) {
        if (block.activeFocus)
            tabStop = block
    }

    // Keyboard moves between blocks: a column is a key, level -1 its
    // listen block, 0 and up its talk levels.
    function blockAt(columnIndex, level) {
        const column = keyColumns.itemAt(columnIndex)
        if (!column)
            return null
        const block = level < 0 ? column.listens.itemAt(0) : column.talks.itemAt(level)
        return block && block.visible ? block : null
    }
    function lastTalkLevel() {
        let last = 0
        for (let level = 0; level < talkLevelCount(); ++level)
            if (blockAt(0, level) !== null)
                last = level
        return last
    }
    function talkLevelCount() {
        const column = keyColumns.itemAt(0)
        return column ? column.talks.count : 0 // qmllint disable type
    }
    function moveTarget(from, key, shift) {
        const c = from.navColumn
        const l = from.navLevel
        const last = keyColumns.count - 1
        switch (key) {
        case Qt.Key_Left:
            return blockAt(Math.max(c - 1, 0), l)
        case Qt.Key_Right:
            return blockAt(Math.min(c + 1, last), l)
        case Qt.Key_Up:
            return l < 0 ? null : blockAt(c, l - 1)
        case Qt.Key_Down:
            return blockAt(c, l + 1) || from
        case Qt.Key_Tab:
            if (shift)
                return c > 0 ? blockAt(c - 1, l) : l < 0 ? blockAt(last, lastTalkLevel()) : blockAt(last, l - 1)
            if (c < last)
                return blockAt(c + 1, l)
            return l < 0 || l >= lastTalkLevel() ? blockAt(0, l < 0 ? 0 : -1) : blockAt(0, l + 1)
        }
        return null
    }
    Keys.onPressed: event => {
        const from = Window.activeFocusItem
        const plain = (event.modifiers & ~Qt.ShiftModifier) === Qt.NoModifier
        const shift = (event.modifiers & Qt.ShiftModifier) !== 0 || event.key === Qt.Key_Backtab
        const key = event.key === Qt.Key_Backtab ? Qt.Key_Tab : event.key
        if (from && from.navColumn !== undefined && (event.key === Qt.Key_Menu
                                                     || event.key === Qt.Key_F10 && event.modifiers === Qt.ShiftModifier)) {
            blockMenu.openByKey = true
            from.rightClicked()
            event.accepted = true
            return
        }
        // Tab leaves the grid: the window's focus chain takes it on.
        if (!from || from.navColumn === undefined || !plain || shift || key === Qt.Key_Tab)
            return
        const to = moveTarget(from, key, shift)
        if (to) {
            focusByKeyboard(to, event.modifiers)
            event.accepted = true
        }
    }

    implicitWidth: columns.implicitWidth
    implicitHeight: columns.implicitHeight

    Row {
        id: columns
        spacing: 2
        Repeater {
            id: keyColumns
            model: root.keyModel
            delegate: Column {
                id: column
                readonly property alias listens: listenRepeater
                readonly property alias talks: talkRepeater
                required property var modelData
                required property int index
                readonly property var key: modelData
                readonly property var activity: key ? key.keyActivity : null
                // What a screen reader says before each control of the column.
                readonly property string keyName: key ? qsTr("Key %1").arg(root.keyNumber(key.keyIndex)) : ""
                readonly property string listenName: keyName + " " + qsTr("listen")
                readonly property string talkName: keyName + " " + qsTr("talk")
                width: root.columnWidth(index)
                spacing: 2

                KeyActivityIndicator {
                    objectName: "listenActivity" + column.index
                    keyName: column.keyName
                    visible: root.showHideBar.activityLightsShown !== false
                    type: KeyActivityIndicator.Type.Listen
                    active: column.activity ? column.activity.listenActive === true : false
                    firstIndex: column.index === 0
                    onClicked: if (root.rubberBandIdle()) listenStatePopup.open()
                    Popup {
                        id: listenStatePopup
                        objectName: "listenStatePopup" + column.index
                        y: parent.height
                        contentItem: Column {
                            spacing: 4
                            Text {
                                text: qsTr("Change Key state on the device now?")
                                textFormat: Text.PlainText
                                font: Fonts.defaultFont
                                color: Colors.grey_text_2
                            }
                            KeyStateContextMenuItem {
                                objectName: "listenStateItem"
                                readonly property bool active: column.activity ? column.activity.listenActive === true : false
                                width: 220
                                text: active ? qsTr("Turn Listen Key off") : qsTr("Turn Listen Key on")
                                image: active ? "listenStateOn.png" : "stateOff.png"
                                onTriggered: {
                                    portEditorActions.turnKeyOnOff(root.currentWidgetId, column.key.keyIndex, false, !active)
                                    listenStatePopup.close()
                                }
                            }
                        }
                    }
                }
                Repeater {
                    id: listenRepeater
                    model: column.key ? column.key.listenAssignments : []
                    delegate: ListenKeyBlock {
                        id: listenBlock
                        readonly property int navColumn: column.index
                        readonly property int navLevel: -1
                        activeFocusOnTab: root.isTabStop(listenBlock)
                        onActiveFocusChanged: root.blockFocused(listenBlock)
                        required property var modelData
                        required property int index
                        objectName: "listenBlock" + column.index + "_" + index
                        keyName: column.listenName
                        visible: root.showHideBar.listenKeysShown !== false
                        model: modelData
                        keyModel: column.key
                        alphaLength: root.finalAlphaLength
                        keyIndex: column.key ? column.key.keyIndex : 0
                        effectiveWidgetId: root.currentWidgetId
                        effectiveKeyPanelType: root.effectiveKeyPanelType
                        isLeaveListenActiveSupported: root.isLeaveListenActiveSupported
                        isListenActive: column.activity ? column.activity.listenActive === true : false
                        kpShowHideBar: root.showHideBar
                        inputAlphasEnabled: root.inputAlphasEnabled && activeIntercom.isInputAlphaEnabled === true
                        inputAlphas: root.inputAlphas
                        unicodeSupported: activeIntercom.isUnicodeSupported === true
                        Drag.dragType: Drag.Automatic
                        Drag.keys: root.dragKeys(resource ? resource.role : -1)
                        Drag.mimeData: root.dragMimeData(resource ? resource.role : -1)
                        Drag.supportedActions: listenDrag.centroid.modifiers & Qt.ControlModifier ? Qt.CopyAction : Qt.MoveAction
                        DragHandler {
                            id: listenDrag
                            target: null
                            onActiveChanged: if (active) root.beginDrag(listenBlock, listenDrag, column.key.keyIndex, false, 0)
                        }
                        onListenKeyClicked: root.clickSelected = root.selectByClick(listenBlock, keyIndex, keyAssignmentId)
                        onHotspotClicked: root.nameClicked(listenBlock, keyIndex, index, false)
                        onRightClicked: {
                            root.selectForMenu(listenBlock, keyIndex, keyAssignmentId)
                            blockMenu.openFor(listenBlock, keyIndex, index, false, root.isListenClearable(resource))
                        }
                        onDoubleClicked: root.openAdvancedSearch(listenBlock, keyIndex, index, false)
                        onAdvancedSearchPressed: root.openAdvancedSearch(listenBlock, keyIndex, index, false)
                        onRightSelectionPressed: root.selectSideways(keyIndex, true)
                        onLeftSelectionPressed: root.selectSideways(keyIndex, false)
                        readonly property bool editOpen: modelData ? modelData.isEditOpen === true && root.editorFocused : false
                        onEditOpenChanged: {
                            if (editOpen)
                                root.showQuickSearch(listenBlock, keyIndex, index, false, -1)
                            else if (root.quickSearch && root.quickSearch.parentItem === listenBlock)
                                root.quickSearch.close()
                        }
                        Keys.onShortcutOverride: event => event.accepted = commands.ownsShortcut(event)
                        Keys.onPressed: event => {
                            if ((event.modifiers & Qt.ControlModifier) && root.blockKey(event, listenBlock, keyIndex, index, false))
                                event.accepted = true
                        }
                        DropArea {
                            anchors.fill: parent
                            onEntered: root.markDrop(listenBlock.keyIndex, listenBlock.index, false)
                            onExited: root.unmarkDrop(listenBlock.keyIndex, listenBlock.index, false)
                            onDropped: drop => {
                                root.drop(listenBlock.index, listenBlock.keyIndex, false, drop)
                                drop.accept()
                            }
                        }
                        DropMark {
                            objectName: "dropMark_" + listenBlock.objectName
                            visible: root.landsOn(listenBlock.keyIndex, listenBlock.index, false)
                        }
                    }
                }
                // Hidden listen keys leave a bar where one is assigned.
                Rectangle {
                    objectName: "hiddenListen" + column.index
                    readonly property var resource: listenRepeater.count > 0 && listenRepeater.itemAt(0) ? listenRepeater.itemAt(0).resource : null // qmllint disable type
                    visible: root.showHideBar.listenKeysShown === false && root.isAssigned(resource, false)
                    width: 76
                    height: 4
                    color: Colors.grey_text_3
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.showHideBar.listenKeysShown = true
                    }
                }
                GainBar {
                    objectName: "gain" + column.index
                    visible: root.showHideBar.gainsShown !== false
                    gainValue: column.key && column.key.gainModel ? column.key.gainModel.gainValue : -1
                }
                Row {
                    visible: root.showHideBar.optionsShown !== false
                    spacing: 4
                    LatchDisabledButton {
                        objectName: "listenLatch" + column.index
                        keyName: column.listenName
                        type: LatchDisabledButton.Type.Listen
                        status: column.key ? column.key.isListenLatchDisabled === true : false
                        changed: column.key ? column.key.isListenLatchDisabled_changed === true : false
                        selected: column.key ? column.key.isListenLatchDisabled_selected === true : false
                        onClicked: if (root.rubberBandIdle()) portEditorActions.changeLatchDisable(!status, root.currentWidgetId, column.key.keyIndex, false)
                    }
                    KeyRestrictButton {
                        objectName: "listenRestrict" + column.index
                        keyName: column.listenName
                        status: column.key ? column.key.isListenKeyRestricted === true : false
                        changed: column.key ? column.key.isListenKeyRestricted_changed === true : false
                        selected: column.key ? column.key.isListenKeyRestricted_selected === true : false
                        onClicked: if (root.rubberBandIdle()) portEditorActions.changeKeyRestrict(!status, root.currentWidgetId, column.key.keyIndex, false)
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "keyNumber" + column.index
                    text: column.key ? String(root.keyNumber(column.key.keyIndex)) : ""
                    color: root.assignedKeyPanelIndex === -1 ? Style.textColor.lessImportant : Style.textColor.normal
                    font: Fonts.defaultFont
                }
                Repeater {
                    id: talkRepeater
                    model: column.key ? column.key.talkAssignments : []
                    delegate: TalkKeyBlock {
                        id: talkBlock
                        readonly property int navColumn: column.index
                        readonly property int navLevel: index
                        activeFocusOnTab: root.isTabStop(talkBlock)
                        onActiveFocusChanged: root.blockFocused(talkBlock)
                        required property var modelData
                        required property int index
                        readonly property var above: index > 0 && talkRepeater.count >= index ? talkRepeater.itemAt(index - 1) : null
                        objectName: "talkBlock" + column.index + "_" + index
                        keyName: index === 0 ? column.talkName : column.talkName + " " + (index + 1)
                        model: modelData
                        keyModel: column.key
                        alphaLength: root.finalAlphaLength
                        keyIndex: column.key ? column.key.keyIndex : 0
                        effectiveWidgetId: root.currentWidgetId
                        colorsShown: root.showHideBar.colorsShown !== false
                        assignmentInfoShown: root.showHideBar.assignmentInfoShown !== false
                        isTalkActive: column.activity ? column.activity.talkActive === true : false
                        parentRole: index === 0 && resource ? resource.role : -1
                        visible: root.showHideBar.talkKeysShown !== false && (index === 0 || root.showHideBar.talkLayersShown !== false && (assigned || (above !== null && above.assigned && Utility.allowsChildTalkLevels(above.resource))))
                        onTalkKeyClicked: root.clickSelected = root.selectByClick(talkBlock, keyIndex, keyAssignmentId)
                        onHotspotClicked: root.nameClicked(talkBlock, keyIndex, index, true)
                        onRightClicked: {
                            root.selectForMenu(talkBlock, keyIndex, keyAssignmentId)
                            blockMenu.openFor(talkBlock, keyIndex, index, true, assigned)
                        }
                        Drag.dragType: Drag.Automatic
                        Drag.keys: root.dragKeys(resource ? resource.role : -1)
                        Drag.mimeData: root.dragMimeData(resource ? resource.role : -1)
                        Drag.supportedActions: talkDrag.centroid.modifiers & Qt.ControlModifier ? Qt.CopyAction : Qt.MoveAction
                        DragHandler {
                            id: talkDrag
                            target: null
                            onActiveChanged: if (active) root.beginDrag(talkBlock, talkDrag, talkBlock.keyIndex, true, talkBlock.index)
                        }
                        onDoubleClicked: root.openAdvancedSearch(talkBlock, keyIndex, index, true)
                        readonly property bool editOpen: modelData ? modelData.isEditOpen === true && root.editorFocused : false
                        onEditOpenChanged: {
                            if (editOpen)
                                root.showQuickSearch(talkBlock, keyIndex, index, true, talkRepeater.itemAt(0) && talkRepeater.itemAt(0).resource ? talkRepeater.itemAt(0).resource.role : -1)
                            else if (root.quickSearch && root.quickSearch.parentItem === talkBlock)
                                root.quickSearch.close()
                        }
                        onAdvancedSearchPressed: root.openAdvancedSearch(talkBlock, keyIndex, index, true)
                        onRightSelectionPressed: root.selectSideways(keyIndex, true)
                        onLeftSelectionPressed: root.selectSideways(keyIndex, false)
                        Keys.onShortcutOverride: event => event.accepted = commands.ownsShortcut(event)
                        Keys.onPressed: event => {
                            if ((event.modifiers & Qt.ControlModifier) && root.blockKey(event, talkBlock, keyIndex, index, true))
                                event.accepted = true
                        }
                        DropArea {
                            anchors.fill: parent
                            onEntered: root.markDrop(talkBlock.keyIndex, talkBlock.index, true)
                            onExited: root.unmarkDrop(talkBlock.keyIndex, talkBlock.index, true)
                            onDropped: drop => {
                                root.drop(talkBlock.index, talkBlock.keyIndex, true, drop)
                                drop.accept()
                            }
                        }
                        DropMark {
                            objectName: "dropMark_" + talkBlock.objectName
                            visible: root.landsOn(talkBlock.keyIndex, talkBlock.index, true)
                        }
                    }
                }
                // Hidden talk layers leave one bar per further level that holds text.
                Row {
                    objectName: "hiddenLayers" + column.index
                    visible: root.showHideBar.talkKeysShown !== false && root.showHideBar.talkLayersShown === false
                    spacing: 2
                    Repeater {
                        model: Math.max(root.getLayerCount(talkRepeater) - 1, 0)
                        delegate: Rectangle {
                            width: 10
                            height: 4
                            color: Colors.grey_text_3
                        }
                    }
                    MouseArea {
                        width: 76
                        height: 4
                        onClicked: root.showHideBar.talkLayersShown = true
                    }
                }
                KeyActivityIndicator {
                    objectName: "talkActivity" + column.index
                    keyName: column.keyName
                    visible: root.showHideBar.activityLightsShown !== false
                    type: KeyActivityIndicator.Type.Talk
                    active: column.activity ? column.activity.talkActive === true : false
                    firstIndex: column.index === 0
                    onClicked: if (root.rubberBandIdle()) talkStatePopup.open()
                    Popup {
                        id: talkStatePopup
                        objectName: "talkStatePopup" + column.index
                        y: parent.height
                        contentItem: Column {
                            spacing: 4
                            Text {
                                text: qsTr("Change Key state on the device now?")
                                textFormat: Text.PlainText
                                font: Fonts.defaultFont
                                color: Colors.grey_text_2
                            }
                            KeyStateContextMenuItem {
                                objectName: "talkStateItem"
                                readonly property bool active: column.activity ? column.activity.talkActive === true : false
                                width: 220
                                text: active ? qsTr("Turn Talk Key off") : qsTr("Turn Talk Key on")
                                image: active ? "talkStateOn.png" : "stateOff.png"
                                onTriggered: {
                                    portEditorActions.turnKeyOnOff(root.currentWidgetId, column.key.keyIndex, true, !active)
                                    talkStatePopup.close()
                                }
                            }
                        }
                    }
                }
                Row {
                    visible: root.showHideBar.optionsShown !== false
                    spacing: 4
                    LatchDisabledButton {
                        objectName: "talkLatch" + column.index
                        keyName: column.talkName
                        type: LatchDisabledButton.Type.Talk
                        status: column.key ? column.key.isTalkLatchDisabled === true : false
                        changed: column.key ? column.key.isTalkLatchDisabled_changed === true : false
                        selected: column.key ? column.key.isTalkLatchDisabled_selected === true : false
                        onClicked: if (root.rubberBandIdle()) portEditorActions.changeLatchDisable(!status, root.currentWidgetId, column.key.keyIndex, true)
                    }
                    KeyRestrictButton {
                        objectName: "talkRestrict" + column.index
                        keyName: column.talkName
                        status: column.key ? column.key.isTalkKeyRestricted === true : false
                        changed: column.key ? column.key.isTalkKeyRestricted_changed === true : false
                        selected: column.key ? column.key.isTalkKeyRestricted_selected === true : false
                        onClicked: if (root.rubberBandIdle()) portEditorActions.changeKeyRestrict(!status, root.currentWidgetId, column.key.keyIndex, true)
                    }
                }
                KPEditorLabel {
                    objectName: "label" + column.index
                    keyName: column.keyName
                    readonly property var firstTalk: talkRepeater.count > 0 && talkRepeater.itemAt(0) ? talkRepeater.itemAt(0).resource : null // qmllint disable type
                    readonly property string own: root.shownLabel(column.key)
                    readonly property string shown: own !== "" ? own : firstTalk ? (Utility.getAlpha(firstTalk, root.finalAlphaLength) || "") : ""
                    visible: root.keyLabelsEnabled && root.showHideBar.labelsShown !== false
                    height: visible ? 30 : 0
                    text: shown
                    labelState: own !== "" ? KPEditorLabel.State.WithLabel : shown !== "" ? KPEditorLabel.State.TalkAssignment : KPEditorLabel.State.Empty
                    changed: column.key ? column.key.label_changed === true : false
                    maximumLength: Utility.convertAlphaFormatEnumToLength(root.finalAlphaLength)
                    allowUnicode: root.finalAlphaLength === 3
                    onEditingFinished: text => {
                        if (text !== shown)
                            portEditorActions.modifyLabel(root.currentWidgetId, column.key.keyIndex, text)
                    }
                }
            }
        }
    }
}
