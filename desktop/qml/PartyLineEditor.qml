import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import ClipboardAdapter 1.0
import "utility.js" as Utility

// The party line editor: the shown party line's permanent members with
// their talk and listen flags, and its talker and listener counts.
ResourceListEditorFrame {
    id: root

    // The permanent members' grouping: 0 none (Ignore L/T), 1 listeners,
    // 2 talkers, 3 neither first.
    property int grouping: 0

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
        sortByListener: root.grouping === 1
        sortByTalker: root.grouping === 2
        sortByNotLT: root.grouping === 3
        sortByIgnoreLT: root.grouping === 0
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
        objectName: "groupingButton"
        text: [qsTr("Ignore L/T"), qsTr("Listener"), qsTr("Talker"), qsTr("Not L/T")][root.grouping]
        onClicked: root.grouping = (root.grouping + 1) % 4
    }
    ActionButton {
        objectName: "clearAllButton"
        text: qsTr("Clear All")
        onClicked: partyLineEditorActions.clearAllPartyLineMembers()
    }
    // Keypanels talking or listening to the line now; shown, never edited.
    Text {
        text: qsTr("Transient")
        textFormat: Text.PlainText
        font: Fonts.control
        color: Style.textColor.normal
    }
    ListView {
        objectName: "transientList"
        width: 140
        height: 120
        clip: true
        model: PartyLineSortProxyModel {
            sourceModel: root.activeList !== null ? root.activeList.transientMemberLists : null
            alphaFormat: application.applicationAlphaLength
            sortByAlpha: root.isSortedByAlpha
            Component.onCompleted: sortList()
        }
        delegate: Text {
            required property var modelData
            text: modelData.memberDetail.keyAssignmentIndex + "  "
                  + Utility.getAlpha(modelData.memberDetail, application.applicationAlphaLength)
            textFormat: Text.PlainText
            font: Fonts.control
            color: Style.textColor.normal
        }
    }
}
