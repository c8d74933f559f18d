import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0

// Shows or hides the key blocks' colours and assignment info.
Row {
    id: root

    property bool showColors: true
    property bool showInfo: true

    // As the list editors' show/hide row: its own line below the toolbar.
    height: 30
    spacing: 8
    leftPadding: 6

    TavroButton {
        id: showButton
        anchors.verticalCenter: parent.verticalCenter
        height: 24
        text: qsTr("Show")
        onClicked: showMenu.open()
        TavroToolTip { visible: showButton.hovered; contentText: qsTr("Show/Hide editor elements") }
        MenuPopup {
            id: showMenu
            objectName: "ifbShowMenu"
            ContextMenuItem {
                text: qsTr("Show All")
                onTriggered: {
                    root.showColors = true
                    root.showInfo = true
                }
            }
        }
    }
    TavroCheckBox {
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Colors")
        checked: root.showColors
        onToggled: root.showColors = checked
    }
    TavroCheckBox {
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Info")
        checked: root.showInfo
        onToggled: root.showInfo = checked
    }
}
