import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import AlphaUtilityAdapter 1.0
import "utility.js" as Utility
import "listKeys.js" as ListKeys
import App.OutsideText

// A key's quick search: a small field with the key's name; after a pause a
// short list of the resources matching the typed text opens under it. Enter,
// Tab or an arrow accepts an unambiguous match. The variants set `listModel`
// to their chain of proxies. A popup reports its choice once: the close that
// follows a choice sends nothing more.
Popup {
    id: root

    property string keyAssignmentId: ""
    property int currentIndex: -1
    property int searchFieldWidth: 90
    property int finalAlphaLength: 0
    property bool dropdownTimerTriggered: false
    property bool buttonPressed: false
    property var keyAssignmentResource: null
    property bool restoreParentItemFocus: true
    property bool escapePressed: false
    property alias searchBarText: searchField.text
    property alias quickSearchListView: listView
    property bool isTalkKey: false
    property bool useInputAlpha: false
    property var listModel: null
    // What the search assigns to, as a reader says it ("Key 3 talk").
    property string ownerName: ""
    // Pause after the last key press before the list opens (ms); tests shorten it.
    property int dropdownDelay: 1500

    // A choice (or a clear) was reported since the popup opened.
    property bool submitted: false
    readonly property bool listShown: searchField.text !== "" && dropdownTimerTriggered
    readonly property bool inputNamesUsed: activeIntercom.isInputAlphaEnabled && useInputAlpha
    // "valid", "invalid" or "active": the styling of the last result.
    property string fieldState: "active"
    // The row the arrows came to, which a screen reader hears as focused
    // while the keyboard stays in the field; typing gives the field back its voice.
    property Item heardRow: null

    signal openAdvancedSearch
    signal rightPress
    signal leftPress
    signal upPress
    signal downPress
    signal shiftRightPress
    signal shiftLeftPress
    signal shiftUpPress
    signal shiftDownPress
    signal tabPress
    signal backTabPress
    signal openAlpha
    signal openNewKpEditor
    signal focusKeySearch
    signal openPortSelector
    signal quickEdit(var modelId)
    signal advancedEdit(var modelId)
    signal clearAssignment
    signal helpFile
    signal controlPress(bool pressed)
    signal shiftPress(bool pressed)
    signal listenFilterActive

    function upperCased(text) {
        const ascii = applicationSettings.forceUpperCaseAlphasAscii && root.finalAlphaLength < 3
        const unicode = applicationSettings.forceUpperCaseAlphasUnicode && root.finalAlphaLength === 3
        return ascii || unicode ? text.toUpperCase() : text
    }
    function rowName(row) {
        if (!row)
            return ""
        if (root.inputNamesUsed && row.inputAlphaResource && row.keyAssignmentResource
                && row.keyAssignmentResource.role === 0 && row.keyAssignmentResource.matrixResource
                && row.keyAssignmentResource.matrixResource.matrixIndex === 0)
            return Utility.getAlpha(row.inputAlphaResource, root.finalAlphaLength)
        return row.keyAssignmentResource ? Utility.getAlpha(row.keyAssignmentResource, root.finalAlphaLength) : ""
    }
    function rowAt(index) {
        // Model changes reach the rows at the next layout; a quick typist is faster.
        listView.forceLayout()
        const item = listView.itemAtIndex(index)
        return item ? item.row : null // qmllint disable type
    }
    function rowId(index) {
        const row = rowAt(index)
        return row && row.keyAssignmentResource ? row.keyAssignmentResource.id : null
    }
    function onlyRowMatches() {
        return listView.count === 1 && rowName(rowAt(0)) === upperCased(searchField.text)
    }
    function report(modelId) {
        root.submitted = true
        root.reportedName = rowName(rowAt(listView.currentIndex))
        root.quickEdit(modelId)
    }
    // The name of the resource the last choice reported, "" for none: the
    // key says it until the gateway's answer shows it.
    property string reportedName: ""
    // The list's current row moved to `row`, in sight and heard.
    function moveTo(row) {
        if (listView.count > 0)
            root.heardRow = ListKeys.moveCurrent(listView, row)
    }

    function updateSearchFieldStyling(count) {
        if (count === 1 && rowName(rowAt(0)) === upperCased(searchField.text)) {
            root.fieldState = "valid"
            listView.currentIndex = 0
        } else if (count === 0) {
            root.fieldState = "invalid"
            listView.currentIndex = -1
            if (searchField.text !== "")
                root.listenFilterActive()
        } else {
            root.fieldState = "active"
            listView.currentIndex = 0
        }
    }

    // Whether the popup may close; reports the choice at most once.
    function submitEdit(enterPressed) {
        if (!root.buttonPressed || root.submitted)
            return true
        if (enterPressed && searchField.text === "") {
            root.submitted = true
            root.clearAssignment()
            return true
        }
        const current = listView.currentIndex >= 0 ? rowId(listView.currentIndex) : null
        if (current && root.listShown && (enterPressed || onlyRowMatches())) {
            report(current)
            return true
        }
        if (current && !root.listShown && onlyRowMatches()) {
            report(current)
            return true
        }
        return false
    }
    function closeAfter(signalToEmit) {
        signalToEmit()
        root.restoreParentItemFocus = false
        root.close()
    }

    width: listShown ? Math.max(listColumn.width, searchFieldWidth) : searchFieldWidth
    height: listShown ? listColumn.height + 22 : 22
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onAboutToShow: {
        root.submitted = false
        root.reportedName = ""
        root.heardRow = null
        root.buttonPressed = false
        root.escapePressed = false
        root.dropdownTimerTriggered = false
        root.restoreParentItemFocus = true
        searchField.text = root.inputNamesUsed ? alphaUtility.alpha
                                               : root.keyAssignmentResource
                                                 ? Utility.getAlpha(root.keyAssignmentResource, root.finalAlphaLength)
                                                 : ""
    }
    onOpened: {
        searchField.forceActiveFocus()
        searchField.selectAll()
    }
    onAboutToHide: {
        if (!root.escapePressed)
            root.submitEdit(false)
        root.escapePressed = false
        dropdownTimer.stop()
    }

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RApplicationSettingsProxy {
        id: applicationSettings
        entityAlias: "applicationSettings"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    QAlphaUtility {
        id: alphaUtility
        keyAssignmentResource: root.keyAssignmentResource
        alphaFormat: root.finalAlphaLength
        inputAlphas: appState.inputAlphaResources
        useInputAlpha: root.inputNamesUsed
        onAlphaChanged: {
            if (root.useInputAlpha && root.opened)
                searchField.text = alpha
        }
    }
    Timer {
        id: dropdownTimer
        interval: root.dropdownDelay
        onTriggered: root.dropdownTimerTriggered = true
    }

    // The field keeps the key's place and width; the list hangs under it in
    // a frame of its own, the menus' dark face, so that both stand out from
    // the grey editor they open over.
    background: null

    contentItem: Column {
        TavroTextField {
            id: searchField
            objectName: "quickSearchField"
            // Said with the key it assigns to, where the opener names one.
            Accessible.name: (root.ownerName !== "" ? root.ownerName + ": " : "") + qsTr("Quick assignment search")
            // Empty, it says what typing does.
            placeholderText: qsTr("Search")
            width: root.searchFieldWidth
            height: 22
            padding: 2
            leftPadding: 6
            rightPadding: 6
            font: Fonts.defaultFont
            color: root.fieldState === "valid" ? Style.textColor.selectionOn : Style.textColor.active
            background: Rectangle {
                color: Style.fieldBackgroundColor
                // Marked only beside the list that says why: no row matches.
                border.color: root.fieldState === "invalid" && root.listShown ? Style.warningColor : Style.menuDividerColor
            }
            onTextChanged: {
                const upper = root.upperCased(text)
                if (upper !== text) {
                    const cursor = cursorPosition
                    text = upper
                    cursorPosition = cursor
                }
            }
            onTextEdited: {
                root.heardRow = null
                root.updateSearchFieldStyling(listView.count)
            }
            readonly property Item announcedItem: root.listShown ? root.heardRow : null

            Keys.onPressed: event => {
                const shift = event.modifiers & Qt.ShiftModifier
                const control = event.modifiers & Qt.ControlModifier
                switch (event.key) {
                case Qt.Key_Return:
                case Qt.Key_Enter:
                    if (root.submitEdit(true))
                        root.close()
                    event.accepted = true
                    return
                case Qt.Key_Tab:
                    if (root.submitEdit(false))
                        root.closeAfter(root.tabPress)
                    event.accepted = true
                    return
                case Qt.Key_Backtab:
                    if (root.submitEdit(false))
                        root.closeAfter(root.backTabPress)
                    event.accepted = true
                    return
                case Qt.Key_Right:
                case Qt.Key_Left: {
                    const right = event.key === Qt.Key_Right
                    if (shift) {
                        console.debug(right ? "Shift+Right pressed in QuickSearch" : "Shift+Left pressed in QuickSearch")
                        if (right)
                            root.shiftRightPress()
                        else
                            root.shiftLeftPress()
                        root.close()
                        event.accepted = true
                    } else if (!control && root.submitEdit(false)) {
                        root.closeAfter(right ? root.rightPress : root.leftPress)
                        event.accepted = true
                    }
                    return
                }
                case Qt.Key_Up:
                case Qt.Key_Down: {
                    const down = event.key === Qt.Key_Down
                    if (shift) {
                        if (down)
                            root.shiftDownPress()
                        else
                            root.shiftUpPress()
                    } else if (root.listShown) {
                        // From no row to the first; the row the list stands
                        // on already is heard once the arrows come to it.
                        root.moveTo(listView.currentIndex < 0 ? 0 : listView.currentIndex + (down ? 1 : -1))
                    } else if (!control && root.submitEdit(false)) {
                        root.closeAfter(down ? root.downPress : root.upPress)
                    }
                    event.accepted = true
                    return
                }
                case Qt.Key_Home:
                case Qt.Key_End:
                case Qt.Key_PageUp:
                case Qt.Key_PageDown: {
                    // A page of rows; Home and End too once the arrows are
                    // on the rows, else they stay the text's.
                    const row = root.listShown ? ListKeys.rowFor(event.key, listView.currentIndex, listView.count,
                                                                 ListKeys.pageRows(listView.height, 18),
                                                                 root.heardRow === null) : -1
                    if (row >= 0) {
                        root.moveTo(row)
                        event.accepted = true
                    }
                    return
                }
                case Qt.Key_Escape:
                    root.escapePressed = true
                    root.close()
                    event.accepted = true
                    return
                case Qt.Key_F1:
                    root.helpFile()
                    event.accepted = true
                    return
                case Qt.Key_F2:
                    root.close()
                    if (typeof window !== "undefined" && window)
                        control ? window.setImFocus() : window.setKpFocus()
                    event.accepted = true
                    return
                case Qt.Key_Control:
                    root.controlPress(true)
                    return
                case Qt.Key_Shift:
                    root.shiftPress(true)
                    return
                }
                if (control && event.key === Qt.Key_H && shift && Qt.platform.os === "osx") {
                    root.helpFile()
                    event.accepted = true
                } else if (control && event.key === Qt.Key_G) {
                    if (typeof window === "undefined" || !window || !window.kpsHidden) {
                        if (shift)
                            root.openNewKpEditor()
                        else
                            root.openAlpha()
                    }
                    event.accepted = true
                } else if (control && event.key === Qt.Key_F) {
                    root.closeAfter(root.focusKeySearch)
                    event.accepted = true
                } else if (control && event.key === Qt.Key_L) {
                    root.closeAfter(root.openPortSelector)
                    event.accepted = true
                } else {
                    // A typed key: the list opens once typing pauses.
                    root.buttonPressed = true
                    dropdownTimer.restart()
                }
            }
            Keys.onReleased: event => {
                if (event.key === Qt.Key_Control)
                    root.controlPress(false)
                else if (event.key === Qt.Key_Shift)
                    root.shiftPress(false)
            }
        }
        Rectangle {
            id: listColumn
            objectName: "quickSearchList"
            readonly property int inset: 3
            // The rows are laid out while the list is hidden, so the
            // submission can read the only row.
            width: activeIntercom.isTrunkingActive ? 160 : 140
            height: root.listShown ? 160 + advancedButton.height + 2 * inset : 0
            clip: true
            color: Style.menuBackgroundColor
            border.color: Style.menuDividerColor

            ListView {
                id: listView
                objectName: "quickSearchListView"
                // Inside the frame with room around it, so that neither a
                // highlighted row nor a text touches it.
                x: listColumn.inset
                y: listColumn.inset
                width: parent.width - 2 * listColumn.inset
                height: 160
                model: root.listModel
                currentIndex: -1
                highlightMoveDuration: 200
                clip: true
                onCountChanged: root.updateSearchFieldStyling(count)
                onCurrentIndexChanged: root.currentIndex = currentIndex
                function choose() {
                    const id = root.rowId(currentIndex)
                    if (id)
                        root.report(id)
                    root.close()
                }
                Keys.onReturnPressed: choose()
                Keys.onEnterPressed: choose()
                EmptyListNote {
                    // Over the list's own area, not its flicked rows.
                    parent: listView
                    visible: listView.count === 0
                    text: qsTr("No name matches.")
                }
                highlight: Rectangle {
                    color: root.fieldState === "valid" ? Style.enabledColor : Style.listSelectionColor
                }
                delegate: Item {
                    id: rowItem
                    required property var modelData
                    required property int index
                    readonly property var row: modelData
                    readonly property string shownName: root.rowName(modelData)
                    readonly property string kindText: row && row.keyAssignmentResource
                                                       ? Utility.resourceTypeToString(row.keyAssignmentResource.role) : ""
                    readonly property bool remote: activeIntercom.isTrunkingActive && row && row.keyAssignmentResource
                                                   && row.keyAssignmentResource.matrixResource
                                                   && row.keyAssignmentResource.matrixResource.matrixIndex !== 0
                    // A row for a screen reader: the name, its kind, and where it lives.
                    Accessible.role: Accessible.ListItem
                    Accessible.name: shownName + " " + kindText + (remote ? " " + qsTr("remote") : "")
                    Accessible.selectable: true
                    Accessible.selected: ListView.isCurrentItem
                    // On the highlight, the colour that reads on it.
                    readonly property color textColor: ListView.isCurrentItem ? Style.textColor.hovered : Style.textColor.normal
                    width: listView.width
                    height: 18
                    Row {
                        // Its texts kept off the frame.
                        x: 5
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            width: 76
                            text: OutsideText.shown(rowItem.shownName)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Fonts.defaultFont
                            color: rowItem.textColor
                        }
                        Text {
                            textFormat: Text.PlainText
                            width: 50
                            text: rowItem.kindText
                            font: Fonts.defaultFont
                            color: rowItem.textColor
                        }
                        Text {
                            textFormat: Text.PlainText
                            visible: activeIntercom.isTrunkingActive
                            width: 18
                            text: rowItem.remote ? "R" : ""
                            font: Fonts.defaultFont
                            color: rowItem.textColor
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            listView.currentIndex = rowItem.index
                            listView.forceActiveFocus()
                        }
                        onDoubleClicked: {
                            listView.currentIndex = rowItem.index
                            const id = root.rowId(rowItem.index)
                            console.debug("Sending Assignment", id)
                            if (id)
                                root.report(id)
                            searchField.text = ""
                            root.close()
                        }
                    }
                }
            }
            AdvancedSearchButton {
                id: advancedButton
                objectName: "advancedSearchButton"
                anchors.top: listView.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                onClicked: {
                    root.openAdvancedSearch()
                    root.restoreParentItemFocus = false
                    root.close()
                }
            }
        }
    }

    // Named for a screen reader, which reads the popup as a dialog.
    PopupTitle {
        content: root.contentItem
        value: qsTr("Quick assignment")
    }
}
