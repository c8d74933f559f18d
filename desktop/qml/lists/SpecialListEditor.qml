import QtQuick
import App.Entity 1.0
import App.Component 1.0

// The special list editor: the frame over the shown special list.
ResourceListEditorFrame {
    id: root

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RApplicationModelProxy {
        id: application
        entityAlias: "appModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RSpecialListEditorViewModelProxy {
        id: editor
        entityAlias: "slEditorViewModel"
    }

    widgetId: 5
    resourceType: 3
    maxItemIndex: activeIntercom.specialListCount
    selectorToolTip: qsTr("Switch to previous/next Special List.")
    buttonToolTip: qsTr("Open Special List in editor")
    searchPlaceholder: qsTr("Search SLs")
    pendingCountToolTip: qsTr("Number of pending changes to this Special List")
    clearPendingToolTip: qsTr("Clear pending changes to this Special List")
    sendToolTip: qsTr("Send all pending Special List changes to the intercom")
    searchToolTip: qsTr("Search for a member.")
    toolbarEditor: 3
    clearDialogRole: 3
    copyRole: 0
    helpPage: "Special_List_editor.html"
    emptyText: qsTr("Choose a special list with the selector above to see and edit its members.")
    extraColumnText: qsTr("Relays")
    extraColumnWidth: 94
    extraColumnShown: viewModel !== null && viewModel.isRelaySupported

    editorViewModel: editor.data
    viewModel: editor.data ? editor.data.activeSL : null
    memberCount: viewModel ? viewModel.memberLists.count : 0
    membersChanged: viewModel ? viewModel.isMemberList_changed : false
    memberSearchModel: MemberListSearchProxyModel {
        sourceModel: root.viewModel ? root.viewModel.memberLists : null
        searchQuery: root.searchText
        alphaFormat: application.applicationAlphaLength
        minSearchLength: 0
        Component.onCompleted: sortList()
    }

    onIndexChanging: index => specialListEditorActions.viewSpecialList(index, 5)
    onSendChanges: specialListEditorActions.applySpecialListChanges()
    onClearChanges: appActions.clearSpecialListChanges()
    onClearAll: specialListEditorActions.clearAllSpecialListMembers()
    onPaste: if (mainViewItem) mainViewItem.pasteEventHandler()

    mainView: SpecialListView {
        viewModel: root.viewModel
        specialListViewModel: root.editorViewModel
        nullAssignmentResource: root.editorViewModel ? root.editorViewModel.nullAssignmentResource : null
        colorsShown: root.showHideBar.colorsShown
        assignmentInfoShown: root.showHideBar.assignmentInfoShown
        descriptionsShown: root.showHideBar.descriptionsShown
        isSortedByAlpha: root.showHideBar.isSortedByAlpha
        relaysShown: root.viewModel !== null && root.viewModel.isRelaySupported
        onCreateNewKeypanel: port => root.createNewKeypanel(port)
    }
}
