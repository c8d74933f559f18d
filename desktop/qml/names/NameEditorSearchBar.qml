// The name editor's search: the field, its clear button and right-click
// menu, and the three option buttons drawn from the view model.
import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

Row {
    id: root

    property var viewModel: null
    readonly property alias field: searchField

    // Alt+M, which the field would otherwise type.
    signal maximizeRequested

    function focusSearch() {
        searchField.forceActiveFocus();
    }
    // The selected text, or all of it when nothing is selected.
    function copyText() {
        if (searchField.selectedText.length > 0) {
            searchField.copy();
            return;
        }
        const start = searchField.cursorPosition;
        searchField.selectAll();
        searchField.copy();
        searchField.deselect();
        searchField.cursorPosition = start;
    }

    spacing: 6

    TavroTextField {
        id: searchField
        objectName: "nameSearchField"
        width: 200
        anchors.verticalCenter: parent.verticalCenter
        placeholderText: qsTr("Search...")
        Accessible.name: qsTr("Search names")
        text: root.viewModel ? root.viewModel.searchText : ""
        rightPadding: clearButton.visible ? clearButton.width + 4 : 6
        onTextChanged: nameEditorActions.updateSearchText(text)
        onActiveFocusChanged: if (activeFocus) selectAll()
        Keys.onPressed: event => {
            if ((event.modifiers & Qt.AltModifier) && event.key === Qt.Key_M) {
                root.maximizeRequested();
                event.accepted = true;
            }
        }

        ToolButton {
            id: clearButton
            objectName: "searchClearButton"
            visible: searchField.text.length > 0
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            // A mouse control inside the field: Tab goes on to the options.
            focusPolicy: Qt.NoFocus
            text: "\u2715"
            // Said by what it does, not by its glyph.
            Accessible.name: qsTr("Clear search")
            onClicked: searchField.clear()
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: searchMenu.popup()
        }
        MenuPopup {
            id: searchMenu
            objectName: "searchContextMenu"
            ContextMenuItem {
                objectName: "searchCopyItem"
                text: qsTr("Copy")
                enabled: searchField.text.length > 0
                onTriggered: root.copyText()
            }
            ContextMenuItem {
                objectName: "searchPasteItem"
                text: qsTr("Paste")
                enabled: searchField.canPaste
                onTriggered: searchField.paste()
            }
            ContextMenuItem {
                objectName: "searchClearItem"
                text: qsTr("Clear") + "\tEsc"
                enabled: searchField.text.length > 0
                onTriggered: searchField.clear()
            }
        }
    }
    Repeater {
        model: root.viewModel ? [
            { name: "matchCase", text: "Aa", tip: qsTr("Match case"), on: root.viewModel.isMatchCaseActive,
              act: () => nameEditorActions.isMatchCaseActive(!root.viewModel.isMatchCaseActive) },
            { name: "wholeWord", text: "W", tip: qsTr("Whole word"), on: root.viewModel.isWholeWordActive,
              act: () => nameEditorActions.isWholeWordActive(!root.viewModel.isWholeWordActive) },
            { name: "excludeMatches", text: "!", tip: qsTr("Exclude matches"), on: root.viewModel.isExcludeMatchesActive,
              act: () => nameEditorActions.isExcludeMatchesActive(!root.viewModel.isExcludeMatchesActive) }] : []
        delegate: TavroButton {
            id: searchOption
            required property var modelData
            objectName: "searchOption_" + modelData.name
            anchors.verticalCenter: parent.verticalCenter
            text: modelData.text
            // Said by what it does, not by its sign.
            Accessible.name: modelData.tip
            checkable: true
            checked: modelData.on
            TavroToolTip { visible: searchOption.hovered; contentText: searchOption.modelData.tip }
            onClicked: modelData.act()
        }
    }
}
