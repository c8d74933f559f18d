import QtQuick
import Ardo.Docking
import App.Entity 1.0
import "DockTitle.js" as DockTitle
import "utility.js" as Utility
import App.OutsideText

// The program's title bar of docks and floating windows: the title, focus
// shown from the visual state, and float, maximise and close buttons. In a
// window the window system frames, whose frame has the window buttons, it is
// the editor's own header: its title and the dock-back button, not a band
// holding the button alone.
TitleBarBase {
    id: root

    readonly property var titleParts: DockTitle.splitTitle(title)
    readonly property int widgetId: titleParts.widgetId
    readonly property string finalTitleString: titleParts.text
    readonly property bool focused: widgetId !== -1 && widgetId === vsModel.activeFocusWidgetId
    readonly property bool floating: titleBarController ? titleBarController.isFloating : false
    readonly property bool maximized: titleBarController ? titleBarController.isMaximized : false
    readonly property bool systemFramed: titleBarController ? titleBarController.systemFramed : false
    readonly property color focusedColor: "#2f6fb0"
    readonly property color headerColor: "#2b2e33"
    readonly property color headerHoverColor: "#363a40"
    readonly property color buttonHoverColor: "#4a4f57"

    function markChanged() {
        workspaceActions.setWorkspaceChanged(true);
    }

    heightWhenVisible: 30
    color: focused ? focusedColor : (hovered ? headerHoverColor : headerColor)

    RVisualStateModelProxy {
        id: vsModel
        entityAlias: "vsModel"
    }

    Text {
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, buttons.x - x - 10)
        text: OutsideText.shown(root.finalTitleString)
        textFormat: Text.PlainText
        font.bold: true
        color: "white"
        elide: Text.ElideRight
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        TitleBarButton {
            objectName: "leftButton"
            icon: root.maximized || root.floating ? "min" : "dock-float"
            onClicked: {
                if (root.maximized)
                    root.titleBarController.maximizeButtonClicked();
                root.titleBarController.floatButtonClicked();
                root.markChanged();
            }
        }
        TitleBarButton {
            objectName: "middleButton"
            visible: root.finalTitleString !== "Properties" && !root.systemFramed
            icon: root.maximized ? "dock-float" : "max"
            onClicked: {
                if (root.floating) {
                    root.titleBarController.maximizeButtonClicked();
                } else {
                    root.titleBarController.makeFloating();
                    root.titleBarController.toggleMaximized();
                }
                root.markChanged();
            }
        }
        TitleBarButton {
            objectName: "closeButton"
            visible: !root.systemFramed
            icon: "close"
            enabled: root.closeButtonEnabled
            onClicked: {
                root.markChanged();
                root.titleBarController.closeButtonClicked();
            }
        }
    }

    component TitleBarButton: Rectangle {
        id: button
        property string icon
        signal clicked
        Accessible.role: Accessible.Button
        // Every dock has these three: the name says whose they are.
        Accessible.name: (icon === "close" ? qsTr("Close") : icon === "min" ? qsTr("Dock")
                          : icon === "max" ? qsTr("Maximize") : root.maximized ? qsTr("Restore") : qsTr("Float"))
                         + " " + root.finalTitleString
        Accessible.onPressAction: if (enabled) clicked()
        activeFocusOnTab: true
        Keys.onSpacePressed: clicked()
        Keys.onReturnPressed: clicked()
        FocusMark {}
        height: root.height - 10
        width: height + 2
        color: area.containsMouse ? root.buttonHoverColor : "transparent"
        Image {
            anchors.centerIn: parent
            source: "" + button.icon + (root.focused ? "-focus.png" : (button.icon === "close" ? "-1.5x.png" : "-2x.png"))
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            enabled: button.enabled
            onClicked: button.clicked()
        }
    }
}
