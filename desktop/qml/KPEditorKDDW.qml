// STUB in part until the docking of keypanel editors lands: a keypanel
// editor dock widget with the members the main window sets and reads, around
// the editor's content.
import QtQuick
import Ardo.Docking
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import "utility.js" as Utility

DockWidget {
    id: root

    property var parentWindow: null
    property int editorNumber: 100
    property bool deleted: false
    property bool hidden: false
    property var portEditorViewModel: ({ portIndex: -1 })
    property alias focusArea: guest

    signal createNewKeypanel(int portIndex)

    uniqueName: "Keypanel Editor " + editorNumber
    title: editor.item ? editor.item.title : "Keypanel Editor " + editorNumber + ";" + editorNumber

    // Closed by the user rather than hidden by the header: the editor goes.
    onIsOpenChanged: {
        if (isOpen || hidden || deleted || !parentWindow)
            return
        deleted = true
        // The handler lets the port go and drops the editor's view model.
        portEditorActions.portViewWidgetClosure(root.editorNumber)
        parentWindow.removeKeypanelEditor(root)
        Qt.callLater(root.destroy)
    }

    FocusScope {
        id: guest
        Keys.onPressed: event => Utility.HandleCommonKeyPressEvent(event, root.parentWindow)
        Rectangle {
            anchors.fill: parent
            color: Style.windowBackgroundColor
        }
        Loader {
            id: editor
            anchors.fill: parent
            Component.onCompleted: setSource("KPEditor.qml", { editorNumber: root.editorNumber })
        }
    }
}
