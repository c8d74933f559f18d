import QtQuick
import App.Style 1.0
import App.Entity 1.0
import App.Component 1.0
import ClipboardAdapter 1.0

// The party line's main view: the block that adds member ports, the
// permanent members with their talk and listen buttons, and the transient
// members beside them.
Item {
    id: root

    property var viewModel: null
    property var partyLineViewModel: null
    property var nullAssignmentResource: null
    property bool colorsShown: true
    property bool assignmentInfoShown: true
    property bool descriptionsShown: true
    property bool transientMemberListShown: true
    property bool isSortedByAlpha: false
    property bool isSortedByListen: false
    property bool isSortedByTalk: false
    property bool isSortedByNotLT: false
    property bool isSortedByIgnoreLT: false
    property var allowedRoles: [0]
    readonly property alias memberList: members
    // Where the transient column's content starts, for the header above it.
    readonly property real extraColumnX: transientColumn.x + transientList.x

    signal createNewKeypanel(int portNumber)

    function scrollToItem(modelId) { members.scrollToItem(modelId) }
    function addMember(modelId) {
        partyLineEditorActions.addPartyLineMember(modelId)
        members.scrollToItem(modelId, !addBlock.isAdvancedSearchOpen)
    }
    function pasteFromClipboard() {
        if (!clipboard.hasKeyAssignmentResource() || clipboard.getMatrixIndex() !== 0
                || root.allowedRoles.indexOf(clipboard.getRole()) < 0)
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
        allowedRoles: root.allowedRoles
        isTalkKeyType: true
        showNull: false
        effectiveWidgetId: 2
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
    PartyLineMemberListView {
        id: members
        objectName: "memberList"
        anchors.left: parent.left
        anchors.top: addBlock.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: 8
        anchors.right: transientColumn.visible ? transientColumn.left : parent.right
        viewModel: sorted
        partyLineViewModel: root.partyLineViewModel
        extendedDescriptionsSupported: activeIntercom.usesSecondaryDescriptions
        showColors: root.colorsShown
        showAssignmentInfo: root.assignmentInfoShown
        showDescriptions: root.descriptionsShown
        onAddAssignment: modelId => partyLineEditorActions.addPartyLineMember(modelId)
        onRemoveAssignment: modelId => partyLineEditorActions.removePartyLineMember(modelId)
        onSelectAssignment: modelId => partyLineEditorActions.setSelectedPartyLineResource(modelId)
        onCreateNewKeypanel: port => root.createNewKeypanel(port)
        ResourceDropArea {
            objectName: "listDrop"
            anchors.fill: parent
            keys: ["P-P"]
            accepts: (role, number, matrix) => role === 0 && matrix === 0
            onResourceDropped: modelId => root.addMember(modelId)
        }
    }
    // Ctrl+V anywhere in the member area adds the clipboard's port.
    Shortcut {
        sequences: [StandardKey.Paste] // qmllint disable unqualified
        enabled: members.activeFocus
        onActivated: root.pasteFromClipboard()
    }
    PartyLineSortProxyModel {
        id: sorted
        sourceModel: root.viewModel ? root.viewModel.permanentMemberLists : null
        alphaFormat: appModel.applicationAlphaLength
        sortByAlpha: root.isSortedByAlpha
        sortByListener: root.isSortedByListen
        sortByTalker: root.isSortedByTalk
        sortByNotLT: root.isSortedByNotLT
        sortByIgnoreLT: root.isSortedByIgnoreLT
        Component.onCompleted: sortList()
    }
    Row {
        id: transientColumn
        objectName: "transientColumn"
        visible: root.transientMemberListShown
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: 143
        Rectangle { width: 2; height: parent.height; color: Style.listViewSeperatorColor }
        PartyLineTransientListView {
            id: transientList
            objectName: "transientList"
            width: parent.width - 2
            height: parent.height
            alphaFormat: appModel.applicationAlphaLength
            viewModel: PartyLineSortProxyModel {
                sourceModel: root.viewModel ? root.viewModel.transientMemberLists : null
                alphaFormat: appModel.applicationAlphaLength
                sortByAlpha: root.isSortedByAlpha
                Component.onCompleted: sortList()
            }
            onListViewClicked: members.forceActiveFocus()
        }
    }
}
