import QtQuick
import App.Style 1.0
import App.Entity 1.0
import App.Component 1.0
import ClipboardAdapter 1.0

// The special list's main view: the block that adds member ports, the
// members, and the four relay slots where the intercom has relays.
Item {
    id: root

    property var viewModel: null
    property var specialListViewModel: null
    property var nullAssignmentResource: null
    property bool colorsShown: true
    property bool assignmentInfoShown: true
    property bool descriptionsShown: true
    property bool isSortedByAlpha: false
    property bool relaysShown: false
    readonly property alias memberList: members
    // Where the relay slots start, for the header above them.
    readonly property real extraColumnX: relayColumn.x + relaySlots.x
    // The picked relay slot, -1 for none.
    readonly property int selectedRelaySlot: {
        for (let slot = 0; slot < relays.count; ++slot)
            if (relays.itemAt(slot) && relays.itemAt(slot).selected)
                return slot
        return -1
    }

    signal createNewKeypanel(int portNumber)

    function scrollToItem(modelId) { members.scrollToItem(modelId) }
    function addMember(modelId) {
        specialListEditorActions.addSpecialListMember(modelId)
        members.scrollToItem(modelId, !addBlock.isAdvancedSearchOpen)
    }
    function unselectRelays(except) {
        for (let slot = 0; slot < relays.count; ++slot)
            if (slot !== except && relays.itemAt(slot))
                relays.itemAt(slot).selected = false
    }
    // Ports become members; relays and the null assignment go to the picked slot.
    function pasteEventHandler() {
        if (!clipboard.hasKeyAssignmentResource() || clipboard.getMatrixIndex() !== 0)
            return
        const id = clipboard.getKeyAssignmentResource()
        const role = clipboard.getRole()
        if (role === 0)
            root.addMember(id)
        else if ((role === 4 || role === 6) && root.selectedRelaySlot >= 0)
            specialListEditorActions.setSpecialListRelayIndex(root.selectedRelaySlot, id)
    }

    onViewModelChanged: members.currentIndex = -1

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    QClipboard {
        id: clipboard
    }

    ResourceKeyBlock {
        id: addBlock
        objectName: "addBlock"
        x: 4
        y: 8
        width: 78
        height: 44
        model: root.nullAssignmentResource
        alphaLength: appModel.applicationAlphaLength
        allowQuickEdit: true
        allowAdvanceSearch: true
        isAddMembershipKeyBlock: true
        allowedRoles: [0]
        isTalkKeyType: true
        showNull: false
        effectiveWidgetId: 5
        isSelectable: false
        isCopyEnabled: false
        dropKeys: []
        onAssignmentChanged: modelId => root.addMember(modelId)
        onOpenKeypanelEditor: port => root.createNewKeypanel(port)
        ResourceDropArea {
            objectName: "addDrop"
            anchors.fill: parent
            keys: ["P-P"]
            accepts: (role, number, matrix) => role === 0 && matrix === 0
            onResourceDropped: modelId => root.addMember(modelId)
        }
    }
    MemberListView {
        id: members
        objectName: "memberList"
        anchors.left: parent.left
        anchors.top: addBlock.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: 8
        anchors.right: relayColumn.visible ? relayColumn.left : parent.right
        viewModel: sorted
        listViewModel: root.specialListViewModel
        extendedDescriptionsSupported: activeIntercom.usesSecondaryDescriptions
        showColors: root.colorsShown
        showAssignmentInfo: root.assignmentInfoShown
        showDescriptions: root.descriptionsShown
        allowedRoles: [0]
        toolTipText: qsTr("Member of Special List")
        onAddAssignment: modelId => specialListEditorActions.addSpecialListMember(modelId)
        onRemoveAssignment: modelId => specialListEditorActions.removeSpecialListMember(modelId)
        onSelectAssignment: modelId => {
            root.unselectRelays(-1)
            specialListEditorActions.setSelectedSpecialListResource(modelId)
        }
        onClearSelections: specialListEditorActions.clearSelectedSpecialListResource()
        onCreateNewKeypanel: port => root.createNewKeypanel(port)
        ResourceDropArea {
            objectName: "listDrop"
            anchors.fill: parent
            keys: ["P-P"]
            accepts: (role, number, matrix) => role === 0 && matrix === 0
            onResourceDropped: modelId => root.addMember(modelId)
        }
    }
    MemberListSortProxyModel {
        id: sorted
        sourceModel: root.viewModel ? root.viewModel.memberLists : null
        alphaFormat: appModel.applicationAlphaLength
        sortByAlpha: root.isSortedByAlpha
        Component.onCompleted: sortList()
    }
    Row {
        id: relayColumn
        objectName: "relayColumn"
        visible: root.relaysShown
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: 94
        spacing: 8
        Rectangle { width: 2; height: parent.height; color: Style.listViewSeperatorColor }
        Column {
            id: relaySlots
            spacing: 8
            topPadding: 8
            Repeater {
                id: relays
                model: 4
                delegate: ResourceKeyBlock {
                    id: relay
                    required property int index
                    objectName: "relayBlock" + index
                    width: 78
                    height: 44
                    model: root.viewModel ? [root.viewModel.relayIndex1, root.viewModel.relayIndex2,
                                             root.viewModel.relayIndex3, root.viewModel.relayIndex4][index] : null
                    changed: root.viewModel ? [root.viewModel.isRelayIndex1_changed, root.viewModel.isRelayIndex2_changed,
                                               root.viewModel.isRelayIndex3_changed,
                                               root.viewModel.isRelayIndex4_changed][index] : false
                    alphaLength: appModel.applicationAlphaLength
                    allowQuickEdit: true
                    allowAdvanceSearch: true
                    allowedRoles: [4]
                    isTalkKeyType: true
                    showNull: true
                    effectiveWidgetId: 5
                    dropKeys: []
                    toolTipText: qsTr("A relay that is activated while a call to the special list is active.\nClick NAME for quick assignment. Double click for Advanced Search.")
                    onAssignmentChanged: modelId => specialListEditorActions.setSpecialListRelayIndex(index, modelId)
                    onClearAssignment: specialListEditorActions.clearSpecialListRelayIndex(index)
                    onSelectedChanged: {
                        if (!selected)
                            return
                        members.currentIndex = -1
                        root.unselectRelays(index)
                        specialListEditorActions.setSelectedSpecialListResource(model ? model.id : "")
                    }
                    ResourceDropArea {
                        objectName: "relayDrop"
                        anchors.fill: parent
                        keys: ["RY", "SPCL"]
                        accepts: (role, number, matrix) => matrix === 0 && (role === 4 || (role === 6 && number === 1))
                        onResourceDropped: modelId => specialListEditorActions.setSpecialListRelayIndex(relay.index, modelId)
                    }
                }
            }
        }
    }
}
