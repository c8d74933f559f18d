import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// The program's own title bar on the frameless main window: logo, title, a
// drag area that moves or maximises the window, and the window buttons.
Rectangle {
    id: root

    property var parentWindow: null

    height: 22
    color: Style.headerBackgroundColor
    border.width: 1
    border.color: "black"
    clip: true

    Image {
        x: 8
        width: 36
        height: parent.height - 6
        anchors.verticalCenter: parent.verticalCenter
        fillMode: Image.PreserveAspectFit
        source: "ardoLogo.png"
    }
    Text {
        textFormat: Text.PlainText
        x: 50
        anchors.verticalCenter: parent.verticalCenter
        objectName: "windowTitle"
        // The same title the window system shows for this window.
        text: root.parentWindow ? root.parentWindow.title : ""
        font: Fonts.title
        color: Style.textColor.normal
    }
    MouseArea {
        objectName: "titleDragArea"
        anchors.left: parent.left
        anchors.right: buttons.left
        height: parent.height
        property point pressedAt
        property bool moving: false
        onPressed: mouse => {
            pressedAt = Qt.point(mouse.x, mouse.y)
            moving = false
        }
        onPositionChanged: mouse => {
            if (!moving && Math.max(Math.abs(mouse.x - pressedAt.x), Math.abs(mouse.y - pressedAt.y))
                    > Qt.styleHints.startDragDistance) {
                moving = true
                root.parentWindow.startSystemMove()
            }
        }
        onDoubleClicked: root.parentWindow.toggleMaximized()
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.top: parent.top
        anchors.topMargin: 1
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 1

        Repeater {
            model: ["minimise", "maximise", "close"]
            Rectangle {
                id: windowButton
                required property var modelData
                readonly property bool maximised: root.parentWindow !== null && root.parentWindow.visibility === Window.Maximized
                function press() {
                    if (windowButton.modelData === "minimise")
                        root.parentWindow.showMinimized()
                    else if (windowButton.modelData === "maximise")
                        root.parentWindow.toggleMaximized()
                    else
                        root.parentWindow.close()
                }
                objectName: modelData + "Button"
                Accessible.role: Accessible.Button
                // The program's own window, among the docks' buttons of the same kind.
                Accessible.name: modelData === "minimise" ? qsTr("Minimize window") : modelData === "close" ? qsTr("Close window")
                               : maximised ? qsTr("Restore window") : qsTr("Maximize window")
                Accessible.onPressAction: press()
                activeFocusOnTab: true
                Keys.onSpacePressed: press()
                Keys.onReturnPressed: press()
                Keys.onEnterPressed: press()
                width: 36
                height: parent.height
                color: area.containsMouse ? Style.widgetColor : Style.headerBackgroundColor
                FocusMark {}
                Image {
                    visible: windowButton.modelData !== "maximise"
                    anchors.centerIn: parent
                    height: windowButton.modelData === "minimise" ? 14 : 12
                    fillMode: Image.PreserveAspectFit
                    source: windowButton.modelData === "minimise" ? "decrease.png" : "close_white.png"
                }
                Image {
                    objectName: "maximisePicture"
                    visible: windowButton.modelData === "maximise"
                    anchors.centerIn: parent
                    height: 14
                    fillMode: Image.PreserveAspectFit
                    // Restore while maximised: two stacked squares, else one.
                    source: windowButton.maximised ? "restore-2x.png" : "max-2x.png"
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: windowButton.press()
                }
            }
        }
    }
}
