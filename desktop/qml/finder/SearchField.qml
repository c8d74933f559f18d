import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import ClipboardAdapter 1.0

// The search text of the resource finder and of the advanced search dialogs,
// with the search options, copy and paste, and the remembered searches. A
// finished edit is remembered through searchOptionActions (advanced searches
// are not recorded there).
Rectangle {
    id: root

    property alias text: input.text
    property alias textInput: input
    property var searchModel: null
    property bool isAdvancedSearch: false
    property alias toolTipText: fieldToolTip.contentText
    readonly property int textLength: input.text.length
    readonly property int target: isAdvancedSearch ? 1 : 0
    readonly property bool matchCase: searchModel ? searchModel.isMatchCaseActive : false
    readonly property bool wholeWord: searchModel ? searchModel.isWholeWordActive : false
    readonly property bool excludeMatches: searchModel ? searchModel.isExcludeMatchesActive : false

    signal returnEnterPressed
    signal textEdited

    function copyText() {
        if (input.selectedText !== "") {
            input.copy()
        } else {
            input.selectAll()
            input.copy()
            input.deselect()
        }
    }
    function pasteText() {
        input.paste()
    }
    function clearText() {
        input.text = ""
    }
    function chooseTerm(term) {
        input.text = term
        searchOptionActions.addSearchTerm(root.target, term)
    }
    function toggleOptionsMenu() {
        if (optionsMenu.visible)
            optionsMenu.close()
        else
            optionsMenu.popup(menuButton, 0, menuButton.height)
    }
    function toggleMatchCase() { searchOptionActions.activateMatchCase(root.target, !root.matchCase) }
    function toggleWholeWord() { searchOptionActions.activateWholeWord(root.target, !root.wholeWord) }
    function toggleExcludeMatches() { searchOptionActions.activateExcludeMatches(root.target, !root.excludeMatches) }

    implicitHeight: 32
    color: Style.windowBackgroundColor
    state: "multiple"
    states: [
        State { name: "multiple" },
        State { name: "none" },
        State { name: "one" }
    ]
    readonly property color stateColor: !isAdvancedSearch || state === "multiple" ? Style.textColor.normal
                                        : state === "none" ? Style.warningColor : Style.enabledColor

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    QClipboard {
        id: clipboard
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.margins: 4
        color: "transparent"
        radius: 2
        border.color: root.isAdvancedSearch && root.state !== "multiple" ? root.stateColor : Style.outlineColor

        // The field draws no frame of its own: the mark goes round the search bar.
        FocusMark {
            shown: input.activeFocus
        }

        TavroTextField {
            id: input
            objectName: "searchFieldInput"
            // The mark goes round the search bar.
            showsFocusMark: false
            anchors.left: parent.left
            anchors.right: buttons.left
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: TextInput.AlignHCenter
            placeholderText: qsTr("Search Name or Description")
            color: root.stateColor
            background: null
            onActiveFocusChanged: if (activeFocus) selectAll()
            onTextChanged: root.textEdited()
            onEditingFinished: searchOptionActions.addSearchTerm(root.target, text)
            // Escape clears the search; an empty one leaves Escape to what
            // holds the field (an advanced search closes).
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Escape) {
                    event.accepted = input.text !== ""
                    root.clearText()
                } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && root.isAdvancedSearch
                           && root.state === "one") {
                    root.returnEnterPressed()
                }
            }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: contextMenu.popup()
            }
            TavroToolTip {
                id: fieldToolTip
                visible: input.hovered
                contentText: qsTr("Enter text to match Name or description text to find matching assignable resources")
            }
        }

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            ResetFilterButton {
                objectName: "searchClearButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: input.text !== ""
                buttonSize: 18
                imagePadding: 4
                // It goes with the text: the keyboard stays in the field.
                onClicked: {
                    input.forceActiveFocus()
                    root.clearText()
                }
            }
            Item {
                width: 24
                height: 1
                visible: excludeButton.visible
            }
            SearchOptionButton {
                id: matchCaseButton
                objectName: "matchCaseButton"
                type: SearchOptionButton.Type.MatchCase
                state: root.matchCase ? "On" : "Default"
                onClicked: root.toggleMatchCase()
                TavroToolTip {
                    visible: matchCaseButton.hovered
                    contentText: root.matchCase ? qsTr("Match upper/lower case exactly") : qsTr("Ignore upper/lower case")
                }
            }
            SearchOptionButton {
                id: wholeWordButton
                objectName: "wholeWordButton"
                type: SearchOptionButton.Type.WholeWord
                state: root.wholeWord ? "On" : "Default"
                onClicked: root.toggleWholeWord()
                TavroToolTip {
                    visible: wholeWordButton.hovered
                    contentText: root.wholeWord ? qsTr("Match whole words only") : qsTr("Match any occurence")
                }
            }
            SearchOptionButton {
                id: excludeButton
                objectName: "excludeMatchesButton"
                type: SearchOptionButton.Type.ExcludeMatches
                visible: root.excludeMatches
                state: root.excludeMatches ? "On" : "Default"
                onClicked: root.toggleExcludeMatches()
                TavroToolTip {
                    visible: excludeButton.hovered
                    contentText: root.excludeMatches ? qsTr("Exclude matching items from results")
                                                     : qsTr("Show matching results")
                }
            }
            Rectangle {
                id: menuButton
                objectName: "searchMenuButton"
                width: 24
                height: 24
                radius: 2
                enabled: !optionsMenu.visible
                color: menuArea.containsMouse ? Style.hoverColor : "transparent"
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Search options and history")
                Accessible.onPressAction: root.toggleOptionsMenu()
                activeFocusOnTab: true
                Keys.onSpacePressed: root.toggleOptionsMenu()
                Keys.onReturnPressed: root.toggleOptionsMenu()
                Keys.onEnterPressed: root.toggleOptionsMenu()
                FocusMark {
                    inside: true
                }
                Image {
                    anchors.centerIn: parent
                    width: 14
                    height: 14
                    source: "hamburgerVectorIcon_Default.png"
                }
                MouseArea {
                    id: menuArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: root.toggleOptionsMenu()
                }
                TavroToolTip {
                    visible: menuArea.containsMouse
                    contentText: qsTr("Search options and history")
                }
            }
        }
    }

    MenuPopup {
        id: contextMenu
        objectName: "finderSearchMenu"
        ContextMenuItem {
            text: qsTr("Copy") + "\t" + qsTr("Ctrl+C")
            enabled: input.text !== ""
            onTriggered: root.copyText()
        }
        ContextMenuItem {
            text: qsTr("Paste") + "\t" + qsTr("Ctrl+V")
            enabled: clipboard.getText() !== ""
            onTriggered: root.pasteText()
        }
        ContextMenuItem {
            objectName: "finderSearchClearEntry"
            text: qsTr("Clear") + "\t" + qsTr("Esc")
            warning: true
            enabled: input.text !== ""
            onTriggered: root.clearText()
        }
    }

    MenuPopup {
        id: optionsMenu
        objectName: "searchOptionsMenu"
        ContextMenuItem {
            text: qsTr("Match Case")
            showToggleSwitch: true
            toggleSwitchState: root.matchCase
            onTriggered: root.toggleMatchCase()
            onToggled: root.toggleMatchCase()
        }
        ContextMenuItem {
            text: qsTr("Whole Word")
            showToggleSwitch: true
            toggleSwitchState: root.wholeWord
            onTriggered: root.toggleWholeWord()
            onToggled: root.toggleWholeWord()
        }
        ContextMenuItem {
            text: qsTr("Exclude Matches")
            showToggleSwitch: true
            toggleSwitchState: root.excludeMatches
            onTriggered: root.toggleExcludeMatches()
            onToggled: root.toggleExcludeMatches()
        }
        ContextMenuSeparator {}
        ContextMenuItem {
            text: qsTr("Copy")
            enabled: input.text !== ""
            onTriggered: root.copyText()
        }
        ContextMenuItem {
            text: qsTr("Paste")
            enabled: clipboard.getText() !== ""
            onTriggered: root.pasteText()
        }
        ContextMenuItem {
            text: qsTr("Clear")
            warning: true
            enabled: input.text !== ""
            onTriggered: root.clearText()
        }
        ContextMenuSeparator {}
        // The remembered searches go here, the newest first.
        ContextMenuItem {
            objectName: "clearSearchHistoryEntry"
            text: qsTr("Clear search history")
            warning: true
            enabled: appState.resourceSearchTerms.count > 0
            onTriggered: {
                searchOptionActions.clearSearchHistory(root.target)
                root.clearText()
            }
        }
    }
    Instantiator {
        model: appState.resourceSearchTerms
        delegate: ContextMenuItem {
            required property var modelData
            objectName: "searchTermEntry"
            text: modelData ? modelData.searchTerm : ""
            onTriggered: root.chooseTerm(text)
        }
        onObjectAdded: (index, object) => optionsMenu.insertItem(8, object)
        onObjectRemoved: (index, object) => optionsMenu.removeItem(object)
    }
}
