// STUB until the key inspector lands: the popup with the members the device
// views set and read, its header, its close policy and its moving by drag;
// the key's blocks and buttons are not drawn yet.
import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0

Popup {
    id: inspector
    property var keyModel: null
    property int formFactor: 0
    property var viewModel: null
    property int currentIndex: 0
    property int screenIndex: 0
    property int keyPanelAlphaSize: 0
    required property int effectiveKeyPanelType
    property int finalAlphaLength: 0
    // The user dragged the popup: the views stop placing it.
    property bool moved: false
    property var selectedItem: null

    signal keyFocus()
    signal createNewKeypanel(int portNumber)

    width: 88
    height: 240
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function keyNumberText() {
        if (formFactor === 4)
            return ["A", "B", "C", "D"][currentIndex] || ""
        if (formFactor === 6)
            return String(currentIndex + screenIndex * 9 + 1)
        return String(currentIndex + 1)
    }

    background: Rectangle {
        radius: 6
        color: Style.menuBackgroundColor
        border.color: Style.menuDividerColor
    }
    contentItem: Item {
        Text {
            objectName: "inspectorTitle"
            x: 6
            y: 6
            text: qsTr("Key ") + inspector.keyNumberText()
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: Style.textColor.normal
        }
        MouseArea {
            property point pressedAt
            anchors.fill: parent
            onPressed: mouse => pressedAt = Qt.point(mouse.x, mouse.y)
            onPositionChanged: mouse => {
                inspector.x += mouse.x - pressedAt.x
                inspector.y += mouse.y - pressedAt.y
                inspector.moved = true
            }
        }
    }
}
