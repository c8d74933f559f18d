import QtQuick
import QtQuick.Controls.Basic
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0

import "utility.js" as Utility
import App.OutsideText

// The keypanel editor's toolbar: the key search with its result popup, and
// the copy, paste and clear buttons with why a transfer sent nothing.
Rectangle {
    id: toolBar

    required property int editorNumber
    property var editorViewModel: null
    property int portIndex: 0
    property int displayMode: 0
    // The keypanel's own alpha length, used by the search when the setting asks for it.
    property int alphaLength: 0

    signal copyRequested
    signal pasteRequested

    // Return presses the focused button (copy, paste, clear), as Space does;
    // the key search keeps its own.
    function pressFocusedButton(event) {
        const focused = toolBar.Window.activeFocusItem
        const button = [copyButton, pasteButton, clearButton].find(candidate => candidate === focused)
        if (button)
            button.clicked()
        else
            event.accepted = false
    }
    Keys.onReturnPressed: event => toolBar.pressFocusedButton(event)
    Keys.onEnterPressed: event => toolBar.pressFocusedButton(event)

    function focusKeySearch() {
        keySearch.forceActiveFocus()
    }
    // The key search's choice: the key list shows its page with the key's
    // block selected and its quick edit open; the device view opens the
    // inspector on it where the device shows the key.
    function chooseSearchResult(entry) {
        if (!entry || !entry.keyAssignment || !entry.keyPanelKey || !entry.setupPage)
            return
        const page = entry.setupPage.setupPageIndex
        const keyIndex = entry.keyPanelKey.keyIndex
        const panel = entry.keyPanel
        const panelType = panel && panel.effectiveKeyPanel ? panel.effectiveKeyPanel.panelType : 0
        const family209 = panelType >= 209 && panelType <= 216
        const beltPack = (panelType >= 225 && panelType <= 228) || (panelType >= 277 && panelType <= 284)
        const hiddenOnDevice = family209 && !((keyIndex >= 0 && keyIndex <= 7) || (keyIndex >= 16 && keyIndex <= 23)) || beltPack && keyIndex > 3
        let mode = displayMode
        if (mode === 2 && (!panel || panel.keyPanelIndex === -1 || panelType === 0 || panelType === 1 || hiddenOnDevice)) {
            portEditorActions.openKeypanelEditorView(editorNumber)
            mode = 0
        }
        if (mode === 2) {
            const formFactor = editorViewModel.panelModeViewModel ? editorViewModel.panelModeViewModel.formFactor : 0
            if (formFactor === 6)
                portEditorActions.changeScreen(editorNumber, Math.floor((page * 16 + keyIndex) / 9))
            if (panelType >= 197 && panelType <= 200)
                portEditorActions.setActiveKeypanel(portIndex, entry.setupPage.assignedKeypanelIndex, editorNumber)
            keyBlockSelectionActions.clearSelectedKeyBlocks(editorNumber)
            portEditorActions.openKeyInspector(editorNumber, true, entry.keyPanelKey.id, entry.keyAssignment.id)
        } else {
            portEditorActions.setActiveSetupPage(portIndex, page, editorNumber)
            keyBlockSelectionActions.clearSelectedKeyBlocks(editorNumber)
            keyBlockSelectionActions.addSelectedKeyBlock(editorNumber, entry.keyAssignment.id, keyIndex)
        }
        portEditorActions.openQuickEdit(entry.keyAssignment.id, true)
        keySearch.text = ""
        keySearchPopup.close()
    }

    color: Colors.bgHeader

    RApplicationSettingsProxy {
        id: applicationSettings
        entityAlias: "applicationSettings"
    }
    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 8
        spacing: 8
        TavroTextField {
            id: keySearch
            objectName: "keySearchField"
            width: 160
            maximumLength: 8
            placeholderText: qsTr("Search for key")
            Accessible.name: placeholderText
            TavroToolTip { visible: keySearch.hovered; headline: Qt.platform.os === "osx" ? "CMD + F" : "CTRL + F"; contentText: qsTr("Search for key assignment.") }
            property int selectedRow: -1
            onTextChanged: {
                selectedRow = keySearchList.count === 1 ? 0 : -1
                if (text !== "")
                    keySearchPopup.open()
            }
            Keys.onEscapePressed: text = ""
            Keys.onUpPressed: selectedRow = Math.max(selectedRow - 1, 0)
            Keys.onDownPressed: selectedRow = Math.min(selectedRow + 1, keySearchList.count - 1)
            Keys.onReturnPressed: toolBar.chooseSearchResult(keySearchList.entryAt(selectedRow))
            Keys.onEnterPressed: toolBar.chooseSearchResult(keySearchList.entryAt(selectedRow))
            color: text === "" ? Colors.grey_text_2 : keySearchList.count === 0 ? Colors.warning_dark : keySearchList.count === 1 ? Colors.blue : Colors.grey_text_2
            KeySearchProxyModel {
                id: keySearchModel
                sourceModel: toolBar.editorViewModel ? toolBar.editorViewModel.pageSearchViewModels : null
                searchQuery: keySearch.text
                alphaFormat: applicationSettings.useKeyPanelAlphaLength ? toolBar.alphaLength : appModel.applicationAlphaLength
                minSearchLength: 0
            }
            Popup {
                id: keySearchPopup
                objectName: "keySearchPopup"
                y: keySearch.height
                width: toolBar.displayMode === 2 ? 350 : 300
                height: 160
                contentItem: ListView {
                    id: keySearchList
                    objectName: "keySearchList"
                    clip: true
                    model: keySearchModel
                    currentIndex: keySearch.selectedRow
                    function entryAt(row) {
                        const item = itemAtIndex(row)
                        return item ? item.entry : null // qmllint disable type
                    }
                    delegate: Rectangle {
                        required property var modelData
                        required property int index
                        readonly property var entry: modelData
                        readonly property var resource: entry && entry.keyAssignment ? entry.keyAssignment.keyAssignmentResource : null
                        width: ListView.view.width
                        height: 22
                        color: index === keySearch.selectedRow ? Colors.blue02 : "transparent"
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 4
                            textFormat: Text.PlainText
                            font: Fonts.defaultFont
                            color: Colors.grey_text_2
                            text: (parent.resource && activeIntercom.isTrunkingActive && parent.resource.matrixResource && parent.resource.matrixResource.matrixIndex !== 0 ? "\u21c4 " : "")
                                  + (parent.resource ? OutsideText.shown(Utility.getAlpha(parent.resource, keySearchModel.alphaFormat) || "") + "  " + Utility.resourceTypeToString(parent.resource.role) : "")
                                  + "  " + qsTr("Setup Page ") + (parent.entry && parent.entry.setupPage ? parent.entry.setupPage.setupPageIndex + 1 : "")
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: keySearch.selectedRow = index
                            onDoubleClicked: toolBar.chooseSearchResult(parent.entry)
                        }
                    }
                }
            }
        }
        TavroButton {
            id: copyButton
            objectName: "copyButton"
            text: qsTr("Copy")
            onClicked: toolBar.copyRequested()
        }
        TavroButton {
            id: pasteButton
            objectName: "pasteButton"
            text: qsTr("Paste")
            onClicked: toolBar.pasteRequested()
        }
        TavroButton {
            id: clearButton
            objectName: "clearButton"
            text: qsTr("Clear")
            danger: true
            onClicked: appActions.showClearKeypanelEditorWindow(true)
        }
        // Why a paste or drop sent nothing.
        Text {
            objectName: "transferRefused"
            anchors.verticalCenter: parent.verticalCenter
            readonly property string refused: toolBar.editorViewModel ? toolBar.editorViewModel.transferRefusedText : ""
            visible: refused !== ""
            text: refused
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: Colors.warning_dark
        }
    }
}
