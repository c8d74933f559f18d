import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import ClipboardAdapter 1.0

import "utility.js" as Utility

// The floating inspector of one key of the device view: its listen and talk
// levels as blocks with their option buttons, and the ways to the
// resource of the last clicked block. The device view loads it while the
// panel model's inspector is open and places it by the key.
Popup {
    id: inspector

    property var keyModel: null
    property int formFactor: 0
    property var viewModel: null
    property int currentIndex: 0
    property int screenIndex: 0
    property int keyPanelAlphaSize: 0
    required property int effectiveKeyPanelType
    property int finalAlphaLength: 0
    // The user dragged the popup: the views stop placing it.
    property bool moved: false
    property var selectedItem: null
    property bool pinned: false
    // The keypanel editor whose Control and Shift state the quick search reports.
    property var keypanelEditor: null
    property int quickSearchDelay: 1500

    readonly property int widgetId: viewModel && viewModel.widgetId !== undefined ? viewModel.widgetId : 0
    readonly property int talkLevelCount: activeIntercom.talkLevelCount
    readonly property var listenAssignments: keyModel ? keyModel.listenAssignments : null
    readonly property var talkAssignments: keyModel ? keyModel.talkAssignments : null
    readonly property int selectedMatrix: selectedItem && selectedItem.matrixResource ? selectedItem.matrixResource.matrixIndex : 0
    readonly property bool canGoTo: selectedItem !== null && selectedItem !== undefined && selectedMatrix === 0
                                    && [0, 1, 2, 3, 14].indexOf(selectedItem.role) >= 0

    signal keyFocus()
    signal createNewKeypanel(int portNumber)

    width: 88
    // By the intercom's talk levels, and taller when the levels shown and
    // their buttons would not fit: none is cut; the window's height bounds it,
    // and the levels scroll past that.
    readonly property int levelHeight: talkLevelCount <= 1 ? 240 : talkLevelCount === 2 ? 288 : talkLevelCount === 3 ? 336 : 384
    readonly property int wholeHeight: body.height + 22 + 22 + 4 + topPadding + bottomPadding + 4
    height: Math.min(Math.max(levelHeight, wholeHeight), parent ? parent.height - 12 : levelHeight)
    // Kept inside the editor's window, whatever it was opened beside.
    margins: 0
    // Narrow as it is, the Basic style's padding of 12 would cut its levels.
    padding: 6
    closePolicy: pinned ? Popup.CloseOnEscape : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    QClipboard {
        id: clipboard
    }

    function keyNumberText() {
        if (formFactor === 4)
            return ["A", "B", "C", "D"][currentIndex] || ""
        if (formFactor === 6)
            return String(currentIndex + screenIndex * 9 + 1)
        return String(currentIndex + 1)
    }
    // Empty while it holds the null assignment or, for listening, the empty listen.
    function isAssigned(resource, isTalk) {
        if (!resource)
            return false
        if (resource.role !== 6)
            return true
        return resource.keyAssignmentIndex !== 1 && (isTalk || resource.keyAssignmentIndex !== 8)
    }
    function talkAt(level) {
        return talkAssignments && level >= 0 && level < talkAssignments.count ? talkAssignments.getVisible(level) : null
    }
    // Level 0 always; a higher level when it is assigned or the level above is
    // assigned and lets levels follow it.
    function talkLevelShown(level) {
        if (level === 0)
            return true
        const own = talkAt(level)
        if (own && isAssigned(own.keyAssignmentResource, true))
            return true
        const above = talkAt(level - 1)
        return above !== null && isAssigned(above.keyAssignmentResource, true)
               && Utility.allowsChildTalkLevels(above.keyAssignmentResource)
    }
    function select(assignment) {
        selectedItem = assignment ? assignment.keyAssignmentResource : null
        keyFocus()
    }
    function togglePin() {
        pinned = !pinned
    }
    // Opens the selected resource in the editor of its kind.
    function goTo() {
        if (!canGoTo)
            return
        const number = selectedItem.keyAssignmentIndex
        const focus = name => {
            if (typeof window !== "undefined" && window && window[name])
                window[name]()
        }
        switch (selectedItem.role) {
        case 1: partyLineEditorActions.viewPartyLine(number, 2); focus("setPLFocus"); break
        case 2: ifbEditorActions.viewIFB(number, 3); focus("setIFBFocus"); break
        case 14: ifbSpecialListEditorActions.viewIFBSpecialList(number, 4); focus("setIFBSLFocus"); break
        case 3: specialListEditorActions.viewSpecialList(number, 5); focus("setSLFocus"); break
        default: portEditorActions.portRequest(number, widgetId); focus("setKpFocus"); break
        }
    }
    function openInPropertyEditor() {
        if (!selectedItem)
            return
        propertyEditorActions.setKeyAssignmentResourceSelectedObject(selectedItem.id)
        if (typeof window !== "undefined" && window && window.propertyEditorDock)
            window.openDockWidget(window.propertyEditorDock)
    }
    // The editor's copy: several selected levels or keys together, one alone.
    function copySelection() {
        clipboard.clear()
        const selections = appState.portEditorKeyAssignmentSelectionModels
        if (!selections)
            return
        if (selections.count > 1)
            clipboard.setKeyAssignmentResources(selections, appState.keyPanelKeyCopySelections, widgetId)
        else if (selections.count === 1)
            clipboard.setKeyAssignmentResource(selections)
    }

    // The quick search over one of the inspector's blocks.
    property var quickSearch: null
    Component {
        id: quickSearchComponent
        KPQuickSearch {
            objectName: "inspectorQuickSearch"
        }
    }
    function showQuickSearch(block, level, isTalk) {
        if (quickSearch)
            quickSearch.close()
        const resource = block.resource
        const first = talkAt(0)
        const popup = quickSearchComponent.createObject(block, {
            portViewModelId: widgetId, keyIndex: currentIndex, keyLevel: level, isTalkKey: isTalk,
            parentRole: isTalk && first && first.keyAssignmentResource ? first.keyAssignmentResource.role : -1,
            isLeaveListenActiveSupported: activeIntercom.isLeaveListenActiveSupported === true,
            effectiveKeyPanelType: effectiveKeyPanelType, parentItem: block, keyAssignmentId: block.keyAssignmentId,
            keyAssignmentResource: resource, finalAlphaLength: finalAlphaLength, useInputAlpha: !isTalk,
            dropdownDelay: quickSearchDelay, keypanelEditor: keypanelEditor })
        popup.openAdvancedSearch.connect(() => commands.openAdvancedSearch(block, currentIndex, level, isTalk))
        popup.closed.connect(() => {
            block.keyInspectorQSActive = false
            // An edit opened by the key search ends with the popup, so no
            // other view opens it later.
            if (block.modelData && block.modelData.isEditOpen)
                portEditorActions.openQuickEdit(block.keyAssignmentId, false)
            if (popup.restoreParentItemFocus)
                block.forceActiveFocus()
            if (quickSearch === popup)
                quickSearch = null
            popup.destroy()
        })
        quickSearch = popup
        popup.open()
    }
    readonly property var inspectorKeyAssignment: viewModel && viewModel.panelModeViewModel ? viewModel.panelModeViewModel.inspectorKeyAssignment : null

    Component.onCompleted: {
        for (let level = 0; talkAssignments && level < talkAssignments.count; ++level) {
            const assignment = talkAt(level)
            if (assignment && assignment.isSelected) {
                selectedItem = assignment.keyAssignmentResource
                break
            }
        }
    }

    Shortcut {
        sequence: "Alt+L"
        enabled: inspector.opened
        onActivated: inspector.togglePin()
    }
    Shortcut {
        sequence: "Alt+P"
        enabled: inspector.opened
        onActivated: inspector.openInPropertyEditor()
    }
    // Escape closes it also while a key of the view keeps the focus.
    Shortcut {
        sequence: "Esc"
        enabled: inspector.opened
        onActivated: inspector.close()
    }
    Shortcut {
        sequence: "Ctrl+C"
        enabled: inspector.opened
        onActivated: inspector.copySelection()
    }

    background: Rectangle {
        radius: 6
        color: Style.menuBackgroundColor
        border.color: Style.menuDividerColor
    }
    contentItem: Item {
        KeyBlockCommands {
            id: commands
            widgetId: inspector.widgetId
            finalAlphaLength: inspector.finalAlphaLength
        }
        // Dragging anywhere but on a control moves the popup.
        MouseArea {
            property point pressedAt
            anchors.fill: parent
            onPressed: mouse => pressedAt = Qt.point(mouse.x, mouse.y)
            onPositionChanged: mouse => {
                inspector.x += mouse.x - pressedAt.x
                inspector.y += mouse.y - pressedAt.y
                inspector.moved = true
            }
        }
        Text {
            objectName: "inspectorTitle"
            x: 0
            y: 0
            text: qsTr("Key ") + inspector.keyNumberText()
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: Style.textColor.normal
        }
        Image {
            objectName: "pinButton"
            anchors.right: parent.right
            width: 18
            height: 18
            source: pinMouse.containsMouse ? "inspectorPinHovered.png" : inspector.pinned ? "inspectorPinEnabled.png" : "inspectorPinDisabled.png"
            MouseArea {
                id: pinMouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: inspector.togglePin()
            }
        }
        // The levels scroll above the buttons when more of them are shown
        // than the popup's height holds; nothing lies under the buttons.
        Flickable {
            objectName: "inspectorBody"
            y: 22
            width: parent.width
            height: parent.height - y - 22 - 4
            clip: true
            contentHeight: body.height
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            Column {
                id: body
                width: parent.width
                spacing: 2
                Text {
                    text: qsTr("Listen")
                    textFormat: Text.PlainText
                    font: Fonts.extraSmall
                    color: Colors.grey_text_2
                }
                Repeater {
                    model: inspector.listenAssignments
                    delegate: KeyBlock {
                        id: inspectorListen
                        required property var modelData
                        required property int index
                        readonly property var resource: modelData ? modelData.keyAssignmentResource : null
                        objectName: "inspectorListen" + index
                        width: parent.width
                        assigned: inspector.isAssigned(resource, false)
                        backgroundColor: assigned && resource.backgroundColor ? resource.backgroundColor : Style.panelView.panelBackground
                        textColor: resource && resource.textColor ? resource.textColor : Style.textColor.normal
                        keyText: assigned ? (Utility.getAlpha(resource, inspector.finalAlphaLength) || "") : ""
                        remoteAssignment: resource && resource.matrixResource ? resource.matrixResource.matrixIndex !== 0 : false
                        changed: modelData ? modelData.assignmentChanged === true : false
                        selected: modelData ? modelData.isSelected === true : false
                        keyAssignmentId: modelData && modelData.id !== undefined ? String(modelData.id) : ""
                        keyInspectorKey: true
                        quickSearchVisible: keyInspectorQSActive
                        // Its own flag opens the quick search inside the popup.
                        property bool keyInspectorQSActive: false
                        onKeyInspectorQSActiveChanged: if (keyInspectorQSActive) inspector.showQuickSearch(inspectorListen, index, false)
                        onClicked: inspector.select(modelData)
                        onHotspotClicked: {
                            if (pressModifiers & Qt.AltModifier)
                                commands.openAdvancedSearch(inspectorListen, inspector.currentIndex, index, false)
                            else
                                keyInspectorQSActive = true
                        }
                        onDoubleClicked: commands.openAdvancedSearch(inspectorListen, inspector.currentIndex, index, false)
                        Keys.onReturnPressed: keyInspectorQSActive = true
                        Keys.onEnterPressed: keyInspectorQSActive = true
                    }
                }
                Row {
                    spacing: 4
                    TavroButton {
                        id: inspectorListenLatchButton
                        objectName: "inspectorListenLatch"
                        width: 26
                        height: 20
                        text: "L"
                        checkable: false
                        highlighted: inspector.keyModel ? inspector.keyModel.isListenLatchDisabled === true : false
                        TavroToolTip { visible: inspectorListenLatchButton.hovered; contentText: qsTr("Latch Disable") }
                        onClicked: portEditorActions.changeLatchDisable(!highlighted, inspector.widgetId, inspector.currentIndex, false)
                    }
                    TavroButton {
                        id: inspectorListenRestrictButton
                        objectName: "inspectorListenRestrict"
                        width: 26
                        height: 20
                        text: "R"
                        highlighted: inspector.keyModel ? inspector.keyModel.isListenKeyRestricted === true : false
                        TavroToolTip { visible: inspectorListenRestrictButton.hovered; contentText: qsTr("Restrict Changes") }
                        onClicked: portEditorActions.changeKeyRestrict(!highlighted, inspector.widgetId, inspector.currentIndex, false)
                    }
                }
                Text {
                    text: qsTr("Talk layers")
                    textFormat: Text.PlainText
                    font: Fonts.extraSmall
                    color: Colors.grey_text_2
                }
                Repeater {
                    model: inspector.talkAssignments
                    delegate: TalkKeyBlock {
                        id: inspectorTalk
                        required property var modelData
                        required property int index
                        objectName: "inspectorTalk" + index
                        width: parent.width
                        model: modelData
                        keyModel: inspector.keyModel
                        viewModel: inspector.viewModel
                        keyIndex: inspector.currentIndex
                        alphaLength: inspector.finalAlphaLength
                        effectiveWidgetId: inspector.widgetId
                        effectiveKeyPanelType: inspector.effectiveKeyPanelType
                        keyInspectorKey: true
                        opensOwnQuickSearch: true
                        quickSearchVisible: quickSearchWanted
                        visible: inspector.talkLevelShown(index)
                        // Its own flag, or the key search editing the inspector's assignment.
                        readonly property bool quickSearchWanted: keyInspectorQSActive
                            || (inspector.inspectorKeyAssignment !== null && inspector.inspectorKeyAssignment !== undefined && modelData
                                && inspector.inspectorKeyAssignment.id === modelData.id && modelData.isEditOpen === true)
                        onQuickSearchWantedChanged: {
                            if (quickSearchWanted && (!inspector.quickSearch || inspector.quickSearch.parentItem !== inspectorTalk))
                                inspector.showQuickSearch(inspectorTalk, index, true)
                        }
                        onQuickEditRequested: keyInspectorQSActive = true
                        onHotspotClicked: {
                            if (pressModifiers & Qt.AltModifier)
                                commands.openAdvancedSearch(inspectorTalk, inspector.currentIndex, index, true)
                            else
                                keyInspectorQSActive = true
                        }
                        onDoubleClicked: commands.openAdvancedSearch(inspectorTalk, inspector.currentIndex, index, true)
                        onAdvancedSearchPressed: commands.openAdvancedSearch(inspectorTalk, inspector.currentIndex, index, true)
                        onTalkKeyClicked: inspector.select(modelData)
                        onOpenKeypanelEditor: portIndex => {
                            inspector.createNewKeypanel(portIndex)
                            inspector.close()
                        }
                    }
                }
                Row {
                    spacing: 4
                    TavroButton {
                        id: inspectorTalkLatchButton
                        objectName: "inspectorTalkLatch"
                        width: 26
                        height: 20
                        text: "L"
                        highlighted: inspector.keyModel ? inspector.keyModel.isTalkLatchDisabled === true : false
                        TavroToolTip { visible: inspectorTalkLatchButton.hovered; contentText: qsTr("Latch Disable") }
                        onClicked: portEditorActions.changeLatchDisable(!highlighted, inspector.widgetId, inspector.currentIndex, true)
                    }
                    TavroButton {
                        id: inspectorTalkRestrictButton
                        objectName: "inspectorTalkRestrict"
                        width: 26
                        height: 20
                        text: "R"
                        highlighted: inspector.keyModel ? inspector.keyModel.isTalkKeyRestricted === true : false
                        TavroToolTip { visible: inspectorTalkRestrictButton.hovered; contentText: qsTr("Restrict Changes") }
                        onClicked: portEditorActions.changeKeyRestrict(!highlighted, inspector.widgetId, inspector.currentIndex, true)
                    }
                }
            }
        }
        Row {
            anchors.bottom: parent.bottom
            spacing: 4
            TavroButton {
                id: goToButton
                objectName: "goToButton"
                width: 36
                height: 22
                // The button draws its picture: the themed button shows text only.
                contentItem: Image {
                    source: !goToButton.enabled ? "inspectorGoToDisabled.png" : goToButton.hovered ? "inspectorGoToHovered.png" : "inspectorGoTo.png"
                    sourceSize.width: 16
                    sourceSize.height: 16
                    fillMode: Image.PreserveAspectFit
                }
                enabled: inspector.canGoTo
                TavroToolTip { visible: goToButton.hovered; contentText: qsTr("Go to") }
                onClicked: inspector.goTo()
            }
            TavroButton {
                id: propertyEditorButton
                objectName: "propertyEditorButton"
                width: 36
                height: 22
                // The button draws its picture: the themed button shows text only.
                contentItem: Image {
                    source: propertyEditorButton.hovered ? "inspectorOpenPEHovered.png" : "inspectorOpenPE.png"
                    sourceSize.width: 16
                    sourceSize.height: 16
                    fillMode: Image.PreserveAspectFit
                }
                enabled: inspector.selectedItem !== null && inspector.selectedItem !== undefined
                TavroToolTip { visible: propertyEditorButton.hovered; contentText: qsTr("Open in Property Editor") }
                onClicked: inspector.openInPropertyEditor()
            }
        }
    }

    // Named for a screen reader, which reads the popup as a dialog.
    PopupTitle {
        content: inspector.contentItem
        value: qsTr("Key inspector")
    }
}
