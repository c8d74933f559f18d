import QtQuick
import App.Entity 1.0
import App.Component 1.0

// The IFB special list editor: the frame over the shown IFB special list.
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
    RIFBSpecialListEditorViewModelProxy {
        id: editor
        entityAlias: "ifbslEditorViewModel"
    }

    widgetId: 4
    resourceType: 14
    maxItemIndex: activeIntercom.ifbSpecialListCount
    selectorToolTip: qsTr("Switch to previous/next IFB Special List.")
    buttonToolTip: qsTr("Open IFB Special List in editor")
    searchPlaceholder: qsTr("Search ILs")
    pendingCountToolTip: qsTr("Number of pending changes to this IFB Special List")
    clearPendingToolTip: qsTr("Clear pending changes to this IFB Special List")
    sendToolTip: qsTr("Send all pending IFB Special List changes to the intercom.")
    searchToolTip: qsTr("Search for a member.")
    toolbarEditor: 14
    clearDialogRole: 14
    copyRole: 2
    helpPage: "IFB_SL_Editor.html"
    emptyText: qsTr("Choose an IFB special list with the selector above to see and edit its members.")

    editorViewModel: editor.data
    viewModel: editor.data ? editor.data.activeIfbSl : null
    memberCount: viewModel ? viewModel.memberLists.count : 0
    membersChanged: viewModel ? viewModel.isMemberList_changed : false
    memberSearchModel: MemberListSearchProxyModel {
        sourceModel: root.viewModel ? root.viewModel.memberLists : null
        searchQuery: root.searchText
        alphaFormat: application.applicationAlphaLength
        minSearchLength: 0
        Component.onCompleted: sortList()
    }

    onIndexChanging: index => ifbSpecialListEditorActions.viewIFBSpecialList(index, 4)
    onSendChanges: ifbSpecialListEditorActions.applyIFBSpecialListChanges()
    onClearChanges: appActions.clearIFBSpecialListChanges()
    onClearAll: ifbSpecialListEditorActions.clearAllIFBSpecialList()
    onPaste: if (mainViewItem) mainViewItem.pasteEventHandler()

    mainView: IFBSpecialListView {
        viewModel: root.viewModel
        ifbSpecialListViewModel: root.editorViewModel
        nullAssignmentResource: root.editorViewModel ? root.editorViewModel.nullAssignmentResource : null
        colorsShown: root.showHideBar.colorsShown
        assignmentInfoShown: root.showHideBar.assignmentInfoShown
        descriptionsShown: root.showHideBar.descriptionsShown
        isSortedByAlpha: root.showHideBar.isSortedByAlpha
        onCreateNewKeypanel: port => root.createNewKeypanel(port)
    }
}
