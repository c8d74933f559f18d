import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility

// The frame the four list editors share: which list is shown with its
// pending changes, send and clear, the sort choice and the member list. The
// editor gives the list, the sorted members, and what a member row and the
// area beside the list show of its own.
Rectangle {
    id: root

    property var parentWindow: null
    property bool dockWidgetFocus: false
    property string focusedWidget: ""
    property var focusedComponent: null

    property string kindText: ""
    property var activeList: null
    property var sortedMembers: null
    // The members the toolbar's search lets through, over the sorted ones.
    property var searchedMembers: sortedMembers
    readonly property alias searchText: searchField.text
    property var selectedResource: undefined
    property bool isSortedByAlpha: false
    property Component rowExtras: null
    default property alias sideContent: side.data

    signal sendChanges
    signal clearChanges
    signal removeMember(var resourceId)
    signal selectMember(var resourceId)
    // The toolbar's paste or Ctrl+V: the editor reads the clipboard.
    signal paste
    signal createNewKeypanel(int portIndex)

    readonly property bool listShown: activeList !== null && activeList.resourceIndex > 0
    readonly property int pendingChanges: activeList !== null ? activeList.pendingChangesCount : 0

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RFileModeModelProxy {
        id: fileMode
        entityAlias: "fileModeModel"
    }

    color: Style.windowBackgroundColor
    Keys.onPressed: event => {
        if (event.key === Qt.Key_V && (event.modifiers & Qt.ControlModifier)) {
            root.paste()
            event.accepted = true
            return
        }
        Utility.HandleCommonKeyPressEvent(event, root.parentWindow)
    }

    Column {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 6 }
        spacing: 4
        Row {
            spacing: 8
            Text {
                objectName: "listTitle"
                text: root.listShown ? root.kindText + " " + root.activeList.resourceIndex + "  "
                                       + Utility.getAlpha(root.activeList.resourceDetail, appModel.applicationAlphaLength)
                                     : root.kindText
                textFormat: Text.PlainText
                font: Fonts.control
                color: Style.textColor.normal
            }
            Text {
                objectName: "pendingText"
                visible: root.pendingChanges > 0
                text: qsTr("%1 pending").arg(root.pendingChanges)
                textFormat: Text.PlainText
                font: Fonts.control
                color: Colors.orange1
            }
        }
        Row {
            spacing: 6
            ActionButton {
                objectName: "sendButton"
                text: qsTr("SEND")
                enabled: root.pendingChanges > 0 && !fileMode.isInFileMode
                onClicked: root.sendChanges()
            }
            ActionButton {
                objectName: "clearButton"
                text: qsTr("CLEAR")
                enabled: root.pendingChanges > 0
                onClicked: root.clearChanges()
            }
            TextField {
                id: searchField
                objectName: "searchField"
                width: 120
                height: 24
                placeholderText: qsTr("Search")
                font: Fonts.control
            }
            ActionButton {
                objectName: "pasteButton"
                text: qsTr("Paste")
                enabled: root.listShown
                onClicked: root.paste()
            }
            ActionButton {
                objectName: "sortButton"
                text: root.isSortedByAlpha ? qsTr("Name") : qsTr("Index")
                onClicked: root.isSortedByAlpha = !root.isSortedByAlpha
            }
        }
    }

    Row {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: 6 }
        spacing: 6
        visible: root.listShown
        ListView {
            id: members
            objectName: "memberList"
            width: parent.width - side.width - parent.spacing
            height: parent.height
            clip: true
            model: root.searchedMembers
            delegate: Rectangle {
                id: row
                required property var modelData
                width: ListView.view.width
                height: 26
                color: modelData.isSelected ? Style.selectionColor : "transparent"
                border.width: modelData.hasChanged ? 1 : 0
                border.color: Colors.orange1
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.selectMember(row.modelData.memberDetail.id)
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 4
                    spacing: 8
                    Text {
                        width: 40
                        text: row.modelData.memberDetail.keyAssignmentIndex
                        textFormat: Text.PlainText
                        font: Fonts.control
                        color: Style.textColor.normal
                    }
                    Text {
                        width: 90
                        text: Utility.getAlpha(row.modelData.memberDetail, appModel.applicationAlphaLength)
                        textFormat: Text.PlainText
                        font: Fonts.control
                        color: Style.textColor.normal
                    }
                    Loader {
                        property var member: row.modelData
                        sourceComponent: root.rowExtras
                    }
                    ActionButton {
                        objectName: "removeButton"
                        text: "x"
                        onClicked: root.removeMember(row.modelData.memberDetail.id)
                    }
                }
            }
        }
        Column {
            id: side
            spacing: 8
        }
    }
}
