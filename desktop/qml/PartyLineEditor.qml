import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import ClipboardAdapter 1.0

// The party line editor: the shown party line's permanent members with
// their talk and listen flags, and its talker and listener counts.
ResourceListEditorFrame {
    id: root

    RPartyLineEditorViewModelProxy {
        id: editor
        entityAlias: "plEditorViewModel"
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
        if (role === 0)
            partyLineEditorActions.addPartyLineMember(id)
    }
    onPaste: pasteEventHandler()

    kindText: qsTr("Party Line")
    activeList: editor.data ? editor.data.activePL : null
    selectedResource: editor.selectedResource
    sortedMembers: PartyLineSortProxyModel {
        sourceModel: root.activeList !== null ? root.activeList.permanentMemberLists : null
        alphaFormat: application.applicationAlphaLength
        sortByAlpha: root.isSortedByAlpha
        Component.onCompleted: sortList()
    }
    rowExtras: Row {
        spacing: 4
        ActionButton {
            objectName: "talkButton"
            text: qsTr("T")
            selected: member.isTalker
            border.width: member.isTalker_changed ? 1 : 0
            onClicked: partyLineEditorActions.setPartyLineMemberTalker(member.memberDetail.keyAssignmentIndex,
                                                                       !member.isTalker)
        }
        ActionButton {
            objectName: "listenButton"
            text: qsTr("L")
            selected: member.isListener
            border.width: member.isListener_changed ? 1 : 0
            onClicked: partyLineEditorActions.setPartyLineMemberListener(member.memberDetail.keyAssignmentIndex,
                                                                         !member.isListener)
        }
    }

    searchedMembers: PartyLineSearchProxyModel {
        sourceModel: root.sortedMembers
        searchQuery: root.searchText
        alphaFormat: application.applicationAlphaLength
        minSearchLength: 0
    }

    onSendChanges: partyLineEditorActions.applyPartyLineChanges()
    onClearChanges: appActions.clearPartyLineChanges()
    onRemoveMember: resourceId => partyLineEditorActions.removePartyLineMember(resourceId)
    onSelectMember: resourceId => partyLineEditorActions.setSelectedPartyLineResource(resourceId)

    Text {
        objectName: "countsText"
        text: qsTr("Talkers %1\nListeners %2").arg(editor.permanentTalkersCount).arg(editor.permanentListenersCount)
        textFormat: Text.PlainText
        font: Fonts.control
        color: Style.textColor.normal
    }
    ActionButton {
        objectName: "clearAllButton"
        text: qsTr("Clear All")
        onClicked: partyLineEditorActions.clearAllPartyLineMembers()
    }
}
