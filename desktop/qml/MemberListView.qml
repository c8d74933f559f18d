import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import ClipboardAdapter 1.0
import "utility.js" as Utility

// The members of a list editor's list, one row each: the member as a key,
// its descriptions and its remove button. The current row is the editor's
// selection; Delete removes it, Ctrl+V adds the clipboard's resource.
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

    signal addAssignment(var modelId)
    signal removeAssignment(var modelId)
    signal selectAssignment(var modelId)
    signal clearSelections
    signal createNewKeypanel(int portNumber)

    function blockAt(row) {
        const entry = root.itemAtIndex(row)
        return entry ? entry.block : null
    }
    function memberAt(row) {
        const entry = root.itemAtIndex(row)
        return entry ? entry.member : null
    }
    function currentResourceId() {
        const member = memberAt(root.currentIndex)
        return member && member.memberDetail ? member.memberDetail.id : null
    }
    function pasteFromClipboard() {
        if (!clipboard.hasKeyAssignmentResource() || clipboard.getMatrixIndex() !== 0)
            return
        if (root.allowedRoles.indexOf(clipboard.getRole()) < 0)
            return
        root.addAssignment(clipboard.getKeyAssignmentResource())
    }

    model: viewModel
    clip: true
    focus: true
    currentIndex: -1
    keyNavigationEnabled: true
    boundsBehavior: Flickable.StopAtBounds

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    QClipboard {
        id: clipboard
    }

    onCurrentIndexChanged: {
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
        for (let row = 0; row < root.count; ++row) {
            const member = memberAt(row)
            if (member && member.memberDetail && member.memberDetail.id === root.listViewModel.selectedResource) {
                root.currentIndex = row
                root.positionViewAtIndex(row, ListView.Center)
                if (root.scrollToNewlyAddedItem)
                    root.forceActiveFocus()
                break
            }
        }
    }
    Keys.onPressed: event => {
        const erase = event.key === Qt.Key_Delete || (Qt.platform.os === "osx" && event.key === Qt.Key_Backspace)
        if (erase && root.currentIndex >= 0) {
            root.removeAssignment(currentResourceId())
            event.accepted = true
        } else if (event.matches(StandardKey.Paste)) {
            root.pasteFromClipboard()
            event.accepted = true
        } else if ((event.modifiers & Qt.ControlModifier) && event.key === Qt.Key_G && root.currentIndex >= 0) {
            const block = blockAt(root.currentIndex)
            if (event.modifiers & Qt.ShiftModifier) {
                if (block.canOpenInNewEditor)
                    root.createNewKeypanel(block.number)
            } else {
                block.goToResource()
            }
            event.accepted = true
        } else if (event.matches(StandardKey.Copy) && root.currentIndex >= 0) {
            const member = memberAt(root.currentIndex)
            clipboard.clear()
            clipboard.setKeyAssignmentResource(member.memberDetail.id, member.memberDetail.role,
                                               member.memberDetail.matrixResource
                                               ? member.memberDetail.matrixResource.matrixIndex : 0)
            event.accepted = true
        }
    }

    delegate: Rectangle {
        id: row
        required property var modelData
        required property int index
        readonly property var member: modelData
        readonly property alias block: memberBlock
        readonly property bool isCurrent: ListView.isCurrentItem
        width: root.width
        height: 48
        color: isCurrent ? Style.listSelectionColor : rowHover.hovered ? Style.hoverColor : "transparent"

        HoverHandler {
            id: rowHover
        }
        TapHandler {
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onTapped: (point, button) => {
                root.currentIndex = row.index
                if (button === Qt.RightButton)
                    memberBlock.rightClicked()
            }
        }
        Row {
            x: 4
            spacing: 8
            anchors.verticalCenter: parent.verticalCenter
            ResourceKeyBlock {
                id: memberBlock
                model: row.member ? row.member.memberDetail : null
                alphaLength: appModel.applicationAlphaLength
                allowQuickEdit: false
                allowAdvanceSearch: false
                allowedRoles: root.allowedRoles
                isTalkKeyType: true
                showNull: false
                effectiveWidgetId: 5
                useInternalSelection: false
                selected: row.member ? row.member.isSelected : false
                changed: row.member ? row.member.hasChanged : false
                showColors: root.showColors
                showAssignmentInfo: root.showAssignmentInfo
                onMouseClicked: root.currentIndex = row.index
                onRightMouseClicked: root.currentIndex = row.index
                onOpenKeypanelEditor: port => root.createNewKeypanel(port)
            }
            ResourceDescriptionView {
                visible: root.showDescriptions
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
        GrayResetFilterButton {
            objectName: "removeMember"
            visible: row.isCurrent || rowHover.hovered
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            buttonSize: 20
            onClicked: root.removeAssignment(row.member && row.member.memberDetail ? row.member.memberDetail.id : null)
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
}
