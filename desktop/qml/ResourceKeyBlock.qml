import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import DragAdapter 1.0
import ClipboardAdapter 1.0
import QtQuick.Controls.Basic
import "utility.js" as Utility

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
    readonly property bool isAdvancedSearchOpen: false

    readonly property int role: model ? model.role : -1
    readonly property int number: model ? model.keyAssignmentIndex : 0
    // The empty assignment and the AT resource stand for no assignment.
    readonly property bool isAssigned: model ? !(role === 6 && (number === 1 || number === 8)) : false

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
        if (!root.isSelectable)
            return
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
    readonly property bool canGoTo: matrix === 0 && [0, 1, 2, 3, 14].indexOf(role) >= 0
    readonly property bool canOpenInNewEditor: matrix === 0 && role === 0
    readonly property bool canPaste: clipboard.hasKeyAssignmentResource()
                                     && accepts(clipboard.getRole(), clipboard.getPortIndex(), clipboard.getMatrixIndex())

    function copyToClipboard() {
        if (!root.model || !root.isCopyEnabled)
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
    Menu {
        id: contextMenu
        MenuItem { text: qsTr("Copy"); enabled: root.isCopyEnabled; onTriggered: root.copyToClipboard() }
        MenuItem { text: qsTr("Paste"); enabled: root.canPaste; onTriggered: root.pasteFromClipboard() }
        MenuItem {
            text: qsTr("Clear")
            enabled: root.isAssigned
            onTriggered: root.clearAssignment(root.model ? root.model.id : "")
        }
        MenuItem {
            text: qsTr("Go to") + " " + root.alphaText
            enabled: root.canGoTo
            onTriggered: root.goToResource()
        }
        MenuItem {
            text: qsTr("Open") + " " + root.alphaText + " " + qsTr("in new editor")
            visible: root.role === 0
            height: visible ? implicitHeight : 0
            enabled: root.canOpenInNewEditor
            onTriggered: root.openKeypanelEditor(root.number)
        }
    }

    Keys.onPressed: event => {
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
        keys: ["P-P", "PL", "IFB", "SL", "RY", "ISO", "SPCL", "UR", "IFB SL"]
        onDropped: drag => {
            const resource = dragAdapter.getKeyAssignmentResource()
            if (!root.accepts(dragAdapter.getRole(), dragAdapter.getPortIndex(), dragAdapter.getMatrixIndex()))
                return
            drag.accept()
            root.assignmentChanged(resource)
        }
    }
}
