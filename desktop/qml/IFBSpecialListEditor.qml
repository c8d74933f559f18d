import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import ClipboardAdapter 1.0
import "utility.js" as Utility

// The IFB special list editor: the shown list's member IFBs and its listen
// source.
ResourceListEditorFrame {
    id: root

    RIFBSpecialListEditorViewModelProxy {
        id: editor
        entityAlias: "ifbslEditorViewModel"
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
        if (role === 0 || role === 6)
            ifbSpecialListEditorActions.changeIFBSpecialListListenSource(id)
        else if (role === 2)
            ifbSpecialListEditorActions.addIFBSpecialListMember(id)
    }
    onPaste: pasteEventHandler()

    kindText: qsTr("IFB Special List")
    activeList: editor.data ? editor.data.activeIfbSl : null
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

    onSendChanges: ifbSpecialListEditorActions.applyIFBSpecialListChanges()
    onClearChanges: appActions.clearIFBSpecialListChanges()
    onRemoveMember: resourceId => ifbSpecialListEditorActions.removeIFBSpecialListMember(resourceId)
    onSelectMember: resourceId => ifbSpecialListEditorActions.setSelectedIFBSpecialListResource(resourceId)

    Column {
        objectName: "listenSource"
        visible: root.activeList !== null && root.activeList.isListenSource_set
        spacing: 2
        Text {
            text: qsTr("Listen Source")
            textFormat: Text.PlainText
            font: Fonts.control
            color: Style.textColor.normal
        }
        Row {
            spacing: 4
            Text {
                objectName: "listenSourceText"
                text: root.activeList !== null
                      ? Utility.getAlpha(root.activeList.listenSource, application.applicationAlphaLength) : ""
                textFormat: Text.PlainText
                font: Fonts.control
                color: root.activeList !== null && root.activeList.isListenSource_changed ? Colors.orange1
                                                                                            : Style.textColor.normal
                MouseArea {
                    anchors.fill: parent
                    onClicked: ifbSpecialListEditorActions.setSelectedIFBSpecialListResource(root.activeList.listenSource.id)
                }
            }
            ActionButton {
                objectName: "clearListenSourceButton"
                text: "x"
                enabled: editor.data !== null && editor.data.nullAssignmentResource.role === 6
                onClicked: ifbSpecialListEditorActions.changeIFBSpecialListListenSource(editor.data.nullAssignmentResource.id)
            }
        }
    }
    ActionButton {
        objectName: "clearAllButton"
        text: qsTr("Clear All")
        onClicked: ifbSpecialListEditorActions.clearAllIFBSpecialList()
    }
}
