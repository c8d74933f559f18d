import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import "listKeys.js" as ListKeys
import App.OutsideText

// A list editor's toolbar: the member search with its popup of matches,
// copy, paste, the party line's talk and listen setters, and clear all
// after a confirmation. What does not fit folds into its "»" menu.
OverflowRow {
    id: root

    // The members that match the field's text (the editor's search proxy).
    property var searchModel: null
    required property string searchToolTip
    required property string searchHeadline
    // Picks the buttons' tooltips: 1 party line, 3 special list and group, 14 IFB special list.
    required property int toolbarEditor
    required property int clearDialogRole
    property bool isPartyLine: false
    readonly property alias searchText: searchField.text
    readonly property alias searchField: searchField
    readonly property alias matches: matchList
    // "match", "invalid" or "normal".
    readonly property string searchState: searchField.text === "" ? "normal"
                                        : matchList.count === 1 ? "match" : matchList.count === 0 ? "invalid" : "normal"

    signal copyClicked
    signal pasteClicked
    signal clearAllConfirmed
    signal scrollToMember(var modelId)
    signal setTalker(bool talker)
    signal setListener(bool listener)

    // The match the arrows came to, which a screen reader hears as focused
    // while the keyboard stays in the field; typing gives the field back its voice.
    property Item heardMatch: null

    function focusSearch() { searchField.forceActiveFocus() }
    function moveUp() { moveTo(matchList.currentIndex < 0 ? 0 : matchList.currentIndex - 1) }
    function moveDown() { moveTo(matchList.currentIndex < 0 ? 0 : matchList.currentIndex + 1) }
    function moveTo(row) {
        if (matchList.count > 0)
            heardMatch = ListKeys.moveCurrent(matchList, row)
    }
    function takeCurrent() {
        matchList.forceLayout()
        const entry = matchList.itemAtIndex(matchList.currentIndex)
        if (!entry || !entry.modelData.memberDetail) // qmllint disable type
            return
        root.scrollToMember(entry.modelData.memberDetail.id)
        matchPopup.close()
    }

    height: 54
    spacing: 8
    leftPadding: 4

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }

    TavroTextField {
        id: searchField
        objectName: "memberSearch"
        anchors.verticalCenter: parent.verticalCenter
        width: 128
        height: 26
        maximumLength: 8
        placeholderText: qsTr("Search for member")
        Accessible.name: placeholderText
        font: Fonts.control
        color: Style.textColor.normal
        background: Rectangle {
            color: Style.listBackgroundColor
            border.width: 1
            border.color: root.searchState === "match" ? Style.selectionBorderColor
                        : root.searchState === "invalid" ? Style.warningColor : Style.listBorderColor
        }
        onTextChanged: {
            if (text === "")
                matchPopup.close()
            else if (!matchPopup.opened)
                matchPopup.open()
        }
        onTextEdited: root.heardMatch = null
        readonly property Item announcedItem: matchPopup.opened ? root.heardMatch : null
        // Also while the matches show: they close with the emptied text.
        onActiveFocusChanged: if (!activeFocus) text = ""
        Keys.onUpPressed: root.moveUp()
        Keys.onDownPressed: root.moveDown()
        Keys.onReturnPressed: root.takeCurrent()
        Keys.onEnterPressed: root.takeCurrent()
        Keys.onEscapePressed: matchPopup.close()
        TavroToolTip {
            visible: searchField.hovered && searchField.text === ""
            headline: root.searchHeadline
            contentText: root.searchToolTip
        }
        GrayResetFilterButton {
            objectName: "memberSearchClear"
            visible: searchField.text !== ""
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            buttonSize: 16
            onClicked: searchField.text = ""
        }
        Popup {
            id: matchPopup
            objectName: "memberSearchPopup"
            y: searchField.height
            width: 300
            height: 160
            padding: 2
            focus: false
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
            background: Rectangle {
                color: Style.dialogs.dialogBackground
                border.color: Style.dialogs.borderColor
            }
            contentItem: ListView {
                id: matchList
                objectName: "memberSearchList"
                clip: true
                currentIndex: -1
                model: root.searchModel
                onCountChanged: currentIndex = count === 1 ? 0 : Math.min(currentIndex, count - 1)
                // A renamed member's row moved by itself stays current.
                CurrentRowKeeper {
                    view: matchList
                }
                delegate: Rectangle {
                    id: match
                    required property var modelData
                    required property int index
                    readonly property var detail: modelData ? modelData.memberDetail : null
                    // A match for a screen reader: the member's name and kind.
                    Accessible.role: Accessible.ListItem
                    Accessible.name: detail ? (Utility.getAlpha(detail, appModel.applicationAlphaLength) || "") + " "
                                              + Utility.resourceTypeToString(detail.role) : ""
                    Accessible.selectable: true
                    Accessible.selected: ListView.isCurrentItem
                    width: ListView.view.width
                    height: 20
                    color: ListView.isCurrentItem ? Style.listSelectionColor : "transparent"
                    Row {
                        x: 4
                        spacing: 12
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            width: 120
                            text: match.modelData.memberDetail
                                  ? OutsideText.shown(Utility.getAlpha(match.modelData.memberDetail, appModel.applicationAlphaLength)) : ""
                            textFormat: Text.PlainText
                            font: Fonts.control
                            color: Style.textColor.normal
                        }
                        Text {
                            textFormat: Text.PlainText
                            text: match.modelData.memberDetail ? Utility.resourceTypeToString(match.modelData.memberDetail.role) : ""
                            font: Fonts.control
                            color: Style.textColor.lessImportant
                        }
                    }
                    TapHandler {
                        onTapped: matchList.currentIndex = match.index
                        onDoubleTapped: {
                            matchList.currentIndex = match.index
                            root.takeCurrent()
                        }
                    }
                }
            }
        }
    }
    SeparatorBar { anchors.verticalCenter: parent.verticalCenter }
    ToolbarButtonEditor {
        objectName: "copyButton"
        anchors.verticalCenter: parent.verticalCenter
        role: 1
        editor: root.toolbarEditor
        buttonText: qsTr("Copy")
        onClicked: root.copyClicked()
    }
    ToolbarButtonEditor {
        objectName: "pasteButton"
        anchors.verticalCenter: parent.verticalCenter
        role: 2
        editor: root.toolbarEditor
        buttonText: qsTr("Paste")
        onClicked: root.pasteClicked()
    }
    SeparatorBar { anchors.verticalCenter: parent.verticalCenter }
    Text {
        readonly property bool overflowAvailable: root.isPartyLine
        textFormat: Text.PlainText
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("SET")
        font: Fonts.defaultBold
        color: Style.textColor.normal
    }
    Repeater {
        // Text, which setter, the value, tooltip, headline. The headline
        // names the row keys that toggle a member's flag: the buttons set
        // it and have no key of their own, so their menu entries show none.
        model: [[qsTr("Talker"), "talk", true, qsTr("Set selected member as talker."), qsTr("ALT + T")],
                [qsTr("Listener"), "listen", true, qsTr("Set selected member as listener."), qsTr("ALT + L")],
                [qsTr("Not Talker"), "talk", false, qsTr("Set selected member to not a talker."), qsTr("ALT + T")],
                [qsTr("Not Listener"), "listen", false, qsTr("Set selected member to not a listener."),
                 qsTr("ALT + L")]]
        delegate: ToolbarButton {
            required property var modelData
            readonly property bool overflowAvailable: root.isPartyLine
            objectName: "set" + modelData[0].replace(" ", "")
            anchors.verticalCenter: parent.verticalCenter
            contentText: modelData[0]
            toolTipText: modelData[3]
            onClicked: modelData[1] === "talk" ? root.setTalker(modelData[2]) : root.setListener(modelData[2])
        }
    }
    SeparatorBar {
        readonly property bool overflowAvailable: root.isPartyLine
        anchors.verticalCenter: parent.verticalCenter
    }
    ToolbarButtonEditor {
        objectName: "clearAllButton"
        anchors.verticalCenter: parent.verticalCenter
        type: ToolbarButton.Type.Danger
        role: 3
        editor: root.toolbarEditor
        buttonText: qsTr("Clear")
        onClicked: clearDialog.show()
    }
    EditorClearDialog {
        id: clearDialog
        objectName: "clearAllDialog"
        role: root.clearDialogRole
        onOkClicked: root.clearAllConfirmed()
    }
}
