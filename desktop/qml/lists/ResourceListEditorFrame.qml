import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import ClipboardAdapter 1.0
import "utility.js" as Utility
import "helpfilePaths.js" as HelpFiles
import "editorWindowKeys.js" as EditorWindowKeys

// The frame the four list editors share: the header (which list, its
// descriptions, statistics and pending changes), the toolbar, the show/hide
// row and the editor's own view of the shown list. The editor gives its
// settings, its list and its main view.
Rectangle {
    id: root

    property var parentWindow: null
    property bool dockWidgetFocus: false
    property string focusedWidget: ""
    property var focusedComponent: null
    // The dock window around the frame, which Alt+M floats and maximises.
    property var dock: null
    // The focused component outside the editor, kept while focus is inside.
    property var storedFocusedComponent: null
    readonly property bool focused: focusScope.activeFocus
    readonly property alias focusScopeArea: focusScope

    // The editor's settings.
    required property int widgetId
    required property int resourceType
    required property int maxItemIndex
    required property string selectorToolTip
    required property string buttonToolTip
    required property string searchPlaceholder
    required property string pendingCountToolTip
    required property string clearPendingToolTip
    required property string sendToolTip
    required property string searchToolTip
    required property int toolbarEditor
    required property int clearDialogRole
    required property int copyRole
    required property string helpPage
    property bool isPartyLine: false
    property string searchHeadline: Qt.platform.os === "osx" ? qsTr("CMD + F") : qsTr("CTRL + F")
    property string extraColumnText: ""
    property int extraColumnWidth: 0
    property bool extraColumnShown: false
    property string extraColumnToolTip: ""
    property Component statistics: null
    property int memberCount: 0
    property bool membersChanged: false

    // The shown list and the editor's view model.
    property var viewModel: null
    property var editorViewModel: null
    property var memberSearchModel: null
    // The editor's view of the shown list, and what its area says while no
    // list is shown.
    property Component mainView: null
    required property string emptyText

    readonly property var activeList: viewModel
    readonly property var listResource: viewModel ? viewModel.resourceDetail : null
    readonly property bool listShown: viewModel !== null && viewModel.resourceIndex > 0
    readonly property bool mainViewShown: listResource !== null && listResource.keyAssignmentIndex > 0
    readonly property var selectedResource: editorViewModel ? editorViewModel.selectedResource : undefined
    readonly property var mainViewItem: mainLoader.item
    readonly property alias header: header
    readonly property alias toolbar: toolbar
    readonly property alias showHideBar: showHide
    readonly property alias searchText: toolbar.searchText

    signal indexChanging(int newIndex)
    signal sendChanges
    signal clearChanges
    signal clearAll
    // The toolbar's paste: the editor reads the clipboard.
    signal paste
    signal setTalker(bool talker)
    signal setListener(bool listener)
    signal createNewKeypanel(int portIndex)

    function showInPropertyEditor() {
        if (root.listShown && root.listResource)
            propertyEditorActions.setKeyAssignmentResourceSelectedObject(root.listResource.id)
    }
    function openHelp() { HelpFiles.openPage(root.helpPage) }
    function floatAndMaximise() { EditorWindowKeys.floatAndMaximise(root.dock) }
    function copySelected() {
        clipboard.clear()
        clipboard.setKeyAssignmentResource(root.selectedResource, root.copyRole, 0)
    }
    function scrollToItem(modelId) {
        if (mainLoader.item)
            mainLoader.item.scrollToItem(modelId)
    }

    color: Style.windowBackgroundColor
    clip: true
    border.width: focusScope.activeFocus ? 1 : 0
    border.color: Style.selectionBorderColor

    onViewModelChanged: root.showInPropertyEditor()
    onListResourceChanged: root.showInPropertyEditor()
    onDockWidgetFocusChanged: if (dockWidgetFocus) focusScope.forceActiveFocus()
    onFocusedComponentChanged: if (!focusScope.activeFocus) root.storedFocusedComponent = root.focusedComponent

    QClipboard {
        id: clipboard
    }

    Shortcut {
        sequence: "Ctrl+L"
        context: Qt.ApplicationShortcut
        enabled: focusScope.activeFocus
        onActivated: header.openResourceSelectorWindow()
    }

    FocusScope {
        id: focusScope
        objectName: "listEditorFocus"
        anchors.fill: parent
        onActiveFocusChanged: {
            if (!activeFocus)
                return
            appActions.setCurrentWidgetFocus(root.widgetId)
            root.showInPropertyEditor()
        }
        Keys.onPressed: event => {
            if (EditorWindowKeys.handle(event, root.dock, root.openHelp))
                return
            if (event.key === Qt.Key_F && (event.modifiers & Qt.ControlModifier)) {
                toolbar.focusSearch()
                event.accepted = true
                return
            }
            Utility.HandleCommonKeyPressEvent(event, root.parentWindow)
        }
        TapHandler {
            onTapped: focusScope.forceActiveFocus()
        }

        Column {
            anchors.fill: parent
            ResourceListEditorHeader {
                id: header
                width: parent.width
                resourceType: root.resourceType
                widgetId: root.widgetId
                maxItemIndex: root.maxItemIndex
                activeList: root.viewModel
                selectorToolTip: root.selectorToolTip
                buttonToolTip: root.buttonToolTip
                searchPlaceholder: root.searchPlaceholder
                pendingCountToolTip: root.pendingCountToolTip
                clearPendingToolTip: root.clearPendingToolTip
                sendToolTip: root.sendToolTip
                hideWithoutList: !root.isPartyLine
                memberCount: root.memberCount
                membersChanged: root.membersChanged
                customStatistics: root.statistics
                onIndexChanging: index => root.indexChanging(index)
                onSendChanges: root.sendChanges()
                onClearChanges: root.clearChanges()
            }
            ResourceListEditorToolBar {
                id: toolbar
                objectName: "listToolBar"
                width: parent.width
                visible: root.listShown
                searchModel: root.memberSearchModel
                searchToolTip: root.searchToolTip
                searchHeadline: root.searchHeadline
                toolbarEditor: root.toolbarEditor
                clearDialogRole: root.clearDialogRole
                isPartyLine: root.isPartyLine
                onCopyClicked: root.copySelected()
                onPasteClicked: root.paste()
                onClearAllConfirmed: root.clearAll()
                onScrollToMember: modelId => root.scrollToItem(modelId)
                onSetTalker: talker => root.setTalker(talker)
                onSetListener: listener => root.setListener(listener)
            }
            Item {
                width: parent.width
                height: 30
                visible: root.listShown
                ResourceListEditorShowHideBar {
                    id: showHide
                    objectName: "showHideBar"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    isPartyLine: root.isPartyLine
                    extraColumnWidth: root.extraColumnShown ? root.extraColumnWidth : 0
                }
                // Stands over the main view's extra column, where its content starts.
                Text {
                    textFormat: Text.PlainText
                    objectName: "extraColumnHeader"
                    readonly property real columnX: mainLoader.item && mainLoader.item.extraColumnX !== undefined
                                                    ? mainLoader.item.extraColumnX : parent.width - root.extraColumnWidth
                    visible: root.extraColumnShown && root.extraColumnText !== ""
                    x: columnX
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, parent.width - columnX)
                    elide: Text.ElideRight
                    text: root.extraColumnText
                    font: Fonts.extraSmall
                    color: Style.textColor.lessImportant
                    TavroToolTip { visible: extraHover.hovered && root.extraColumnToolTip !== ""; contentText: root.extraColumnToolTip }
                    HoverHandler { id: extraHover }
                }
            }
            Loader {
                id: mainLoader
                objectName: "mainView"
                width: parent.width
                height: Math.max(0, root.height - y)
                active: root.mainViewShown && root.mainView !== null
                sourceComponent: root.mainView
                EmptyListNote {
                    visible: !root.mainViewShown
                    text: root.emptyText
                }
            }
        }
    }
}
