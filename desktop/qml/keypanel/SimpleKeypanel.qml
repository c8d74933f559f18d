import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// A miniature of one setup page: per key its listen and first talk level as
// small colour marks and its number; the setup page manager draws it.
Item {
    id: root
    property var keyModel: null
    property bool hasChanges: false
    property int assignedKeypanelIndex: -1

    readonly property int keyCount: keyModel && keyModel.count !== undefined ? keyModel.count : 0
    // One keypanel's keys fill the miniature; a page may hold more.
    readonly property int shownKeys: Math.min(keyCount, 16)

    function columnWidth(index) {
        return index === 7 ? 28 : 21
    }
    function keyNumber(keyIndex) {
        return keyIndex + 1 + (assignedKeypanelIndex > 0 ? assignedKeypanelIndex * 16 : 0)
    }
    function firstOf(list) {
        return list && list.count > 0 ? list.getVisible(0) : null
    }

    implicitWidth: 378
    implicitHeight: 90
    clip: true

    Text {
        objectName: "noPageText"
        anchors.centerIn: parent
        visible: root.keyCount === 0
        text: qsTr("No page assigned")
        textFormat: Text.PlainText
        font: Fonts.defaultItalic
        color: Colors.grey_text_3
    }
    Column {
        visible: root.keyCount > 0
        x: 4
        y: 4
        spacing: 2
        Text {
            text: qsTr("Listen Keys")
            textFormat: Text.PlainText
            font: Fonts.extraSmall
            color: Style.textColor.lessImportant
        }
        Row {
            spacing: 1
            Repeater {
                model: root.shownKeys
                delegate: Column {
                    id: keyColumn
                    required property int index
                    readonly property var modelData: root.keyModel.getVisible(index)
                    readonly property var listen: root.firstOf(modelData ? modelData.listenAssignments : null)
                    readonly property var talk: root.firstOf(modelData ? modelData.talkAssignments : null)
                    objectName: "miniKey" + index
                    width: root.columnWidth(index)
                    spacing: 2
                    Rectangle {
                        width: 19
                        height: 11
                        color: keyColumn.listen && keyColumn.listen.keyAssignmentResource && keyColumn.listen.keyAssignmentResource.backgroundColor
                               ? keyColumn.listen.keyAssignmentResource.backgroundColor : "transparent"
                        border.width: 1
                        border.color: Colors.grey_text_3
                    }
                    Text {
                        objectName: "miniKeyNumber"
                        width: 19
                        horizontalAlignment: Text.AlignHCenter
                        text: keyColumn.modelData ? String(root.keyNumber(keyColumn.modelData.keyIndex)) : ""
                        textFormat: Text.PlainText
                        font: Fonts.extraSmall
                        // A page on no keypanel has no key numbers of its own:
                        // they are shown dimmed, still readable.
                        enabled: root.assignedKeypanelIndex !== -1
                        color: enabled ? Style.textColor.normal : Style.textColor.inactive
                    }
                    Rectangle {
                        width: 19
                        height: 11
                        color: keyColumn.talk && keyColumn.talk.keyAssignmentResource && keyColumn.talk.keyAssignmentResource.backgroundColor
                               ? keyColumn.talk.keyAssignmentResource.backgroundColor : "transparent"
                        border.width: 1
                        border.color: Colors.grey_text_3
                    }
                }
            }
        }
        Text {
            text: qsTr("Talk Keys")
            textFormat: Text.PlainText
            font: Fonts.extraSmall
            color: Style.textColor.lessImportant
        }
    }
    ChangeIndicator {
        objectName: "miniChanged"
        visible: root.hasChanges
        anchors.right: parent.right
        anchors.top: parent.top
    }
}
