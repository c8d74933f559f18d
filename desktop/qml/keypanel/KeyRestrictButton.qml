import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0

// A key's restriction for the keypanel user: a closed lock while restricted,
// an open one otherwise (each with a hover form), a frame the selection and a
// small marker a change not yet sent.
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

    property bool status: false
    property bool changed: false
    property bool selected: false
    readonly property bool hovered: mouse.containsMouse
    readonly property string shortcutText: Qt.platform.os === "osx" ? "\u2318+R" : "CTRL+R"
    readonly property string toolTipText: (status ? qsTr("Keypanel user changes restricted") : qsTr("Keypanel user changes allowed")) + " " + shortcutText

    signal clicked()

    width: 26
    height: 24

    Image {
        objectName: "restrictImage"
        anchors.fill: parent
        source: root.status ? (root.hovered ? "greenClosedLockBorder.png" : "greenClosedLock.png")
                            : (root.hovered ? "greyOpenLockBorder.png" : "greyOpenLock.png")
    }
    Rectangle {
        anchors.fill: parent
        visible: root.selected
        color: "transparent"
        border.width: 1
        border.color: Colors.selectionOn
    }
    ChangeIndicator {
        objectName: "restrictChanged"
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
