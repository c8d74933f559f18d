import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import AlphaUtilityAdapter 1.0
import ClipboardAdapter 1.0
import "utility.js" as Utility

// The IFB special list's main view: the block that adds member IFBs, the
// list's listen source beside it, and the members below.
Item {
    id: root

    property var viewModel: null
    property var ifbSpecialListViewModel: null
    property var nullAssignmentResource: null
    property bool colorsShown: true
    property bool assignmentInfoShown: true
    property bool descriptionsShown: true
    property bool isSortedByAlpha: false
    readonly property alias memberList: members

    signal createNewKeypanel(int portNumber)

    function scrollToItem(modelId) { members.scrollToItem(modelId) }
    function addMember(modelId) {
        ifbSpecialListEditorActions.addIFBSpecialListMember(modelId)
        members.scrollToItem(modelId, !addBlock.isAdvancedSearchOpen)
    }
    // Ports and the null assignment become the listen source, IFBs members.
    function pasteEventHandler() {
        if (!clipboard.hasKeyAssignmentResource() || clipboard.getMatrixIndex() !== 0)
            return
        const id = clipboard.getKeyAssignmentResource()
        const role = clipboard.getRole()
        if (role === 0 || role === 6)
            ifbSpecialListEditorActions.changeIFBSpecialListListenSource(id)
        else if (role === 2)
            root.addMember(id)
    }

    onViewModelChanged: members.currentIndex = -1

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    QClipboard {
        id: clipboard
    }
    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    // The listen source's alpha, its input alpha where the intercom uses them.
    QAlphaUtility {
        id: alphaUtility
        keyAssignmentResource: listenBlock.source
        matrixResourceIndex: 0
        alphaFormat: appModel.applicationAlphaLength
        inputAlphas: appState.inputAlphaResources
        useInputAlpha: activeIntercom.isInputAlphaEnabled
    }

    ResourceKeyBlock {
        id: addBlock
        objectName: "addBlock"
        x: 4
        y: 8
        width: 78
        height: 44
        model: root.nullAssignmentResource
        alphaLength: appModel.applicationAlphaLength
        allowQuickEdit: true
        allowAdvanceSearch: true
        allowedRoles: [2]
        isTalkKeyType: true
        showNull: false
        effectiveWidgetId: 4
        isSelectable: false
        isCopyEnabled: false
        dropKeys: []
        onAssignmentChanged: modelId => root.addMember(modelId)
        onOpenKeypanelEditor: port => root.createNewKeypanel(port)
        ResourceDropArea {
            objectName: "addDrop"
            anchors.fill: parent
            keys: ["IFB"]
            accepts: (role, number, matrix) => role === 2 && matrix === 0
            onResourceDropped: modelId => root.addMember(modelId)
        }
    }
    Row {
        objectName: "listenSource"
        visible: root.viewModel !== null && root.viewModel.isListenSource_set
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 8
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Listen Source")
            font: Fonts.control
            color: Style.textColor.normal
        }
        ResourceKeyBlock {
            id: listenBlock
            objectName: "listenSourceBlock"
            readonly property var source: root.viewModel && root.viewModel.listenSource ? root.viewModel.listenSource
                                                                                       : root.nullAssignmentResource
            width: 78
            height: 44
            model: source
            alphaLength: appModel.applicationAlphaLength
            useInputAlphaText: true
            inputAlphaText: alphaUtility.alpha
            changed: root.viewModel ? root.viewModel.isListenSource_changed : false
            allowQuickEdit: true
            allowAdvanceSearch: true
            allowedRoles: [0]
            isTalkKeyType: false
            showNull: true
            effectiveWidgetId: 4
            dropKeys: []
            toolTipText: qsTr("The port that is listened to when the listen key has an AT assignment and the talk key is assigned to this IFB SL.")
            toolTipHeadline: ""
            onAssignmentChanged: modelId => ifbSpecialListEditorActions.changeIFBSpecialListListenSource(modelId)
            onClearAssignment: {
                if (root.nullAssignmentResource)
                    ifbSpecialListEditorActions.changeIFBSpecialListListenSource(root.nullAssignmentResource.id)
            }
            onOpenKeypanelEditor: port => root.createNewKeypanel(port)
            onSelectedChanged: {
                if (!selected)
                    return
                members.currentIndex = -1
                ifbSpecialListEditorActions.setSelectedIFBSpecialListResource(source ? source.id : "")
            }
            ResourceDropArea {
                objectName: "listenDrop"
                anchors.fill: parent
                keys: ["P-P", "SPCL"]
                accepts: (role, number, matrix) => matrix === 0 && (role === 0 || (role === 6 && number === 1))
                onResourceDropped: modelId => ifbSpecialListEditorActions.changeIFBSpecialListListenSource(modelId)
            }
        }
    }
    MemberListView {
        id: members
        objectName: "memberList"
        anchors { left: parent.left; right: parent.right; top: addBlock.bottom; bottom: parent.bottom; topMargin: 8 }
        viewModel: sorted
        listViewModel: root.ifbSpecialListViewModel
        extendedDescriptionsSupported: activeIntercom.usesSecondaryDescriptions
        showColors: root.colorsShown
        showAssignmentInfo: root.assignmentInfoShown
        showDescriptions: root.descriptionsShown
        allowedRoles: [2]
        toolTipText: qsTr("Member of IFB Special List")
        onAddAssignment: modelId => ifbSpecialListEditorActions.addIFBSpecialListMember(modelId)
        onRemoveAssignment: modelId => ifbSpecialListEditorActions.removeIFBSpecialListMember(modelId)
        onSelectAssignment: modelId => {
            listenBlock.selected = false
            ifbSpecialListEditorActions.setSelectedIFBSpecialListResource(modelId)
        }
        onClearSelections: ifbSpecialListEditorActions.clearSelectedIFBSpecialListResource()
        onCreateNewKeypanel: port => root.createNewKeypanel(port)
        ResourceDropArea {
            objectName: "listDrop"
            anchors.fill: parent
            keys: ["IFB"]
            accepts: (role, number, matrix) => role === 2 && matrix === 0
            onResourceDropped: modelId => root.addMember(modelId)
        }
    }
    MemberListSortProxyModel {
        id: sorted
        sourceModel: root.viewModel ? root.viewModel.memberLists : null
        alphaFormat: appModel.applicationAlphaLength
        sortByAlpha: root.isSortedByAlpha
        Component.onCompleted: sortList()
    }
}
