import QtQuick
import QtQuick.Controls
import App.Style 1.0

// The workspaces button of the header; it opens the workspaces menu.
Rectangle {
    id: root

    property bool clicked: false
    readonly property bool menuOpen: menu.opened
    readonly property bool hovered: area.containsMouse
    readonly property bool activated: menuOpen || (hovered && !clicked)

    Accessible.role: Accessible.ButtonMenu
    Accessible.name: qsTr("Workspaces")
    Accessible.description: qsTr("Select or save a Workspace")
    Accessible.onPressAction: openMenu()
    activeFocusOnTab: true
    Keys.onSpacePressed: openMenu()
    Keys.onReturnPressed: openMenu()
    Keys.onEnterPressed: openMenu()

    function openMenu() {
        clicked = true
        menu.open()
    }

    width: 52
    height: 26
    radius: 4
    color: menuOpen ? Style.selectionColor : (hovered && !clicked ? Style.hoverColor : "transparent")
    enabled: !menuOpen

    Row {
        anchors.centerIn: parent
        spacing: 4
        Image {
            source: root.activated ? "workspacesImageActivated.png" : "workspacesImageDefault.png"
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: root.activated ? "downArrowActivated.png" : "downArrowDefault.png"
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.openMenu()
    }
    TavroToolTip {
        visible: root.hovered && !root.menuOpen
        headline: qsTr("Select or save a Workspace")
        contentText: qsTr("Starts with the last used layout (updated automatically)\nSaved layouts show up in the Workspaces list")
    }
    WorkspacesMenuPopup {
        id: menu
        objectName: "workspacesMenu"
        y: root.height + 2
        onClosed: root.clicked = false
    }
    FocusMark {}
}
