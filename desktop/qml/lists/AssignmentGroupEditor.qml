import QtQuick
import App.Entity 1.0
import App.Component 1.0

// The assignment group editor: the frame over the shown group.
ResourceListEditorFrame {
    id: root

    RApplicationModelProxy {
        id: application
        entityAlias: "appModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RAssignmentGroupEditorViewModelProxy {
        id: editor
        entityAlias: "assignmentGroupEditorViewModel"
    }

    widgetId: 9
    resourceType: 13
    maxItemIndex: activeIntercom.assignmentGroupCount
    selectorToolTip: qsTr("Switch to previous/next Assignment Group.")
    buttonToolTip: qsTr("Open Assignment Group in editor")
    searchPlaceholder: qsTr("Search AGRPs")
    pendingCountToolTip: qsTr("Number of pending changes to this Assignment Group ")
    clearPendingToolTip: qsTr("Clear pending changes to this Assignment Group ")
    sendToolTip: qsTr("Send all pending Assignment Group changes to the intercom")
    searchToolTip: qsTr("Search for a member.")
    toolbarEditor: 3
    clearDialogRole: 13
    copyRole: 0
    helpPage: "assignment_group_editor.html"
    emptyText: qsTr("Choose an assignment group with the selector above to see and edit its members.")

    editorViewModel: editor.data
    viewModel: editor.data ? editor.data.activeAGRP : null
    memberCount: viewModel ? viewModel.memberLists.count : 0
    membersChanged: viewModel ? viewModel.isMemberList_changed : false
    memberSearchModel: MemberListSearchProxyModel {
        sourceModel: root.viewModel ? root.viewModel.memberLists : null
        searchQuery: root.searchText
        alphaFormat: application.applicationAlphaLength
        minSearchLength: 0
        Component.onCompleted: sortList()
    }

    onIndexChanging: index => assignmentGroupEditorActions.viewAssignmentGroup(index, 9)
    onSendChanges: assignmentGroupEditorActions.applyAssignmentGroupChanges()
    onClearChanges: appActions.clearAssignmentGroupChanges()
    onClearAll: assignmentGroupEditorActions.clearAllAssignmentGroupMembers()
    onPaste: if (mainViewItem) mainViewItem.pasteEventHandler()

    mainView: AssignmentGroupView {
        viewModel: root.viewModel
        assignmentGroupViewModel: root.editorViewModel
        nullAssignmentResource: root.editorViewModel ? root.editorViewModel.nullAssignmentResource : null
        colorsShown: root.showHideBar.colorsShown
        assignmentInfoShown: root.showHideBar.assignmentInfoShown
        descriptionsShown: root.showHideBar.descriptionsShown
        isSortedByAlpha: root.showHideBar.isSortedByAlpha
        onCreateNewKeypanel: port => root.createNewKeypanel(port)
    }
}
