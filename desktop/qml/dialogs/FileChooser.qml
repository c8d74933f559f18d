import QtQuick
import QtQuick.Window
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Qt.labs.folderlistmodel
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import FilePathAdapter 1.0
import "listKeys.js" as ListKeys

// The program's file chooser, a window of its own in front of the window that
// opened it: the file a save or an export writes, or, `opening`, the file an
// open, a merge or an import reads. What is typed is what is taken: Return
// takes it, the filter's extension is added when none is typed (to open, where
// no file of the name as typed is there), an existing file is written over
// only once confirmed, and a file that cannot be written or read is said
// here, before any transfer starts. Each use starts afresh: in its start
// folder, with its file name, and nothing of the use before.
Window {
    id: chooser
    objectName: "fileChooser"

    property bool opening: false
    // Without its dot: "kwb", "xlsx".
    property string extension: "kwb"
    property string filterText: ""
    property string acceptText: opening ? qsTr("Open") : qsTr("Save")
    // Where each use starts; the folder shown then follows the person.
    property url startFolder
    property url currentFolder
    property string fileName: ""
    readonly property string error: d.error
    readonly property bool confirmingOverwrite: d.overwritePath.length > 0

    signal accepted(string path)
    signal rejected

    function open() {
        d.error = ""
        d.overwritePath = ""
        d.done = false
        if (startFolder.toString() !== "") // qmllint disable type
            currentFolder = startFolder
        entries.currentIndex = -1
        nameField.text = fileName
        show()
        raise()
        requestActivate()
        nameField.forceActiveFocus()
        nameField.selectAll()
    }
    // Acts on the typed name as Save or Open does.
    function accept() {
        const target = opening ? filePathAdapter.resolveOpenTarget(currentFolder, nameField.text, extension)
                               : filePathAdapter.resolveSaveTarget(currentFolder, nameField.text, extension)
        d.error = target.error // qmllint disable type
        d.overwritePath = ""
        if (target.verdict === "folder") {
            currentFolder = target.url
            nameField.text = ""
        } else if (target.verdict === "overwrite") {
            d.overwritePath = target.path
        } else if (target.verdict === "write" || target.verdict === "read") {
            finish(target.path)
        }
    }
    function confirmOverwrite() {
        if (d.overwritePath.length > 0) finish(d.overwritePath)
    }
    function reject() {
        if (!visible) return
        close()
    }
    function finish(path) {
        d.done = true
        close()
        accepted(path)
    }

    width: 560
    height: 420
    modality: Qt.WindowModal
    flags: Qt.Dialog | Qt.FramelessWindowHint
    color: Style.dialogs.dialogBackground
    onClosing: {
        if (!d.done) rejected()
        d.done = false
    }

    // Modal: while it is open, the window it belongs to hands the focus back
    // to it, whoever activated that window (a click, or a view asking for focus).
    Connections {
        target: chooser.transientParent
        ignoreUnknownSignals: true
        function onActiveChanged() {
            if (chooser.visible && chooser.transientParent && chooser.transientParent.active) {
                chooser.raise()
                chooser.requestActivate()
            }
        }
    }
    QtObject {
        id: d
        property string error: ""
        property string overwritePath: ""
        property bool done: false
    }
    QFilePathAdapter {
        id: filePathAdapter
    }
    FolderListModel {
        id: folderModel
        folder: chooser.currentFolder
        nameFilters: ["*." + chooser.extension]
        showDirsFirst: true
        showDotAndDotDot: false
    }

    Shortcut {
        sequence: "Escape"
        onActivated: chooser.reject()
    }

    // Frameless, as every dialog of the program: its own title bar (which
    // moves it), its content and its button band.
    DialogTitleBar {
        id: titleBar
        width: parent.width
        title: chooser.title
        onCloseClicked: chooser.reject()
        DragHandler {
            target: null
            onActiveChanged: if (active) chooser.startSystemMove()
        }
    }
    ColumnLayout {
        x: 12
        y: titleBar.height + 10
        width: parent.width - 24
        height: footer.y - y - 10
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            ToolbarButton {
                objectName: "chooserUp"
                // Return presses a focused button, as Space does.
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                contentText: qsTr("Up")
                iconSource: enabled ? "chooserUp.png" : "chooserUpDisabled.png"
                iconBeforeText: true
                Accessible.name: qsTr("Parent folder")
                enabled: folderModel.parentFolder.toString().length > 0 // qmllint disable type
                onClicked: chooser.currentFolder = folderModel.parentFolder
            }
            Text {
                objectName: "chooserFolder"
                Layout.fillWidth: true
                text: filePathAdapter.getLocalFilePath(chooser.currentFolder)
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                color: Style.textColor.normal
                font: Fonts.defaultFont
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Style.listBackgroundColor
            border.color: Style.dialogs.borderColor
            // One Tab stop, or Down from the name field: the arrows, Home,
            // End and the page keys move in it, each row heard as it comes,
            // the name field follows a file's row, and Return takes the row
            // (a folder opens, a file is chosen).
            ListView {
                id: entries
                objectName: "chooserEntries"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: folderModel
                activeFocusOnTab: true
                keyNavigationEnabled: true
                highlightMoveDuration: 0
                ScrollBar.vertical: ScrollBar {}
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Files and folders")
                readonly property Item announcedItem: activeFocus ? currentItem : null
                onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
                // The current row's entry, read from the folder's model.
                function current(property) {
                    return folderModel.get(currentIndex, property)
                }
                onCurrentIndexChanged: {
                    if (currentIndex >= 0 && !current("fileIsDir") && activeFocus) {
                        nameField.text = current("fileName")
                        d.error = ""
                        d.overwritePath = ""
                    }
                }
                function take() {
                    if (currentIndex < 0 || currentIndex >= count)
                        return
                    if (current("fileIsDir")) {
                        chooser.currentFolder = current("fileUrl")
                        currentIndex = -1
                    } else {
                        nameField.text = current("fileName")
                        chooser.accept()
                    }
                }
                Keys.onReturnPressed: take()
                Keys.onEnterPressed: take()
                Keys.onPressed: event => {
                    const row = ListKeys.rowFor(event.key, currentIndex, count, ListKeys.pageRows(height, 26), false)
                    if (row >= 0) {
                        ListKeys.moveCurrent(entries, row)
                        event.accepted = true
                    }
                }
                delegate: ItemDelegate {
                    id: entry
                    required property bool fileIsDir
                    required property string fileName
                    required property url fileUrl
                    required property int index
                    width: ListView.view.width
                    height: 26
                    verticalPadding: 0
                    leftPadding: 8
                    highlighted: ListView.isCurrentItem
                    // The list is the Tab stop; its rows are moved to by the arrows.
                    focusPolicy: Qt.NoFocus
                    Accessible.role: Accessible.ListItem
                    Accessible.selectable: true
                    Accessible.selected: highlighted
                    // A folder's picture and a file's tell them apart.
                    contentItem: Row {
                        spacing: 8
                        Image {
                            objectName: "chooserEntryPicture"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16
                            height: 16
                            // White on a selected or hovered row: their colours leave the others too little contrast.
                            readonly property bool onColour: entry.highlighted || entry.hovered
                            source: entry.fileIsDir ? (onColour ? "chooserFolderSelected.png" : "chooserFolder.png")
                                                    : (onColour ? "chooserFileSelected.png" : "chooserFile.png")
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: entry.availableWidth - 24
                            text: entry.fileName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: entry.highlighted ? Style.textColor.hovered : Style.textColor.normal
                            font: Fonts.defaultFont
                        }
                    }
                    background: Rectangle {
                        color: entry.highlighted ? Style.listSelectionColor : entry.hovered ? Style.hoverColor : "transparent"
                    }
                    Accessible.name: (entry.fileIsDir ? qsTr("Folder") : qsTr("File")) + " " + fileName
                    onClicked: {
                        entries.forceActiveFocus(Qt.MouseFocusReason)
                        entries.currentIndex = entry.index
                        if (!entry.fileIsDir) nameField.text = entry.fileName
                    }
                    onDoubleClicked: {
                        if (entry.fileIsDir) {
                            chooser.currentFolder = entry.fileUrl
                        } else {
                            nameField.text = entry.fileName
                            chooser.accept()
                        }
                    }
                }
            }
            // The list's own ring, as every list has: its rows take no focus.
            FocusMark {
                anchors.fill: entries
                inside: true
                shown: entries.activeFocus
            }
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 8
            Text {
                text: qsTr("File name")
                textFormat: Text.PlainText
                color: Style.textColor.normal
                font: Fonts.defaultFont
            }
            TavroTextField {
                id: nameField
                objectName: "chooserName"
                Layout.fillWidth: true
                Accessible.name: qsTr("File name")
                placeholderText: qsTr("File name")
                onTextEdited: {
                    d.error = ""
                    d.overwritePath = ""
                }
                Keys.onReturnPressed: chooser.confirmingOverwrite ? chooser.confirmOverwrite() : chooser.accept()
                Keys.onEnterPressed: chooser.confirmingOverwrite ? chooser.confirmOverwrite() : chooser.accept()
                // Down goes to the list it names a row of.
                Keys.onDownPressed: {
                    if (entries.count > 0) {
                        entries.forceActiveFocus(Qt.TabFocusReason)
                        if (entries.currentIndex < 0)
                            entries.currentIndex = 0
                    }
                }
            }
            Text {
                text: qsTr("Type")
                textFormat: Text.PlainText
                color: Style.textColor.normal
                font: Fonts.defaultFont
            }
            Text {
                text: chooser.filterText
                textFormat: Text.PlainText
                color: Style.textColor.lessImportant
                font: Fonts.defaultFont
            }
        }
        Label {
            objectName: "chooserMessage"
            Layout.fillWidth: true
            visible: text.length > 0
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: chooser.confirmingOverwrite ? Colors.yellow : Colors.white
            font: Fonts.defaultBold
            text: chooser.confirmingOverwrite
                  ? qsTr("%1 already exists. Replace it?").arg(d.overwritePath)
                  : d.error
            background: Rectangle {
                color: chooser.confirmingOverwrite ? "transparent" : Colors.redA02
                radius: 2
            }
            padding: 4
        }
    }
    Rectangle {
        id: footer
        objectName: "buttonBar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 40
        color: Style.dialogs.toolbar
        DialogFooter {
            ToolbarButton {
                objectName: "chooserAccept"
                dialogRole: DialogFooter.Accept
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                contentText: chooser.confirmingOverwrite ? qsTr("Replace") : chooser.acceptText
                important: true
                enabled: nameField.text.trim().length > 0
                onClicked: chooser.confirmingOverwrite ? chooser.confirmOverwrite() : chooser.accept()
            }
            ToolbarButton {
                objectName: "chooserCancel"
                dialogRole: DialogFooter.Reject
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                contentText: qsTr("Cancel")
                onClicked: chooser.reject()
            }
        }
    }
}
