import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import ClipboardAdapter 1.0
import "utility.js" as Utility
import "shortcutTexts.js" as Shortcuts
import "listKeys.js" as ListKeys

// The members of a list editor's list, one row each: the member as a key,
// what the editor adds to a row, its descriptions and its remove button.
// The current row is the editor's selection; Delete removes it, Ctrl+V adds
// the clipboard's resource, Ctrl+C copies it and Ctrl+G goes to it.
ListView {
    id: root

    property var viewModel: null
    property var listViewModel: null
    property bool extendedDescriptionsSupported: false
    property bool scrollToNewlyAddedItem: true
    property bool showColors: true
    property bool showAssignmentInfo: true
    property bool showDescriptions: true
    property string toolTipText: ""
    property string toolTipHeadline: ""
    required property var allowedRoles
    // The party line's list leaves Ctrl+V to its view.
    property bool pasteEnabled: true
    property int rowHeight: 48
    // Shown between a row's key and its descriptions; it reads `member`
    // (the row's member) and `rowIndex`.
    property Component rowExtras: null
    // What a reader hears of a member beside its name and descriptions (a
    // party line member's talk and listen), "" for nothing.
    property var memberState: member => ""

    signal addAssignment(var modelId)
    signal removeAssignment(var modelId)
    signal selectAssignment(var modelId)
    signal clearSelections
    signal createNewKeypanel(int portNumber)
    // Every key pressed on the list, before its own keys; accepting it
    // stops them.
    signal keyPressed(var event)

    function blockAt(row) {
        const entry = root.itemAtIndex(row)
        return entry ? entry.block : null // qmllint disable type
    }
    function memberAt(row) {
        const entry = root.itemAtIndex(row)
        return entry ? entry.member : null // qmllint disable type
    }
    function currentResourceId() {
        const member = memberAt(root.currentIndex)
        return member && member.memberDetail ? member.memberDetail.id : null
    }
    readonly property bool canPaste: clipboardHasAllowed()
    function clipboardHasAllowed() {
        return clipboard.hasKeyAssignmentResource() && clipboard.getMatrixIndex() === 0
               && root.allowedRoles.indexOf(clipboard.getRole()) >= 0
    }
    function pasteFromClipboard() {
        if (!clipboardHasAllowed())
            return
        const id = clipboard.getKeyAssignmentResource()
        root.addAssignment(id)
        root.scrollToItem(id)
    }
    function copyCurrent() {
        const member = memberAt(root.currentIndex)
        if (!member || !member.memberDetail)
            return
        clipboard.clear()
        clipboard.setKeyAssignmentResource(member.memberDetail.id, member.memberDetail.role,
                                           member.memberDetail.matrixResource
                                           ? member.memberDetail.matrixResource.matrixIndex : 0)
    }
    // Makes the member's row current and centres it.
    function scrollToItem(modelId, forceFocus) {
        for (let row = 0; row < root.count; ++row) {
            const member = memberAt(row)
            if (member && member.memberDetail && String(member.memberDetail.id) === String(modelId)) {
                root.currentIndex = row
                root.positionViewAtIndex(row, ListView.Center)
                if (forceFocus === undefined || forceFocus)
                    root.forceActiveFocus()
                return true
            }
        }
        return false
    }
    function openMenuAt(row) {
        root.currentIndex = row
        const block = blockAt(row)
        if (!block)
            return
        memberMenu.block = block
        memberMenu.popup()
    }

    model: viewModel
    clip: true
    focus: true
    // The list is one Tab stop: Up and Down (Home, End, Page Up and Down)
    // move its current row, the Menu key or Shift+F10 opens the row's menu.
    activeFocusOnTab: true
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Members")
    currentIndex: -1
    keyNavigationEnabled: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
        width: 8
        policy: root.contentHeight > root.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    QClipboard {
        id: clipboard
    }

    // The current row moved by a renamed member stays current: the editor's
    // selection does not change meanwhile.
    CurrentRowKeeper {
        id: currentKeeper
        view: root
    }
    onCurrentIndexChanged: {
        if (currentKeeper.placing)
            return
        const id = currentResourceId()
        if (id)
            root.selectAssignment(id)
        else
            root.clearSelections()
    }
    // A list that grows or shrinks brings the editor's selection into view.
    onCountChanged: {
        if (!root.listViewModel || !root.listViewModel.selectedResource
                || root.listViewModel.selectedResource.toString() === "{00000000-0000-0000-0000-000000000000}")
            return
        root.scrollToItem(root.listViewModel.selectedResource, root.scrollToNewlyAddedItem)
    }
    Keys.onPressed: event => {
        root.keyPressed(event)
        if (event.accepted)
            return
        const erase = event.key === Qt.Key_Delete || (Qt.platform.os === "osx" && event.key === Qt.Key_Backspace)
        const row = ListKeys.rowFor(event.key, root.currentIndex, root.count, ListKeys.pageRows(root.height, root.rowHeight))
        if (row >= 0) {
            root.currentIndex = row
            root.positionViewAtIndex(row, ListView.Contain)
        } else if ((event.key === Qt.Key_Menu || event.key === Qt.Key_F10 && event.modifiers === Qt.ShiftModifier)
                   && root.currentIndex >= 0) {
            const block = blockAt(root.currentIndex)
            if (block) {
                memberMenu.block = block
                memberMenu.popup(block, 0, block.height)
            }
        } else if (erase && root.currentIndex >= 0) {
            root.removeAssignment(currentResourceId())
        } else if (event.matches(StandardKey.Paste) && root.pasteEnabled) {
            root.pasteFromClipboard()
        } else if ((event.modifiers & Qt.ControlModifier) && event.key === Qt.Key_G && root.currentIndex >= 0) {
            const block = blockAt(root.currentIndex)
            if (event.modifiers & Qt.ShiftModifier) {
                if (block.canOpenInNewEditor)
                    root.createNewKeypanel(block.number)
            } else {
                block.goToResource()
            }
        } else if (event.matches(StandardKey.Copy) && root.currentIndex >= 0) {
            root.copyCurrent()
        } else {
            return
        }
        event.accepted = true
    }

    readonly property var shortcuts: Shortcuts.forPlatform(Qt.platform.os === "osx")
    MenuPopup {
        id: memberMenu
        objectName: "memberMenu"
        property var block: null
        width: 320
        ContextMenuItem {
            text: qsTr("Copy")
            shortcutText: root.shortcuts.copy
            onTriggered: root.copyCurrent()
        }
        ContextMenuItem {
            text: qsTr("Paste")
            shortcutText: root.shortcuts.paste
            enabled: root.canPaste
            onTriggered: root.pasteFromClipboard()
        }
        ContextMenuItem {
            text: qsTr("Clear")
            shortcutText: root.shortcuts.clear
            warning: true
            onTriggered: root.removeAssignment(root.currentResourceId())
        }
        ContextMenuSeparator {}
        ContextMenuItem {
            text: qsTr("Go to") + " " + (memberMenu.block ? memberMenu.block.alphaText : "")
            shortcutText: root.shortcuts.goTo
            enabled: memberMenu.block !== null && memberMenu.block.canGoTo
            onTriggered: memberMenu.block.goToResource()
        }
        ContextMenuItem {
            text: qsTr("Open") + " " + (memberMenu.block ? memberMenu.block.alphaText : "") + " " + qsTr("in new editor")
            shortcutText: root.shortcuts.openNew
            visible: memberMenu.block !== null && memberMenu.block.role === 0
            enabled: memberMenu.block !== null && memberMenu.block.canOpenInNewEditor
            onTriggered: root.createNewKeypanel(memberMenu.block.number)
        }
    }

    delegate: Rectangle {
        id: row
        required property var modelData
        required property int index
        readonly property var member: modelData
        readonly property alias block: memberBlock
        readonly property bool isCurrent: ListView.isCurrentItem
        readonly property var detail: member ? member.memberDetail : null
        // A row for a screen reader: the current row takes the list's focus,
        // and is heard by its member as the arrows come to it.
        Accessible.role: Accessible.ListItem
        Accessible.name: !detail ? "" : [memberBlock.keyText !== "" ? memberBlock.keyText : memberBlock.alphaText,
                                         root.memberState(member), detail.description,
                                         root.extendedDescriptionsSupported ? detail.descriptionEx : ""]
                                        .filter(part => part !== undefined && part !== "").join(", ")
        Accessible.selectable: true
        Accessible.selected: member ? member.isSelected === true : false
        Accessible.focusable: true
        width: root.width
        height: root.rowHeight
        color: isCurrent ? Style.listSelectionColor : rowHover.hovered ? Style.hoverColor : "transparent"

        HoverHandler {
            id: rowHover
        }
        TapHandler {
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onTapped: (point, button) => {
                if (button === Qt.RightButton)
                    root.openMenuAt(row.index)
                else
                    root.currentIndex = row.index
            }
        }
        Row {
            x: 4
            spacing: 8
            anchors.verticalCenter: parent.verticalCenter
            ResourceKeyBlock {
                id: memberBlock
                objectName: "memberBlock"
                // Reached through the list's current row, not by Tab one by one.
                activeFocusOnTab: false
                width: 78
                model: row.member ? row.member.memberDetail : null
                alphaLength: appModel.applicationAlphaLength
                allowQuickEdit: false
                allowAdvanceSearch: false
                allowedRoles: root.allowedRoles
                isTalkKeyType: true
                showNull: false
                effectiveWidgetId: 5
                useInternalSelection: false
                mouseAreaEnabled: false
                delegateRow: row.index
                dropKeys: []
                toolTipText: root.toolTipText
                toolTipHeadline: root.toolTipHeadline
                selected: row.member ? row.member.isSelected : false
                changed: row.member ? row.member.hasChanged : false
                showColors: root.showColors
                showAssignmentInfo: root.showAssignmentInfo
                onClearAssignment: root.removeAssignment(row.member.memberDetail.id)
                onOpenKeypanelEditor: port => root.createNewKeypanel(port)
            }
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                active: root.rowExtras !== null
                sourceComponent: root.rowExtras
                property var member: row.member
                property int rowIndex: row.index
            }
            ResourceDescriptionView {
                visible: root.showDescriptions && root.width > 280
                anchors.verticalCenter: parent.verticalCenter
                showNumbers: false
                description1Text: row.member && row.member.memberDetail ? row.member.memberDetail.description : ""
                isDescription1Changed: row.member && row.member.memberDetail
                                       ? row.member.memberDetail.description_changed : false
                showExtendedDescription: root.extendedDescriptionsSupported
                description2Text: row.member && row.member.memberDetail ? row.member.memberDetail.descriptionEx : ""
                isDescription2Changed: row.member && row.member.memberDetail
                                       ? row.member.memberDetail.descriptionEx_changed : false
            }
        }
        // Red on the selected row, grey on a hovered one.
        Rectangle {
            objectName: "removeMember"
            visible: row.isCurrent || rowHover.hovered
            readonly property bool danger: row.isCurrent
            signal clicked
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Remove Member")
            Accessible.onPressAction: clicked()
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            radius: 12
            color: danger ? Style.warningDarkColor : removeHover.hovered ? Style.hoverColor : Style.textColor.lessImportant
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: "\u2715"
                font: Fonts.extraSmall
                // Dark on the light grey circle of a hovered row.
                color: parent.danger || removeHover.hovered ? Style.textColor.normal : Style.windowBackgroundColor
            }
            onClicked: root.removeAssignment(row.member && row.member.memberDetail ? row.member.memberDetail.id : null)
            TapHandler {
                onTapped: parent.clicked()
            }
            TavroToolTip {
                visible: removeHover.hovered
                headline: qsTr("DEL")
                contentText: qsTr("Removes member")
            }
            HoverHandler {
                id: removeHover
            }
        }
    }
    // The list's mark while the keyboard is in it.
    FocusMark {
        parent: root
        anchors.fill: root
        inside: true
        shown: root.activeFocus
    }
}
