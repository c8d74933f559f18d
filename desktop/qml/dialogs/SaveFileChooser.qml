import QtQuick
import QtQuick.Window
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Qt.labs.folderlistmodel
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import FilePathAdapter 1.0

// The chooser of the file a save or an export writes, a window of its own in
// front of the window that opened it. What is typed is what is written:
// Return saves it, the filter's extension is added when none is typed, an
// existing file is written over only once confirmed, and a file that cannot be
// written is said here, before any transfer starts.
Window {
    id: chooser
    objectName: "saveFileChooser"

    // Without its dot: "kwb", "xlsx".
    property string extension: "kwb"
    property string filterText: ""
    property string acceptText: qsTr("Save")
    property url currentFolder
    property string fileName: ""
    readonly property string error: d.error
    readonly property bool confirmingOverwrite: d.overwritePath.length > 0

    signal accepted(string path)
    signal rejected

    function open() {
        d.error = ""
        d.overwritePath = ""
        nameField.text = fileName
        show()
        raise()
        requestActivate()
        nameField.forceActiveFocus()
        nameField.selectAll()
    }
    // Acts on the typed name as Save does.
    function accept() {
        const target = filePathAdapter.resolveSaveTarget(currentFolder, nameField.text, extension)
        d.error = target.error // qmllint disable type
        d.overwritePath = ""
        if (target.verdict === "folder") {
            currentFolder = target.url
            nameField.text = ""
        } else if (target.verdict === "overwrite") {
            d.overwritePath = target.path
        } else if (target.verdict === "write") {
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
    minimumWidth: 420
    minimumHeight: 300
    modality: Qt.WindowModal
    flags: Qt.Dialog
    color: Colors.gray08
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

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Button {
                objectName: "saveChooserUp"
                // Return presses a focused button, as Space does.
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                text: qsTr("Up")
                Accessible.name: qsTr("Parent folder")
                enabled: folderModel.parentFolder.toString().length > 0 // qmllint disable type
                onClicked: chooser.currentFolder = folderModel.parentFolder
            }
            Label {
                Layout.fillWidth: true
                text: filePathAdapter.getLocalFilePath(chooser.currentFolder)
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                color: Colors.white
                font: Fonts.defaultFont
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Colors.gray09
            border.color: Colors.gray05
            ListView {
                id: entries
                objectName: "saveChooserEntries"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: folderModel
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    id: entry
                    required property bool fileIsDir
                    required property string fileName
                    required property url fileUrl
                    required property int index
                    width: ListView.view.width
                    highlighted: ListView.isCurrentItem
                    contentItem: Label {
                        text: (entry.fileIsDir ? "\u25B8 " : "") + entry.fileName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Colors.white
                        font: Fonts.defaultFont
                    }
                    background: Rectangle {
                        color: entry.highlighted ? Colors.blue02 : "transparent"
                    }
                    Accessible.name: fileName
                    onClicked: {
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
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 8
            Label {
                text: qsTr("File name")
                color: Colors.white
                font: Fonts.defaultFont
            }
            TextField {
                id: nameField
                objectName: "saveChooserName"
                Layout.fillWidth: true
                color: Colors.white
                placeholderTextColor: Style.textColor.placeholder
                // Selected as it opens: in the style's readable selection.
                selectionColor: Style.selectionColor
                selectedTextColor: Style.textColor.hovered
                font: Fonts.defaultFont
                Accessible.name: qsTr("File name")
                background: Rectangle {
                    color: Colors.gray09
                    border.color: nameField.activeFocus ? Colors.blue : Colors.gray05
                }
                onTextEdited: {
                    d.error = ""
                    d.overwritePath = ""
                }
                Keys.onReturnPressed: chooser.confirmingOverwrite ? chooser.confirmOverwrite() : chooser.accept()
                Keys.onEnterPressed: chooser.confirmingOverwrite ? chooser.confirmOverwrite() : chooser.accept()
            }
            Label {
                text: qsTr("Type")
                color: Colors.white
                font: Fonts.defaultFont
            }
            Label {
                text: chooser.filterText
                textFormat: Text.PlainText
                color: Colors.gray01
                font: Fonts.defaultFont
            }
        }
        Label {
            objectName: "saveChooserMessage"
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
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Button {
                objectName: "saveChooserAccept"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                text: chooser.confirmingOverwrite ? qsTr("Replace") : chooser.acceptText
                Accessible.name: text
                enabled: nameField.text.trim().length > 0
                onClicked: chooser.confirmingOverwrite ? chooser.confirmOverwrite() : chooser.accept()
            }
            Button {
                objectName: "saveChooserCancel"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                text: qsTr("Cancel")
                Accessible.name: text
                onClicked: chooser.reject()
            }
        }
    }
}
