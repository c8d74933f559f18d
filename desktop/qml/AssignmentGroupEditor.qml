import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import ClipboardAdapter 1.0

// The assignment group editor: the shown group's members, of any kind and
// matrix.
ResourceListEditorFrame {
    id: root

    RAssignmentGroupEditorViewModelProxy {
        id: editor
        entityAlias: "assignmentGroupEditorViewModel"
    }
    RApplicationModelProxy {
        id: application
        entityAlias: "appModel"
    }
    QClipboard {
        id: clipboard
    }

    // A key assignment resource of the intercom's own matrix from the clipboard.
    function pasteEventHandler() {
        if (!clipboard.hasKeyAssignmentResource() || clipboard.getMatrixIndex() !== 0)
            return
        const id = clipboard.getKeyAssignmentResource()
        const role = clipboard.getRole()
        assignmentGroupEditorActions.addAssignmentGroupMember(id)
    }
    onPaste: pasteEventHandler()

    kindText: qsTr("Assignment Group")
    activeList: editor.data ? editor.data.activeAGRP : null
    selectedResource: editor.selectedResource
    sortedMembers: MemberListSortProxyModel {
        sourceModel: root.activeList !== null ? root.activeList.memberLists : null
        alphaFormat: application.applicationAlphaLength
        sortByAlpha: root.isSortedByAlpha
        Component.onCompleted: sortList()
    }

    searchedMembers: MemberListSearchProxyModel {
        sourceModel: root.sortedMembers
        searchQuery: root.searchText
        alphaFormat: application.applicationAlphaLength
        minSearchLength: 0
    }

    onSendChanges: assignmentGroupEditorActions.applyAssignmentGroupChanges()
    onClearChanges: appActions.clearAssignmentGroupChanges()
    onRemoveMember: resourceId => assignmentGroupEditorActions.removeAssignmentGroupMember(resourceId)
    onSelectMember: resourceId => assignmentGroupEditorActions.setSelectedAssignmentGroupResource(resourceId)

    ActionButton {
        objectName: "clearAllButton"
        text: qsTr("Clear All")
        onClicked: assignmentGroupEditorActions.clearAllAssignmentGroupMembers()
    }
}
