import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import ClipboardAdapter 1.0

// A single-line text field. Escape during an edit puts the text the field
// had when it took the focus back (a field that `escapeClears` empties
// itself instead), keeps the focus and says `cancelled`; Escape with
// nothing to undo is left to what holds the field (its dialog closes), so
// the focus never drops to nothing.
TavroTextField {
    id: root

    property bool invalid: false
    property bool isContextMenuVisible: contextMenu.visible
    property string oldText: ""
    property bool cancelling: false
    property bool escapeClears: false
    property int radius: 5
    readonly property bool isMac: Qt.platform.os === "osx"

    signal pasteEvent
    signal clearEvent
    signal cancelled

    // At the pointer where it was clicked, else (from the keyboard) under
    // the field: always at the field, whatever the pointer elsewhere.
    function popupContextMenu(at) {
        pasteItem.enabled = clipboardAdapter.hasText
        const place = at !== undefined ? at : Qt.point(0, root.height)
        contextMenu.popup(root, place.x, place.y)
    }

    horizontalAlignment: TextInput.AlignHCenter
    font: Fonts.large
    // Disabled, it reads as a value shown, not a field to type into.
    color: !enabled ? Style.textColor.disabledEntry : invalid ? Colors.warning_dark
                                                            : activeFocus ? Colors.yellow : Colors.grey_text_2
    // The whole text is selected on focus.

    onActiveFocusChanged: {
        if (activeFocus) {
            cancelling = false
            oldText = text
            selectAll()
        } else {
            deselect()
        }
    }
    onTextEdited: cancelling = false
    Keys.onEscapePressed: event => {
        // Nothing typed to undo (a text the view set since counts as none).
        if (escapeClears ? text === "" : text === oldText || !canUndo) {
            event.accepted = false
            return
        }
        if (escapeClears)
            clear()
        // Undone rather than set, so a text the view binds stays bound.
        while (!escapeClears && canUndo && text !== oldText)
            undo()
        if (!escapeClears && text !== oldText)
            text = oldText
        cancelling = true
        selectAll()
        cancelled()
    }

    background: Rectangle {
        radius: root.radius
        color: root.enabled ? root.backgroundColor : "transparent"
        border.width: root.invalid || !root.enabled ? 1 : 0
        border.color: root.invalid ? Colors.warning_dark : Style.dialogs.borderColor
        ChangeIndicator {
            visible: root.changed
            size: ChangeIndicator.Size.Small
            x: parent.width - width / 2
            y: -height / 2
        }
    }

    QClipboard {
        id: clipboardAdapter
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: mouse => root.popupContextMenu(Qt.point(mouse.x, mouse.y))
    }
    MenuPopup {
        id: contextMenu
        objectName: "fieldContextMenu"
        width: 140
        ContextMenuItem {
            text: qsTr("Copy")
            shortcutText: root.isMac ? "\u2318C" : "Ctrl+C"
            enabled: root.text !== ""
            onTriggered: {
                if (root.selectedText !== "") {
                    root.copy()
                } else {
                    root.selectAll()
                    root.copy()
                    root.deselect()
                }
            }
        }
        ContextMenuItem {
            id: pasteItem
            text: qsTr("Paste")
            shortcutText: root.isMac ? "\u2318V" : "Ctrl+V"
            onTriggered: {
                root.paste()
                root.pasteEvent()
            }
        }
        ContextMenuItem {
            text: qsTr("Clear")
            shortcutText: "Esc"
            warning: true
            enabled: root.text !== ""
            onTriggered: {
                root.clear()
                root.clearEvent()
                root.forceActiveFocus()
            }
        }
    }
}
