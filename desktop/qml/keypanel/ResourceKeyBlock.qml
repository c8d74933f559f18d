import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import DragAdapter 1.0
import ClipboardAdapter 1.0
import QtQuick.Controls.Basic
import "utility.js" as Utility
import "shortcutTexts.js" as Shortcuts

// One resource shown as a key of a resource editor, on the port editor's
// key block: its name, kind and number; a click selects it, Delete clears
// it, and a dropped resource of an allowed kind on the local matrix
// replaces it.
KeyBlock {
    id: root

    required property var model
    required property int alphaLength
    required property bool allowQuickEdit
    required property bool allowAdvanceSearch
    required property var allowedRoles
    required property bool isTalkKeyType
    required property bool showNull
    property int effectiveWidgetId: -1
    property bool showColors: true
    property bool showAssignmentInfo: true
    property bool useInputAlphaText: false
    property string inputAlphaText: ""
    property bool useInternalSelection: true
    property bool isSelectable: true
    property bool isCopyEnabled: true
    readonly property bool isAdvancedSearchOpen: advancedSearchLoader.item !== null && (advancedSearchLoader.item as Popup).opened
    // A list's add block searches for members and stays open for more.
    property bool isAddMembershipKeyBlock: false
    // The row of the list delegate that holds the block, carried by its drag.
    property int delegateRow: -1
    // The drag keys the block's own drop area takes; a view that puts a drop
    // area of its own over the block empties them.
    property var dropKeys: ["P-P", "PL", "IFB", "SL", "RY", "ISO", "SPCL", "UR", "IFB SL"]
    // The kinds the quick search offers: by default those the block allows.
    property bool showP2P: allowedRoles.indexOf(0) >= 0
    property bool showPL: allowedRoles.indexOf(1) >= 0
    property bool showIFB: allowedRoles.indexOf(2) >= 0
    property bool showIFB_SL: allowedRoles.indexOf(14) >= 0
    property bool showSL: allowedRoles.indexOf(3) >= 0
    property bool showRY: allowedRoles.indexOf(4) >= 0
    property bool showISO: allowedRoles.indexOf(5) >= 0
    property bool showUR: allowedRoles.indexOf(9) >= 0
    property bool showSPCL: false
    property bool showRemote: false
    readonly property alias quickSearch: quickSearchLoader.item
    readonly property alias advancedSearch: advancedSearchLoader.item
    signal quickSearchRequested
    signal advancedSearchRequested

    function openQuickSearch() {
        if (!root.allowQuickEdit)
            return
        quickSearchLoader.active = true
        const search = quickSearchLoader.item as Popup
        search.open()
    }
    onQuickSearchRequested: openQuickSearch()
    // Asked again while loaded, the same dialog opens again.
    function openAdvancedSearch() {
        if (!root.allowAdvanceSearch)
            return
        advancedSearchLoader.active = true
        const search = advancedSearchLoader.item as Popup
        search.open()
    }
    onAdvancedSearchRequested: openAdvancedSearch()
    onDoubleClicked: openAdvancedSearch()

    readonly property int role: model ? model.role : -1
    readonly property int number: model ? model.keyAssignmentIndex : 0
    // The empty assignment and the AT resource stand for no assignment, as
    // does a resource without a number (an empty relay slot): it names nothing.
    readonly property bool isAssigned: model ? number > 0 && !(role === 6 && (number === 1 || number === 8)) : false

    signal assignmentChanged(var modelId)
    signal clearAssignment(var modelId)
    signal mouseClicked(var modelId)
    signal rightMouseClicked(var modelId)
    signal openKeypanelEditor(int portIndex)

    function accepts(role, number, matrix) {
        if (matrix !== 0)
            return false
        return root.allowedRoles.indexOf(role) >= 0 || (root.showNull && role === 6 && number === 1)
    }

    implicitWidth: 120
    backgroundColor: showColors && model && model.backgroundColor !== "" ? model.backgroundColor
                                                                       : Style.panelView.panelBackground
    textColor: showColors && model && model.textColor !== "" ? model.textColor : Style.textColor.normal
    keyText: !isAssigned ? "" : useInputAlphaText ? inputAlphaText : alphaText
    infoText: showAssignmentInfo && isAssigned && role !== 6
              ? Utility.resourceTypeToString(role) + " " + ("000" + number).slice(-3) : ""
    assigned: isAssigned
    remoteAssignment: matrix !== 0
    matrixNameText: model && model.matrixResource ? Utility.getAlpha(model.matrixResource, alphaLength) : ""
    keyAssignmentId: model ? model.id : ""
    activeFocusOnTab: true

    onClicked: {
        root.forceActiveFocus()
        // A block that only takes assignments (a list's add block) opens its search.
        if (!root.isSelectable) {
            root.openQuickSearch()
            return
        }
        if (root.useInternalSelection)
            root.selected = !root.selected
        root.mouseClicked(root.model ? root.model.id : "")
    }
    onRightClicked: {
        root.forceActiveFocus()
        contextMenu.popup()
        root.rightMouseClicked(root.model ? root.model.id : "")
    }

    QDrag {
        id: dragAdapter
    }
    QClipboard {
        id: clipboard
    }

    readonly property string alphaText: model ? Utility.getAlpha(model, alphaLength) : ""
    readonly property int matrix: model && model.matrixResource ? model.matrixResource.matrixIndex : 0
    readonly property bool canGoTo: matrix === 0 && [0, 1, 2, 3, 14].indexOf(role) >= 0 // qmllint disable type
    readonly property bool canOpenInNewEditor: matrix === 0 && role === 0
                                               && !(typeof window !== "undefined" && window && window.kpsHidden === true)
    readonly property bool canPaste: clipboard.hasKeyAssignmentResource()
                                     && accepts(clipboard.getRole(), clipboard.getPortIndex(), clipboard.getMatrixIndex())

    function copyToClipboard() {
        if (!root.model || !root.isCopyEnabled || !root.isAssigned)
            return
        clipboard.clear()
        clipboard.setKeyAssignmentResourceWithIndex(root.model.id, root.number, root.role, root.matrix)
    }
    function pasteFromClipboard() {
        if (root.canPaste)
            root.assignmentChanged(clipboard.getKeyAssignmentResource())
    }
    // Opens the resource in its own editor and moves the focus there.
    function goToResource() {
        if (!root.canGoTo)
            return
        const focus = name => {
            if (typeof window !== "undefined" && window && window[name])
                window[name]()
        }
        switch (root.role) {
        case 1: partyLineEditorActions.viewPartyLine(root.number, 2); focus("setPLFocus"); break
        case 2: ifbEditorActions.viewIFB(root.number, 3); focus("setIFBFocus"); break
        case 14: ifbSpecialListEditorActions.viewIFBSpecialList(root.number, 4); focus("setIFBSLFocus"); break
        case 3: specialListEditorActions.viewSpecialList(root.number, 5); focus("setSLFocus"); break
        default: portEditorActions.portRequest(root.number, vsModel.activeFocusKeypanelEditor); focus("setKpFocus"); break
        }
    }

    RVisualStateModelProxy {
        id: vsModel
        entityAlias: "vsModel"
    }
    readonly property var shortcuts: Shortcuts.forPlatform(Qt.platform.os === "osx")
    MenuPopup {
        id: contextMenu
        objectName: "blockMenu"
        ContextMenuItem {
            text: qsTr("Quick Assign")
            shortcutText: root.shortcuts.enter
            enabled: root.allowQuickEdit
            onTriggered: root.quickSearchRequested()
        }
        ContextMenuItem {
            text: qsTr("Advanced Edit")
            shortcutText: root.shortcuts.altEnter
            enabled: root.allowAdvanceSearch
            onTriggered: root.advancedSearchRequested()
        }
        ContextMenuItem {
            objectName: "copyItem"
            text: qsTr("Copy")
            shortcutText: root.shortcuts.copy
            // An empty slot has nothing to copy.
            enabled: root.isCopyEnabled && root.isAssigned
            onTriggered: root.copyToClipboard()
        }
        ContextMenuItem {
            text: qsTr("Paste")
            shortcutText: root.shortcuts.paste
            enabled: root.canPaste
            onTriggered: root.pasteFromClipboard()
        }
        ContextMenuItem {
            text: qsTr("Clear")
            shortcutText: root.shortcuts.clear
            warning: true
            enabled: root.isAssigned
            onTriggered: root.clearAssignment(root.model ? root.model.id : "")
        }
        ContextMenuItem {
            text: qsTr("Go to") + " " + root.keyText
            shortcutText: root.shortcuts.goTo
            enabled: root.canGoTo
            onTriggered: root.goToResource()
        }
        ContextMenuItem {
            text: qsTr("Open") + " " + root.alphaText + " " + qsTr("in new editor")
            shortcutText: root.shortcuts.openNew
            visible: root.role === 0
            enabled: root.canOpenInNewEditor
            onTriggered: root.openKeypanelEditor(root.number)
        }
    }

    // The drag key of each kind a block can carry.
    readonly property var dragKeyOfRole: ({ 0: "P-P", 1: "PL", 2: "IFB", 3: "SL", 4: "RY", 5: "ISO", 6: "SPCL",
                                            9: "UR", 14: "IFB SL" })
    readonly property string dragKey: dragKeyOfRole[role] || ""

    // Puts the block's resource on the drag board as the drop areas read it.
    function startDrag() {
        dragAdapter.clear()
        dragAdapter.setKeyAssignmentResource(root.model.id, 0, root.effectiveWidgetId, true, root.delegateRow,
                                             root.role, root.matrix, root.number)
    }
    // The drop of whatever the board holds: taken when its kind is allowed.
    function takeDrop() {
        if (!dragAdapter.hasKeyAssignmentResource()
                || !root.accepts(dragAdapter.getRole(), dragAdapter.getPortIndex(), dragAdapter.getMatrixIndex()))
            return false
        root.assignmentChanged(dragAdapter.getKeyAssignmentResource())
        return true
    }

    // The quick search at the name, made when it opens and dropped when it closes.
    Loader {
        id: quickSearchLoader
        active: false
        sourceComponent: ResourceQuickSearch {
            id: quickSearch
            objectName: "keyQuickSearch"
            // In the key's place, as wide as the key.
            searchFieldWidth: root.width
            showP2P: root.showP2P
            showPL: root.showPL
            showIFB: root.showIFB
            showIFB_SL: root.showIFB_SL
            showSL: root.showSL
            showRY: root.showRY
            showISO: root.showISO
            showUR: root.showUR
            showSPCL: root.showSPCL
            showNull: root.showNull
            finalAlphaLength: root.alphaLength
            isTalkKey: root.isTalkKeyType
            useInputAlpha: !root.isTalkKeyType
            keyAssignmentResource: root.model
            onQuickEdit: modelId => {
                // Said by its new name as the keyboard comes back, before the answer shows it.
                root.awaitedText = quickSearch.reportedName
                root.assignmentChanged(modelId)
            }
            onClearAssignment: root.clearAssignment(root.model ? root.model.id : "")
            onOpenAdvancedSearch: root.advancedSearchRequested()
            onClosed: Qt.callLater(() => quickSearchLoader.active = false) // qmllint disable type
        }
    }

    Loader {
        id: advancedSearchLoader
        active: false
        sourceComponent: root.isAddMembershipKeyBlock ? membersSearch : resourceSearch
    }
    Component {
        id: resourceSearch
        ResourceAdvancedSearchDialog {
            objectName: "keyAdvancedSearch"
            parent: root.Window.contentItem ? root.Window.contentItem : root
            portViewModelId: root.effectiveWidgetId
            keyIndex: 0
            keyLevel: 0
            isTalkKey: root.isTalkKeyType
            parentKeyBlock: root
            keyAssignmentId: root.model && root.model.id !== undefined ? String(root.model.id) : ""
            finalAlphaLength: root.alphaLength
            showP2P: root.showP2P
            showPL: root.showPL
            showIFB: root.showIFB
            showIFB_SL: root.showIFB_SL
            showSL: root.showSL
            showRY: root.showRY
            showISO: root.showISO
            showUR: root.showUR
            showSPCL: root.showSPCL
            showRemote: root.showRemote
            showNull: root.showNull
            onAdvancedEdit: modelId => root.assignmentChanged(modelId)
        }
    }
    Component {
        id: membersSearch
        MembersAdvancedSearchDialog {
            objectName: "keyAdvancedSearch"
            parent: root.Window.contentItem ? root.Window.contentItem : root
            portViewModelId: root.effectiveWidgetId
            keyIndex: 0
            keyLevel: 0
            isTalkKey: root.isTalkKeyType
            parentKeyBlock: root
            finalAlphaLength: root.alphaLength
            showFilterMenu: root.showRemote && root.showP2P && root.showPL
            showP2P: root.showP2P
            showPL: root.showPL
            showIFB: root.showIFB
            showIFB_SL: root.showIFB_SL
            showSL: root.showSL
            showRY: root.showRY
            showISO: root.showISO
            showUR: root.showUR
            showSPCL: root.showSPCL
            showRemote: root.showRemote
            showNull: root.showNull
            onAdvancedEdit: modelId => root.assignmentChanged(modelId)
        }
    }

    // A plain drag offers a move, one with Ctrl a copy. The platform's drag
    // starts once the block's picture is taken, which then follows the
    // pointer; a press that ended meanwhile starts none.
    Drag.dragType: Drag.Automatic
    Drag.keys: [root.dragKey]
    Drag.mimeData: ({ [root.dragKey]: "" })
    Drag.supportedActions: dragHandler.centroid.modifiers & Qt.ControlModifier ? Qt.CopyAction : Qt.MoveAction
    Drag.proposedAction: dragHandler.centroid.modifiers & Qt.ControlModifier ? Qt.CopyAction : Qt.MoveAction
    DragHandler {
        id: dragHandler
        enabled: root.model !== null && root.isAssigned && root.dragKey !== ""
        target: null
        onActiveChanged: {
            if (!active)
                return
            root.startDrag()
            const hotSpot = centroid.pressPosition
            root.grabToImage(result => {
                if (!dragHandler.active)
                    return
                root.Drag.imageSource = result.url
                root.Drag.hotSpot = hotSpot
                root.Drag.active = true
            })
        }
    }

    Keys.onPressed: event => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
            if (event.modifiers & Qt.AltModifier) {
                if (root.allowAdvanceSearch)
                    root.advancedSearchRequested()
            } else if (root.allowQuickEdit) {
                root.quickSearchRequested()
            }
            event.accepted = true
            return
        }
        const erase = event.key === Qt.Key_Delete || (Qt.platform.os === "osx" && event.key === Qt.Key_Backspace)
        const control = event.modifiers & Qt.ControlModifier
        if (erase && !control) {
            root.clearAssignment(root.model ? root.model.id : "")
        } else if (event.matches(StandardKey.Copy)) {
            root.copyToClipboard()
        } else if (event.matches(StandardKey.Paste)) {
            root.pasteFromClipboard()
        } else if (control && event.key === Qt.Key_G && (event.modifiers & Qt.ShiftModifier)) {
            if (root.canOpenInNewEditor)
                root.openKeypanelEditor(root.number)
        } else if (control && event.key === Qt.Key_G) {
            root.goToResource()
        } else {
            return
        }
        event.accepted = true
    }
    DropArea {
        id: drop
        anchors.fill: parent
        enabled: root.dropKeys.length > 0
        keys: root.dropKeys
        onDropped: drag => {
            if (root.takeDrop())
                drag.accept()
        }
    }
    DropMark {
        objectName: "dropMark"
        visible: drop.containsDrag && dragAdapter.hasKeyAssignmentResource()
                 && root.accepts(dragAdapter.getRole(), dragAdapter.getPortIndex(), dragAdapter.getMatrixIndex())
    }
}
