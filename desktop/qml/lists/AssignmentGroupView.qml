import QtQuick
import App.Style 1.0
import App.Entity 1.0
import App.Component 1.0
import ClipboardAdapter 1.0

// The assignment group's main view: the block that adds members of eight
// kinds, of any matrix, and the members.
Item {
    id: root

    property var viewModel: null
    property var assignmentGroupViewModel: null
    property var nullAssignmentResource: null
    property bool colorsShown: true
    property bool assignmentInfoShown: true
    property bool descriptionsShown: true
    property bool isSortedByAlpha: false
    readonly property var memberRoles: [0, 1, 2, 3, 4, 5, 9, 14]
    readonly property var memberDragKeys: ["P-P", "PL", "IFB", "SL", "IFB SL", "RY", "ISO", "UR"]
    readonly property alias memberList: members

    signal createNewKeypanel(int portNumber)

    function scrollToItem(modelId) { members.scrollToItem(modelId) }
    function addMember(modelId) {
        assignmentGroupEditorActions.addAssignmentGroupMember(modelId)
        members.scrollToItem(modelId, !addBlock.isAdvancedSearchOpen)
    }
    // Any resource of the own matrix joins the group.
    function pasteEventHandler() {
        if (!clipboard.hasKeyAssignmentResource() || clipboard.getMatrixIndex() !== 0)
            return
        root.addMember(clipboard.getKeyAssignmentResource())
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
        allowedRoles: root.memberRoles
        isTalkKeyType: true
        showNull: false
        effectiveWidgetId: 9
        isSelectable: false
        isCopyEnabled: false
        dropKeys: []
        onAssignmentChanged: modelId => root.addMember(modelId)
        onOpenKeypanelEditor: port => root.createNewKeypanel(port)
        // Groups take members of any matrix, so every drop of these kinds is taken.
        ResourceDropArea {
            objectName: "addDrop"
            anchors.fill: parent
            keys: root.memberDragKeys
            onResourceDropped: modelId => root.addMember(modelId)
        }
    }
    MemberListView {
        id: members
        objectName: "memberList"
        anchors { left: parent.left; right: parent.right; top: addBlock.bottom; bottom: parent.bottom; topMargin: 8 }
        viewModel: sorted
        listViewModel: root.assignmentGroupViewModel
        extendedDescriptionsSupported: activeIntercom.usesSecondaryDescriptions
        showColors: root.colorsShown
        showAssignmentInfo: root.assignmentInfoShown
        showDescriptions: root.descriptionsShown
        allowedRoles: root.memberRoles
        toolTipText: qsTr("Member of Assignment Group")
        onAddAssignment: modelId => assignmentGroupEditorActions.addAssignmentGroupMember(modelId)
        onRemoveAssignment: modelId => assignmentGroupEditorActions.removeAssignmentGroupMember(modelId)
        onSelectAssignment: modelId => assignmentGroupEditorActions.setSelectedAssignmentGroupResource(modelId)
        onClearSelections: assignmentGroupEditorActions.clearSelectedAssignmentGroupResource()
        onCreateNewKeypanel: port => root.createNewKeypanel(port)
        ResourceDropArea {
            objectName: "listDrop"
            anchors.fill: parent
            keys: root.memberDragKeys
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
}
