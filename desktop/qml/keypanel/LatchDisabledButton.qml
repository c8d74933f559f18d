import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0

// A key's latch-disabled option for its talk or listen side: the picture
// shows the state (with a hover form), a frame the selection and a small
// marker a change not yet sent.
Item {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    // The key the control belongs to, said before its own name: a row of
    // keys otherwise reads as the same few names again and again.
    property string keyName: ""
    Accessible.name: (keyName !== "" ? keyName + ": " : "") + toolTipText
    Accessible.checkable: true
    Accessible.checked: status
    // Its selection frame, for a reader too.
    Accessible.selectable: true
    Accessible.selected: selected
    Accessible.onPressAction: clicked()

    enum Type { Talk, Listen }

    property bool status: false
    property bool changed: false
    property int type: LatchDisabledButton.Type.Talk
    property bool selected: false
    readonly property bool hovered: mouse.containsMouse
    readonly property string shortcutText: Qt.platform.os === "osx" ? "\u2318+D" : "CTRL+D"
    readonly property string toolTipText: (status ? qsTr("Latching is disabled") : qsTr("Latching is enabled")) + " " + shortcutText

    signal clicked()

    width: 26
    height: 24

    Image {
        objectName: "latchImage"
        anchors.fill: parent
        source: !root.status ? (root.hovered ? "latchDisabledDefaultHover.png" : "latchDisabledDefault.png")
                             : root.type === LatchDisabledButton.Type.Listen
                               ? (root.hovered ? "listenLatchDisabledOnHover.png" : "listenLatchDisabledOn.png")
                               : (root.hovered ? "talkLatchDisabledOnHover.png" : "talkLatchDisabledOn.png")
    }
    Rectangle {
        anchors.fill: parent
        visible: root.selected
        color: "transparent"
        border.width: 1
        border.color: Colors.selectionOn
    }
    ChangeIndicator {
        objectName: "latchChanged"
        visible: root.changed
        size: ChangeIndicator.Size.Small
        anchors.right: parent.right
        anchors.top: parent.top
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        TavroToolTip { visible: mouse.containsMouse; contentText: root.toolTipText }
        onClicked: {
            root.forceActiveFocus()
            root.clicked()
        }
    }
}
