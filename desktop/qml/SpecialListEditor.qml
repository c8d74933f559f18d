import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import ClipboardAdapter 1.0

// The special list editor: the shown list's member ports and, where the
// intercom has them, its four relay slots.
ResourceListEditorFrame {
    id: root

    // The relay slot the user picked (0 to 3), -1 for none; a member's
    // selection unpicks it.
    property int selectedRelaySlot: -1

    RSpecialListEditorViewModelProxy {
        id: editor
        entityAlias: "slEditorViewModel"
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
            specialListEditorActions.addSpecialListMember(id)
        else if ((role === 4 || role === 6) && root.selectedRelaySlot >= 0)
            specialListEditorActions.setSpecialListRelayIndex(root.selectedRelaySlot, id)
    }
    onPaste: pasteEventHandler()

    kindText: qsTr("Special List")
    activeList: editor.data ? editor.data.activeSL : null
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

    onSendChanges: specialListEditorActions.applySpecialListChanges()
    onClearChanges: appActions.clearSpecialListChanges()
    onRemoveMember: resourceId => specialListEditorActions.removeSpecialListMember(resourceId)
    onSelectMember: resourceId => {
        root.selectedRelaySlot = -1
        specialListEditorActions.setSelectedSpecialListResource(resourceId)
    }

    Repeater {
        model: root.activeList !== null && root.activeList.isRelaySupported ? 4 : 0
        delegate: Row {
            id: slot
            required property int index
            readonly property var relay: [root.activeList.relayIndex1, root.activeList.relayIndex2,
                                          root.activeList.relayIndex3, root.activeList.relayIndex4][index]
            readonly property bool changed: [root.activeList.isRelayIndex1_changed, root.activeList.isRelayIndex2_changed,
                                             root.activeList.isRelayIndex3_changed, root.activeList.isRelayIndex4_changed][index]
            spacing: 4
            Text {
                objectName: "relayText" + slot.index
                text: slot.relay && slot.relay.keyAssignmentIndex > 0 && slot.relay.role === 4
                      ? slot.relay.alpha_4 : "-"
                textFormat: Text.PlainText
                font: Fonts.control
                color: root.selectedRelaySlot === slot.index ? Style.selectionColor
                                                             : slot.changed ? Colors.orange1 : Style.textColor.normal
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        root.selectedRelaySlot = slot.index
                        specialListEditorActions.setSelectedSpecialListResource(slot.relay.id)
                    }
                }
            }
            ActionButton {
                objectName: "clearRelayButton" + slot.index
                text: "x"
                onClicked: specialListEditorActions.clearSpecialListRelayIndex(slot.index)
            }
        }
    }
    ActionButton {
        objectName: "clearAllButton"
        text: qsTr("Clear All")
        onClicked: specialListEditorActions.clearAllSpecialListMembers()
    }
}
