import QtQuick
import App.Style 1.0

// The party line's member list: each row with its talk and listen buttons;
// Alt+L and Alt+T flip the current member's flags. Ctrl+V is the view's.
MemberListView {
    id: root

    property var partyLineViewModel: null

    listViewModel: partyLineViewModel
    allowedRoles: [0]
    pasteEnabled: false
    rowHeight: 52
    toolTipText: qsTr("Permanent member of this party line")
    toolTipHeadline: ""
    memberState: member => !member ? "" : [member.isTalker ? qsTr("talks") : qsTr("does not talk"),
                                           member.isListener ? qsTr("listens") : qsTr("does not listen")].join(", ")

    function flipCurrent(talk) {
        const member = root.memberAt(root.currentIndex)
        if (!member || !member.memberDetail)
            return
        if (talk)
            partyLineEditorActions.setPartyLineMemberTalker(member.memberDetail.keyAssignmentIndex, !member.isTalker)
        else
            partyLineEditorActions.setPartyLineMemberListener(member.memberDetail.keyAssignmentIndex, !member.isListener)
    }

    onKeyPressed: event => {
        if (!(event.modifiers & Qt.AltModifier) || root.currentIndex < 0)
            return
        if (event.key === Qt.Key_L) {
            root.flipCurrent(false)
            event.accepted = true
        } else if (event.key === Qt.Key_T) {
            root.flipCurrent(true)
            event.accepted = true
        }
    }

    // The row Loader of MemberListView gives its item the row's `member` and
    // `rowIndex`, which the linter cannot see.
    // qmllint disable unqualified
    rowExtras: PartyLineTalkListenButton {
        isTalker: member ? member.isTalker : false
        isListener: member ? member.isListener : false
        isTalkerChanged: member ? member.isTalker_changed : false
        isListenerChanged: member ? member.isListener_changed : false
        onTalkerClicked: talker => {
            root.currentIndex = rowIndex
            partyLineEditorActions.setPartyLineMemberTalker(member.memberDetail.keyAssignmentIndex, talker)
        }
        onListenerClicked: listener => {
            root.currentIndex = rowIndex
            partyLineEditorActions.setPartyLineMemberListener(member.memberDetail.keyAssignmentIndex, listener)
        }
    }
    // qmllint enable unqualified
}
