import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0

// Shows or hides the key blocks' colours and assignment info.
Row {
    id: root

    property bool showColors: true
    property bool showInfo: true

    spacing: 6

    TavroButton {
        id: showButton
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
        text: qsTr("Colors")
        checked: root.showColors
        onToggled: root.showColors = checked
    }
    TavroCheckBox {
        text: qsTr("Info")
        checked: root.showInfo
        onToggled: root.showInfo = checked
    }
}
