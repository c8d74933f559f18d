import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// The title of a fader popup with its close button at the right; a click on
// the button, or Space, Return or Enter while it has the focus, asks the
// popup to close.
Item {
    id: root

    property string title: ""

    signal closeClicked

    implicitWidth: titleText.implicitWidth + 12 + closeButton.width
    implicitHeight: Math.max(titleText.implicitHeight, closeButton.height)

    Text {
        id: titleText
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: root.title
        font: Fonts.defaultBold
        color: Style.textColor.normal
    }
    Rectangle {
        id: closeButton
        objectName: "faderCloseButton"

        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Close")
        Accessible.onPressAction: root.closeClicked()

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        radius: 4
        color: closeArea.pressed ? Colors.selectionOn : closeArea.containsMouse ? Colors.mouseOver : "transparent"
        activeFocusOnTab: true
        Keys.onSpacePressed: root.closeClicked()
        Keys.onReturnPressed: root.closeClicked()
        Keys.onEnterPressed: root.closeClicked()

        Image {
            anchors.centerIn: parent
            width: 16
            height: 16
            source: "close-1.5x.png"
        }
        MouseArea {
            id: closeArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: root.closeClicked()
        }
        FocusMark {}
    }
}
