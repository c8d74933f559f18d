import QtQuick
import App.Entity 1.0
import App.Component 1.0
import ClipboardAdapter 1.0

// The party line editor: the frame over the shown party line, with its
// talk and listen counts and setters.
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
    RPartyLineEditorViewModelProxy {
        id: editor
        entityAlias: "plEditorViewModel"
    }
    QClipboard {
        id: clipboard
    }

    isPartyLine: true
    widgetId: 2
    resourceType: 1
    maxItemIndex: activeIntercom.partyLineCount
    selectorToolTip: qsTr("Switch to previous/next party line.")
    buttonToolTip: qsTr("Open party line in editor")
    searchPlaceholder: qsTr("Search PLs")
    pendingCountToolTip: qsTr("Number of pending changes to this party line")
    clearPendingToolTip: qsTr("Clear pending changes to this party line")
    sendToolTip: qsTr("Send all pending party line changes to the intercom")
    searchToolTip: qsTr("Search for a party line member.")
    searchHeadline: Qt.platform.os === "osx" ? qsTr("CMD+F") : qsTr("CTRL+F")
    toolbarEditor: 1
    clearDialogRole: 1
    copyRole: 0
    helpPage: "PL_editor.html"
    emptyText: qsTr("Choose a party line with the selector above to see and edit its members.")
    extraColumnText: qsTr("Transient Members")
    extraColumnWidth: 143
    extraColumnShown: showHideBar.transientMemberListsShown
    extraColumnToolTip: qsTr("Keypanels with an active talk or listen key for this party line")

    editorViewModel: editor.data
    viewModel: editor.data ? editor.data.activePL : null
    memberSearchModel: PartyLineSearchProxyModel {
        sourceModel: root.viewModel ? root.viewModel.permanentMemberLists : null
        searchQuery: root.searchText
        alphaFormat: application.applicationAlphaLength
        minSearchLength: 0
        Component.onCompleted: sortList()
    }
    statistics: PartyLineResourceStatisticsView {
        permanentMemberCount: root.viewModel ? root.viewModel.permanentMemberLists.count : 0
        listenerCount: editor.permanentListenersCount
        talkerCount: editor.permanentTalkersCount
        transitoryMemberCount: root.viewModel ? root.viewModel.transientMemberLists.count : 0
        memberListSizeChanged: root.viewModel ? root.viewModel.isPermanentMemberList_changed : false
        listenerListSizeChanged: editor.permanentListenersCount_changed
        talkerListSizeChanged: editor.permanentTalkersCount_changed
    }

    onIndexChanging: index => partyLineEditorActions.viewPartyLine(index, 2)
    onSendChanges: partyLineEditorActions.applyPartyLineChanges()
    onClearChanges: appActions.clearPartyLineChanges()
    onClearAll: partyLineEditorActions.clearAllPartyLineMembers()
    onSetTalker: talker => partyLineEditorActions.setSelectedPartyLineMemberTalker(root.selectedResource, talker)
    onSetListener: listener => partyLineEditorActions.setSelectedPartyLineMemberListener(root.selectedResource, listener)
    // Only ports join a party line.
    onPaste: {
        if (!clipboard.hasKeyAssignmentResource() || clipboard.getMatrixIndex() !== 0 || clipboard.getRole() !== 0)
            return
        const id = clipboard.getKeyAssignmentResource()
        partyLineEditorActions.addPartyLineMember(id)
        root.scrollToItem(id)
    }

    mainView: PartyLineView {
        viewModel: root.viewModel
        partyLineViewModel: root.editorViewModel
        nullAssignmentResource: root.editorViewModel ? root.editorViewModel.nullAssignmentResource : null
        colorsShown: root.showHideBar.colorsShown
        assignmentInfoShown: root.showHideBar.assignmentInfoShown
        descriptionsShown: root.showHideBar.descriptionsShown
        transientMemberListShown: root.showHideBar.transientMemberListsShown
        isSortedByAlpha: root.showHideBar.isSortedByAlpha
        isSortedByListen: root.showHideBar.isSortedByListen
        isSortedByTalk: root.showHideBar.isSortedByTalk
        isSortedByNotLT: root.showHideBar.isSortedByNotLT
        isSortedByIgnoreLT: root.showHideBar.isSortedByIgnoreLT
        onCreateNewKeypanel: port => root.createNewKeypanel(port)
    }
}
