import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0

// The lock of a port's setup page restriction: closed while set, with the
// change marker while the change is not sent.
Item {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Restrict Setup Page Changes")
    Accessible.checkable: true
    Accessible.checked: status
    Accessible.onPressAction: clicked()

    property bool status: false
    property bool changed: false
    property bool selected: false
    signal clicked()

    width: 26
    height: 24

    Image {
        anchors.fill: parent
        source: root.status ? (mouse.containsMouse ? "greenClosedLockBorder.png" : "greenClosedLock.png")
                            : (mouse.containsMouse ? "greyOpenLockBorder.png" : "greyOpenLock.png")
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
        onClicked: root.clicked()
    }
}
