import QtQuick
import App.Style 1.0
import App.Entity 1.0

// The application menu button at the left of the intercom bar; it passes on
// every command of its menu under the same name.
Rectangle {
    id: root

    property alias menu: menu

    signal openIntercomManager
    signal openKeypanelEditor
    signal openPartyLineEditor
    signal openIfbEditor
    signal openIfbSpecialListEditor
    signal openSpecialListEditor
    signal openNamesEditor
    signal openAssignmentGroupEditor
    signal openPropertyEditor
    signal openDebugWindow
    signal openIntercomConfig

    Accessible.role: Accessible.ButtonMenu
    Accessible.name: qsTr("Application menu")
    Accessible.onPressAction: toggleMenu()
    activeFocusOnTab: true
    Keys.onSpacePressed: toggleMenu()
    Keys.onReturnPressed: toggleMenu()
    Keys.onEnterPressed: toggleMenu()

    function toggleMenu() {
        if (!window || !window.isWindows)
            return
        if (menu.opened)
            menu.close()
        else
            menu.popup(root, 0, root.height)
    }

    width: 50
    height: 33
    color: Style.brandColor
    border.width: 1
    border.color: "black"
    enabled: !menu.opened
    state: area.pressed ? "On" : area.containsMouse ? "Mouseover" : "Default"
    states: [
        State { name: "Default" },
        State {
            name: "Mouseover"
            PropertyChanges { target: root; color: Style.hoverColor }
        },
        State {
            name: "On"
            PropertyChanges { target: root; color: Style.enabledColor }
        }
    ]

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }

    Repeater {
        model: [11, 16, 21]
        Rectangle {
            id: bar
            required property var modelData
            x: 16
            y: modelData
            width: 18
            height: 1
            color: "white"
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: window && window.isWindows
        onClicked: root.toggleMenu()
    }
    WindowsHamburgerMenu {
        id: menu
        objectName: "hamburgerMenu"
        kpEditorCount: appState.portEditorViewModels ? appState.portEditorViewModels.count : 0
        onOpenIntercomManager: root.openIntercomManager()
        onOpenKeypanelEditor: root.openKeypanelEditor()
        onOpenPartyLineEditor: root.openPartyLineEditor()
        onOpenIfbEditor: root.openIfbEditor()
        onOpenIfbSpecialListEditor: root.openIfbSpecialListEditor()
        onOpenSpecialListEditor: root.openSpecialListEditor()
        onOpenNamesEditor: root.openNamesEditor()
        onOpenAssignmentGroupEditor: root.openAssignmentGroupEditor()
        onOpenPropertyEditor: root.openPropertyEditor()
        onOpenDebugWindow: root.openDebugWindow()
        onOpenIntercomConfig: root.openIntercomConfig()
    }
    FocusMark {}
}
