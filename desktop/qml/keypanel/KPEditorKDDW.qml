import QtQuick
import Ardo.Docking
import App.Entity 1.0

// One keypanel editor window: a dock widget named by its editor number
// around the editor's content. Hiding it (the header's keypanel button, a
// workspace) keeps it; closing it lets the editor and its port go.
DockWidget {
    id: root

    required property int editorNumber
    required property var parentWindow
    property alias deleted: content.deleted
    property alias hidden: content.hidden
    // The shown port (with its portIndex), null until the editor has a view model.
    readonly property alias viewModel: content.viewModel
    readonly property alias focusScopeArea: content
    readonly property alias editor: content

    signal createNewKeypanel(int portNumber)

    uniqueName: "Keypanel Editor " + editorNumber
    title: content.title

    // Made for a layout that may keep it closed: until it opens it counts as
    // hidden.
    Component.onCompleted: if (parentWindow) parentWindow.kpsHidden = true

    onIsOpenChanged: {
        if (isOpen) {
            // Deferred: a view model asked for just before this window was
            // made may still be on its way into the list.
            Qt.callLater(root.ensureViewModel) // qmllint disable type
            if (!hidden && parentWindow)
                parentWindow.kpsHidden = false
            joinWindow()
            return
        }
        // Closed by the user rather than hidden by the header: the editor goes.
        if (!hidden)
            leave()
    }

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }

    function hasViewModel() {
        const editors = appState.portEditorViewModels
        if (!editors)
            return false
        for (let i = 0; i < editors.count; ++i) {
            const editor = editors.getVisible(i)
            if (editor && editor.widgetId === editorNumber)
                return true
        }
        return false
    }
    // A window restored without its view model asks for one and counts among
    // the main window's editors again.
    function ensureViewModel() {
        if (!isOpen || hasViewModel())
            return
        appActions.createNewKeyPanel(editorNumber)
        deleted = false
        joinWindow()
        if (parentWindow)
            parentWindow.kpsHidden = false
    }
    function joinWindow() {
        if (!parentWindow || parentWindow.globalKpEditors.indexOf(root) >= 0)
            return
        parentWindow.globalKpEditors.push(root)
        parentWindow.updateGlobalKpEditorLength()
    }
    function leave() {
        if (deleted)
            return
        deleted = true
        // The handler lets the port go and drops the editor's view model.
        portEditorActions.portViewWidgetClosure(editorNumber)
        if (parentWindow)
            parentWindow.removeKeypanelEditor(root)
        Qt.callLater(root.destroy)
    }

    KPEditor {
        id: content
        property size kddockwidgets_min_size: Qt.size(340, -1)
        editorNumber: root.editorNumber
        parentWindow: root.parentWindow
        dock: root
        isOpen: root.isOpen
        isFocused: root.isFocused
        onCreateNewKeypanel: portNumber => root.createNewKeypanel(portNumber)
    }
}
