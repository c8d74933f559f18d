import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0

import "listKeys.js" as ListKeys

// The pages of the editor's port, one row each; choosing one makes it the
// editor's active page (and leaves the setup page manager for the key list).
Popup {
    id: root
    property var setupPageSelectorWindowViewModel: null

    readonly property var port: setupPageSelectorWindowViewModel ? setupPageSelectorWindowViewModel.activePort : null
    readonly property int pageCount: port ? port.pageCount : 0
    readonly property int activePage: setupPageSelectorWindowViewModel ? setupPageSelectorWindowViewModel.activeSetupPageIndex : -1

    function focusRow(row) {
        rows.itemAt(row).forceActiveFocus(Qt.TabFocusReason)
    }
    function choose(row) {
        const editor = setupPageSelectorWindowViewModel
        if (!editor || !port)
            return
        portEditorActions.setActiveSetupPage(port.portIndex, row, editor.widgetId)
        if (editor.displayMode === 1)
            portEditorActions.openKeypanelEditorView(editor.widgetId)
        close()
    }

    width: 245
    height: 24 * pageCount + 8
    padding: 4
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Opened, the keyboard is on the active page's row: Up and Down move,
    // Space or Return choose, Escape closes.
    focus: true
    onOpened: {
        const row = rows.itemAt(Math.max(0, activePage))
        if (row)
            row.forceActiveFocus(Qt.TabFocusReason)
    }
    background: PopupBackground {}
    contentItem: Column {
        Repeater {
            id: rows
            model: root.pageCount
            delegate: ItemDelegate {
                id: pageRow
                required property int index
                objectName: "pageRow" + index
                width: 237
                height: 24
                // The name a reader says; the row draws its own texts.
                text: qsTr("Page ") + (index + 1)
                Accessible.checkable: true
                Accessible.checked: index === root.activePage
                Keys.onReturnPressed: root.choose(index)
                Keys.onEnterPressed: root.choose(index)
                Keys.onUpPressed: if (index > 0) root.focusRow(index - 1)
                Keys.onDownPressed: if (index < root.pageCount - 1) root.focusRow(index + 1)
                Keys.onPressed: event => {
                    const row = ListKeys.rowFor(event.key, index, root.pageCount, ListKeys.pageRows(root.availableHeight, 24))
                    if (row >= 0)
                        root.focusRow(row)
                    event.accepted = row >= 0
                }
                background: Rectangle {
                    color: pageRow.hovered || pageRow.down ? Style.hoverColor : "transparent"
                }
                contentItem: Row {
                    spacing: 6
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 14
                        source: pageRow.index === root.activePage ? "checkedRadioButton.png" : "uncheckedRadioButton.png"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Page ") + (pageRow.index + 1)
                        textFormat: Text.PlainText
                        font: Fonts.defaultBold
                        color: pageRow.hovered ? Style.textColor.hovered : Style.textColor.normal
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Setup Page")
                        textFormat: Text.PlainText
                        font: Fonts.extraSmall
                        color: pageRow.hovered ? Style.textColor.hovered : Style.textColor.lessImportant
                    }
                }
                onClicked: root.choose(index)
                FocusMark {
                    inside: true
                    shown: pageRow.visualFocus
                }
            }
        }
    }

    // Named for a screen reader, which reads the popup as a dialog.
    PopupTitle {
        content: root.contentItem
        value: qsTr("Setup pages")
    }
}
