import QtQuick
import "buttonKeys.js" as ButtonKeys

// A tally state's switch in the property editor: on or off, local or
// remote, with the change marker while its change is not sent.
Item {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: type === TalliesButton.Type.Remote ? qsTr("Remote Tallies") : qsTr("Local Tallies")
    Accessible.checkable: true
    Accessible.checked: status
    Accessible.onPressAction: clicked()

    enum Type { Local, Remote }

    property bool status: false
    property bool changed: false
    property int type: TalliesButton.Type.Local
    signal clicked()

    readonly property var images: type === TalliesButton.Type.Remote
                                  ? { hover: "remoteTalliesHover.png", on: "remoteTalliesOn.png", off: "remoteTalliesOff.png" }
                                  : { hover: "localTalliesHover.png", on: "localTalliesOn.png", off: "localTalliesOff.png" }

    width: 26
    height: 24
    activeFocusOnTab: true
    // Space and Return switch it, unless its user handles them.
    Keys.onPressed: event => {
        if (ButtonKeys.clicks(root, event, true)) {
            clicked()
            event.accepted = true
        }
    }

    Image {
        objectName: "talliesImage"
        anchors.fill: parent
        source: mouse.containsMouse ? root.images.hover : root.status ? root.images.on : root.images.off
    }
    ChangeIndicator {
        objectName: "talliesChanged"
        visible: root.changed
        size: ChangeIndicator.Size.Small
        anchors.right: parent.right
        anchors.top: parent.top
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            root.forceActiveFocus()
            root.clicked()
        }
    }
    FocusMark {}
}
