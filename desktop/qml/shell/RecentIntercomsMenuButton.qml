import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// Opens the recent intercoms under itself; while they are open it shows
// checked and takes no clicks.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Recent")
    Accessible.onPressAction: clicked()

    property bool popupOpen: false
    readonly property bool checked: popupOpen

    signal clicked

    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    enabled: !popupOpen
    width: label.implicitWidth + 28
    height: 28
    radius: 4
    color: checked ? Colors.selectionOn : area.containsMouse ? Style.hoverColor : Style.defaultControlColor

    Text {
        id: label
        textFormat: Text.PlainText
        anchors.verticalCenter: parent.verticalCenter
        x: 8
        text: qsTr("Recent")
        font: Fonts.defaultFont
        color: root.checked ? Colors.gray01 : Colors.grey_text_2
    }
    Image {
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: 6
        width: 10
        height: 10
        source: "vectorArrowDown.png"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
    FocusMark {}
}
