import QtQuick
import App.Style 1.0
import App.Entity 1.0
import App.Colors 1.0
import App.Fonts 1.0
import QtQuick.Controls.Basic

import "utility.js" as Utility
import "focusTravel.js" as FocusTravel

// One key of the device view: number, listen bars, the first talk layer,
// activity, gain and label. A key may have no talk assignment at all; every
// read of the first one is guarded.
FocusScope {
    id: key
    required property var keyPanelKey
    required property int keyIndex
    required property int screenIndex
    required property int widgetId
    required property var viewModel
    required property var showHideBar
    required property int formFactor
    required property int effectiveKeyPanelType
    property int finalAlphaLength: 0
    property bool keyLabelsEnabled: false
    property bool isLeaveListenActiveSupported: false
    property var deviceViewRubberband: null
    property bool keyInspectorOpen: false
    property Item navigationLeft: null
    property Item navigationRight: null
    property Item navigationUp: null
    property Item navigationDown: null
    property Item navigationTab: null
    property Item navigationBackTab: null
    // Copy, paste, go to and the advanced search, shared by the view's keys.
    property var commands: null
    // The keypanel editor whose Control and Shift state the quick search reports.
    property var keypanelEditor: null
    property int quickSearchDelay: 1500
    // What the editor's rubber band tests: the listen marks and the talk block.
    property alias listenKeyCollideItem: listenRow
    property alias talkKeyCollideItem: talkBlock

    readonly property var firstTalkAssignment: talkRepeater.count > 0 && talkRepeater.itemAt(0) ? talkRepeater.itemAt(0).assignment : null // qmllint disable type
    readonly property var firstTalkResource: firstTalkAssignment ? firstTalkAssignment.keyAssignmentResource : null
    readonly property var activity: keyPanelKey ? keyPanelKey.keyActivity : null
    readonly property bool talkActive: activity ? activity.talkActive : false
    readonly property bool listenActive: activity ? activity.listenActive : false
    readonly property bool labelsShown: keyLabelsEnabled && showHideBar && showHideBar.labelsShown
    readonly property bool pending: keyPanelKey ? (keyPanelKey.listenAssignments_changed || keyPanelKey.talkAssignments_changed
                                                   || keyPanelKey.isListenLatchDisabled_changed || keyPanelKey.isListenKeyRestricted_changed
                                                   || keyPanelKey.isTalkLatchDisabled_changed || keyPanelKey.isTalkKeyRestricted_changed) === true
                                                : false
    // The inspector is open, on this key or another.
    readonly property bool inspectorShown: viewModel && viewModel.panelModeViewModel ? viewModel.panelModeViewModel.isInspectorOpen === true : false
    readonly property bool hasOwnLabel: keyPanelKey && keyPanelKey.label ? String(keyPanelKey.label) !== "" : false
    readonly property var settings: typeof applicationSettings !== "undefined" && applicationSettings ? applicationSettings : null
    readonly property bool rubberBandBusy: deviceViewRubberband ? (deviceViewRubberband.active === true
                                                                   || deviceViewRubberband.isDebounced === false) : false
    readonly property string shownLabel: {
        const label = keyPanelKey && keyPanelKey.label ? String(keyPanelKey.label) : ""
        if (label !== "")
            return label.substring(0, Utility.convertAlphaFormatEnumToLength(finalAlphaLength))
        return firstTalkResource ? (Utility.getAlpha(firstTalkResource, finalAlphaLength) || "") : ""
    }

    signal createNewKeypanel(int portNumber)
    signal keyInspectorRequested()
    signal keyClicked()
    signal rightPressed()
    signal leftPressed()
    signal upPressed()
    signal downPressed()
    signal tabPressed()
    signal backTabPressed()
    signal rightSelectionPressed()
    signal leftSelectionPressed()
    signal upSelectionPressed()
    signal downSelectionPressed()
    signal focusKeySearch()
    signal openPortSelector()

    implicitWidth: 82
    implicitHeight: content.implicitHeight
    // The device's keys are one Tab stop (its view says which key holds it);
    // arrows move between them.
    property bool isTabStop: true
    activeFocusOnTab: isTabStop

    // What a screen reader says before each control of the key.
    readonly property string keyName: qsTr("Key %1").arg(numberText())
    // The key itself takes the focus: a reader says it with its talk assignment.
    Accessible.role: Accessible.Button
    Accessible.name: keyName + " " + qsTr("talk") + ": "
                     + (firstTalkResource ? (Utility.getAlpha(firstTalkResource, finalAlphaLength) || "") : "")
    Accessible.focusable: true
    Accessible.onPressAction: keyClicked()

    function numberText() {
        if (formFactor === 4)
            return ["A", "B", "C", "D"][keyIndex] || ""
        if (formFactor === 6)
            return String(keyIndex + 9 * screenIndex + 1)
        return String(keyIndex + 1)
    }
    function layerCount() {
        let count = 0
        for (let i = 0; i < talkRepeater.count; ++i) {
            const entry = talkRepeater.itemAt(i)
            const resource = entry && entry.assignment ? entry.assignment.keyAssignmentResource : null
            const text = resource ? Utility.getAlpha(resource, finalAlphaLength) : ""
            if (text && text !== "----")
                ++count
        }
        return Math.max(0, count - 1)
    }
    // A rubber band rectangle (in `space`'s coordinates) hits the key when a
    // point sampled every 10 px along the top, middle or bottom line of its
    // listen marks or talk block lies in it.
    function hitBy(space, rect) {
        for (const item of [listenRow, talkBlock]) {
            if (!item.visible || item.width <= 0)
                continue
            for (const y of [0, item.height / 2, item.height]) {
                for (let x = 0; x <= item.width; x += 10) {
                    const p = item.mapToItem(space, x, y)
                    if (p.x >= rect.x && p.x <= rect.x + rect.width && p.y >= rect.y && p.y <= rect.y + rect.height)
                        return true
                }
            }
        }
        return false
    }
    function rubberSelectKeyBlock() {
        keyBlockSelectionActions.addMultiSelectedKeyBlock(widgetId, keyIndex)
        forceActiveFocus()
    }
    function rubberRemoveKeyBlock() {
        keyBlockSelectionActions.removeMultiSelectedKeyBlock(widgetId, keyIndex)
    }
    function turnOnOff(isTalk) {
        portEditorActions.turnKeyOnOff(widgetId, keyIndex, isTalk, !(isTalk ? talkActive : listenActive))
    }

    RVisualStateModelProxy {
        id: vsModel
        entityAlias: "vsModel"
    }
    // The quick search shows over the talk block while its assignment is
    // being edited in this editor, unless the inspector shows this key.
    readonly property bool editorFocused: vsModel.activeFocusWidgetId === widgetId
    readonly property bool quickSearchWanted: firstTalkAssignment !== null && firstTalkAssignment.isEditOpen === true
                                              && editorFocused && !keyInspectorOpen
    property var quickSearch: null
    onQuickSearchWantedChanged: quickSearchWanted ? openQuickSearch() : closeQuickSearch()
    Component {
        id: quickSearchComponent
        KPQuickSearch {
            objectName: "keyQuickSearch"
        }
    }
    function openQuickSearch() {
        if (quickSearch)
            return
        const resource = firstTalkResource
        const popup = quickSearchComponent.createObject(talkBlock, {
            portViewModelId: widgetId, keyIndex: keyIndex, keyLevel: 0, isTalkKey: true,
            parentRole: resource ? resource.role : -1, isLeaveListenActiveSupported: isLeaveListenActiveSupported,
            effectiveKeyPanelType: effectiveKeyPanelType, parentItem: talkBlock, keyAssignmentId: talkBlock.keyAssignmentId,
            keyAssignmentResource: resource, finalAlphaLength: finalAlphaLength, useInputAlpha: false,
            dropdownDelay: quickSearchDelay, keypanelEditor: keypanelEditor })
        const movingOn = step => () => FocusTravel.moveOnFromQuickSearch(step)
        popup.tabPress.connect(movingOn(key.tabPressed))
        popup.backTabPress.connect(movingOn(key.backTabPressed))
        popup.rightPress.connect(movingOn(key.rightPressed))
        popup.leftPress.connect(movingOn(key.leftPressed))
        popup.upPress.connect(movingOn(key.upPressed))
        popup.downPress.connect(movingOn(key.downPressed))
        popup.shiftRightPress.connect(key.rightSelectionPressed)
        popup.shiftLeftPress.connect(key.leftSelectionPressed)
        popup.openAdvancedSearch.connect(key.openAdvancedSearch)
        popup.openAlpha.connect(() => { if (key.commands) key.commands.goTo(key.firstTalkResource, false) })
        popup.openNewKpEditor.connect(() => { if (key.commands) key.commands.goTo(key.firstTalkResource, true) })
        popup.focusKeySearch.connect(key.focusKeySearch)
        popup.openPortSelector.connect(key.openPortSelector)
        popup.closed.connect(() => {
            const assignment = key.firstTalkAssignment
            if (assignment && assignment.isEditOpen)
                portEditorActions.openQuickEdit(talkBlock.keyAssignmentId, false)
            const focus = key.Window.activeFocusItem
            const movedOn = focus && focus !== talkBlock && focus !== key && focus.keyPanelKey !== undefined
            if (popup.restoreParentItemFocus && !movedOn)
                talkBlock.forceActiveFocus()
            if (key.quickSearch === popup)
                key.quickSearch = null
            popup.destroy()
        })
        quickSearch = popup
        popup.open()
    }
    function closeQuickSearch() {
        if (quickSearch)
            quickSearch.close()
    }
    function openAdvancedSearch() {
        if (commands)
            commands.openAdvancedSearch(talkBlock, keyIndex, 0, true)
    }
    // Reached by an arrow on a key, the key only takes the focus: its quick
    // edit opens on Return, as a field over the key on every step would
    // cover the next key and take Delete from the key. Reached from a quick
    // search, the assigning goes on with this key's.
    function focusedByKeyboard() {
        if (FocusTravel.isMovingOnFromQuickSearch() && firstTalkAssignment)
            portEditorActions.openQuickEdit(talkBlock.keyAssignmentId, true)
    }

    // The key's menu and its copy and paste keys take the key alone, unless
    // it lies in the selection.
    readonly property bool inSelection: keyPanelKey ? keyPanelKey.isSelected === true : false
    function selectForMenu() {
        if (commands)
            commands.selectForMenu(inSelection, talkBlock.keyAssignmentId, keyIndex)
    }
    // Whether the key itself holds the keyboard, not a field of it (its label).
    function holdsKeys() {
        return key.Window.activeFocusItem === key || key.Window.activeFocusItem === talkBlock
    }
    Keys.onShortcutOverride: event => event.accepted = commands !== null && holdsKeys() && commands.ownsShortcut(event)
    Keys.onPressed: event => {
        if (key.commands && key.holdsKeys()
                && key.commands.copyOrPasteByKey(event, key.inSelection, talkBlock.keyAssignmentId, key.keyIndex)) {
            event.accepted = true
            return
        }
        const shift = (event.modifiers & Qt.ShiftModifier) !== 0
        switch (event.key) {
        case Qt.Key_Right: shift ? key.rightSelectionPressed() : key.rightPressed(); break
        case Qt.Key_Left: shift ? key.leftSelectionPressed() : key.leftPressed(); break
        case Qt.Key_Up: shift ? key.upSelectionPressed() : key.upPressed(); break
        case Qt.Key_Down: shift ? key.downSelectionPressed() : key.downPressed(); break
        case Qt.Key_Space: key.keyInspectorRequested(); break
        case Qt.Key_Return:
        case Qt.Key_Enter:
            // A field of the key (its label) keeps its own Return.
            if (!key.holdsKeys())
                return
            if (event.modifiers & Qt.AltModifier)
                key.openAdvancedSearch()
            else if (key.firstTalkAssignment)
                portEditorActions.openQuickEdit(talkBlock.keyAssignmentId, true)
            break
        default: return
        }
        event.accepted = true
    }

    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: key.labelsShown ? 12 : 7
        radius: 6
        color: "transparent"
        border.width: key.keyInspectorOpen ? 1 : 0
        border.color: Colors.selectionOn
    }

    Column {
        id: content
        width: parent.width
        spacing: 0

        Rectangle {
            id: badge
            objectName: "keyBadge"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 20
            height: 16
            radius: 3
            color: Style.menuBackgroundColor
            Text {
                anchors.centerIn: parent
                text: key.numberText()
                textFormat: Text.PlainText
                font: Fonts.keypanelIndex
                color: Style.textColor.normal
            }
            Rectangle {
                visible: key.pending
                x: 16
                y: -4
                width: 6
                height: 6
                radius: 3
                color: Colors.selectionOn
            }
            MouseArea {
                anchors.fill: parent
                onClicked: key.keyClicked()
            }
        }
        Item { width: 1; height: 4 }
        KeyActivityIndicator {
            objectName: "listenActivity"
            keyName: key.keyName
            anchors.horizontalCenter: parent.horizontalCenter
            type: KeyActivityIndicator.Type.Listen
            active: key.listenActive
            onClicked: if (!key.rubberBandBusy) stateMenu.openFor(false)
        }
        Row {
            id: listenRow
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 3
            Repeater {
                id: listenRepeater
                model: key.keyPanelKey ? key.keyPanelKey.listenAssignments : 0
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    readonly property var resource: modelData ? modelData.keyAssignmentResource : null
                    objectName: "listenMark" + index
                    width: 16
                    height: 6
                    radius: 1
                    color: resource && resource.role === 6 && (resource.keyAssignmentIndex === 1 || resource.keyAssignmentIndex === 8)
                           ? "transparent" : Style.enabledColor
                    MouseArea {
                        anchors.fill: parent
                        onClicked: key.keyClicked()
                    }
                }
            }
        }
        Repeater {
            id: talkRepeater
            model: key.keyPanelKey ? key.keyPanelKey.talkAssignments : 0
            delegate: Item {
                required property var modelData
                readonly property var assignment: modelData
            }
        }
        TalkKeyBlock {
            id: talkBlock
            objectName: "talkBlock"
            keyName: key.keyName + " " + qsTr("talk")
            anchors.horizontalCenter: parent.horizontalCenter
            model: key.firstTalkAssignment
            keyModel: key.keyPanelKey
            viewModel: key.viewModel
            index: 0
            alphaLength: key.finalAlphaLength
            keyIndex: key.keyIndex
            effectiveWidgetId: key.widgetId
            colorsShown: key.showHideBar ? key.showHideBar.colorsShown === true : true
            assignmentInfoShown: key.showHideBar ? key.showHideBar.assignmentInfoShown === true : true
            effectiveKeyPanelType: key.effectiveKeyPanelType
            isTalkActive: key.talkActive
            isLeaveListenActiveSupported: key.isLeaveListenActiveSupported
            keyInspectorOpen: key.keyInspectorOpen
            keyInspectorKey: key.keyInspectorOpen
            parentRole: key.firstTalkResource ? key.firstTalkResource.role : -1
            quickSearchVisible: key.quickSearch !== null
            onTalkKeyClicked: if (key.inspectorShown) key.keyInspectorRequested()
            // The name: Alt opens the advanced search, else the quick edit.
            onHotspotClicked: {
                if (key.rubberBandBusy || !key.firstTalkAssignment)
                    return
                if (pressModifiers & Qt.AltModifier)
                    key.openAdvancedSearch()
                else if (!(pressModifiers & (Qt.ControlModifier | Qt.ShiftModifier)))
                    portEditorActions.openQuickEdit(keyAssignmentId, true)
            }
            onDoubleClicked: key.openAdvancedSearch()
            onAdvancedSearchPressed: key.openAdvancedSearch()
            onKeyInspectorInvoked: key.keyInspectorRequested()
            onRightClicked: {
                key.selectForMenu()
                blockMenu.popup()
            }
            onOpenKeypanelEditor: portIndex => key.createNewKeypanel(portIndex)
            onRightSelectionPressed: key.rightSelectionPressed()
            onLeftSelectionPressed: key.leftSelectionPressed()
            onUpSelectionPressed: key.upSelectionPressed()
            onDownSelectionPressed: key.downSelectionPressed()
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 3
            Repeater {
                model: key.layerCount()
                delegate: Rectangle {
                    width: 16
                    height: 6
                    radius: 1
                    color: Style.enabledColor
                    MouseArea {
                        anchors.fill: parent
                        onClicked: key.keyClicked()
                    }
                }
            }
        }
        KeyActivityIndicator {
            objectName: "talkActivity"
            keyName: key.keyName
            anchors.horizontalCenter: parent.horizontalCenter
            type: KeyActivityIndicator.Type.Talk
            active: key.talkActive
            onClicked: if (!key.rubberBandBusy) stateMenu.openFor(true)
        }
        Item { width: 1; height: 5 }
        GainBar {
            objectName: "gainBar"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: key.showHideBar ? key.showHideBar.gainsShown === true : false
            gainValue: key.keyPanelKey && key.keyPanelKey.gainModel ? key.keyPanelKey.gainModel.gainValue : -1
        }
        KPEditorLabel {
            id: labelEditor
            objectName: "labelEditor"
            keyName: key.keyName
            anchors.horizontalCenter: parent.horizontalCenter
            visible: key.labelsShown
            height: visible ? 30 : 0
            text: key.shownLabel
            labelState: key.hasOwnLabel ? KPEditorLabel.State.WithLabel
                                        : key.shownLabel !== "" ? KPEditorLabel.State.TalkAssignment : KPEditorLabel.State.Empty
            enabled: key.shownLabel !== ""
            changed: key.keyPanelKey ? key.keyPanelKey.label_changed === true : false
            maximumLength: Utility.convertAlphaFormatEnumToLength(key.finalAlphaLength)
            allowUnicode: key.finalAlphaLength === 3
            forceUpper: key.settings !== null && (key.finalAlphaLength === 3 ? key.settings.forceUpperCaseAlphasUnicode === true
                                                                             : key.settings.forceUpperCaseAlphasAscii === true)
            labelRubberband: key.deviceViewRubberband
            onEditingFinished: text => {
                if (text !== key.shownLabel)
                    portEditorActions.modifyLabel(key.widgetId, key.keyIndex, text)
            }
        }
        Item { width: 1; height: 12 }
    }

    // The talk block's menu in the device view, where the key inspector opens.
    MenuPopup {
        id: blockMenu
        objectName: "blockMenu"
        width: 320
        readonly property var resource: key.firstTalkResource
        ContextMenuItem {
            objectName: "quickAssignItem"
            text: qsTr("Quick Assign")
            enabled: key.firstTalkAssignment !== null
            onTriggered: portEditorActions.openQuickEdit(talkBlock.keyAssignmentId, true)
        }
        ContextMenuItem {
            objectName: "advancedEditItem"
            text: qsTr("Advanced Edit")
            enabled: key.firstTalkAssignment !== null
            onTriggered: key.openAdvancedSearch()
        }
        ContextMenuItem {
            objectName: "openKeyInspectorItem"
            text: qsTr("Open Key Inspector")
            onTriggered: key.keyInspectorRequested()
        }
        ContextMenuSeparator {}
        ContextMenuItem {
            objectName: "copyItem"
            text: qsTr("Copy")
            enabled: key.commands !== null
            onTriggered: key.commands.copySelection()
        }
        ContextMenuItem {
            objectName: "pasteItem"
            text: qsTr("Paste")
            enabled: key.commands !== null && blockMenu.opened && key.commands.hasPaste()
            onTriggered: key.commands.paste(key.keyIndex)
        }
        ContextMenuItem {
            objectName: "clearItem"
            text: qsTr("Clear")
            enabled: talkBlock.assigned
            onTriggered: portEditorActions.clearKeyAssignment(key.widgetId, key.keyIndex, 0, true)
        }
        ContextMenuSeparator {}
        ContextMenuItem {
            id: goToEntry
            objectName: "goToItem"
            text: qsTr("Go to") + " " + talkBlock.keyText
            enabled: key.commands !== null && key.commands.canGoTo(blockMenu.resource)
            onTriggered: key.commands.goTo(blockMenu.resource, false)
        }
        ContextMenuItem {
            id: openInNewEditorEntry
            objectName: "openInNewEditorItem"
            visible: blockMenu.resource !== null && blockMenu.resource !== undefined && blockMenu.resource.role === 0
            text: qsTr("Open") + " " + talkBlock.keyText + " " + qsTr("in new editor")
            enabled: key.commands !== null && key.commands.canOpenInNewEditor(blockMenu.resource)
            onTriggered: key.commands.goTo(blockMenu.resource, true)
        }
        ContextMenuSeparator {}
        KeyStateContextMenuItem {
            objectName: "keyStateItem"
            text: key.talkActive ? qsTr("Turn Talk Key off") : qsTr("Turn Talk Key on")
            image: key.talkActive ? "talkStateOn.png" : "stateOff.png"
            onTriggered: key.turnOnOff(true)
        }
    }

    MenuPopup {
        id: stateMenu
        objectName: "keyStateMenu"
        property bool isTalk: false
        width: 209
        function openFor(talk) {
            isTalk = talk
            popup()
        }
        Label {
            text: qsTr("Change Key state on the device now?")
            textFormat: Text.PlainText
            font.family: Fonts.defaultFont.family
            font.pixelSize: Fonts.defaultFont.pixelSize
            font.italic: true
            color: Colors.grey_text_2
            padding: 6
        }
        KeyStateContextMenuItem {
            objectName: "stateMenuItem"
            readonly property bool active: stateMenu.isTalk ? key.talkActive : key.listenActive
            text: stateMenu.isTalk ? (active ? qsTr("Turn Talk Key off") : qsTr("Turn Talk Key on"))
                                   : (active ? qsTr("Turn Listen Key off") : qsTr("Turn Listen Key on"))
            image: !active ? "stateOff.png" : stateMenu.isTalk ? "talkStateOn.png" : "listenStateOn.png"
            onTriggered: key.turnOnOff(stateMenu.isTalk)
        }
    }
    FocusMark {
        shown: key.activeFocus && key.quickSearch === null
    }
}
