import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// The number of pending changes of this session.
Rectangle {
    id: root

    // Read as the count it is: no Tab stop, nothing to press.
    Accessible.role: Accessible.StaticText
    Accessible.name: changes === 1 ? qsTr("1 pending change") : qsTr("%1 pending changes").arg(changes)
    Accessible.description: toolTipString
    Accessible.focusable: false

    property int changes: 0
    property string toolTipString: qsTr("The number of your changes in this session.\nPress \"Send All\" to send all changes to the Intercom.")

    width: 24
    height: 21
    color: "transparent"
    state: changes > 0 ? "On" : "Default"

    Text {
        id: count
        objectName: "pendingChangeCount"
        // No changes is said by the send button beside it: a lone 0 reads
        // as a value.
        visible: root.changes > 0
        anchors.centerIn: parent
        text: root.changes
        textFormat: Text.PlainText
        font: Fonts.control
        color: root.changes > 0 ? Style.pendingChangesColor : Style.textColor.lessImportant
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
    }
    TavroToolTip {
        visible: area.containsMouse
        headline: qsTr("Pending changes")
        contentText: root.toolTipString
    }
}
