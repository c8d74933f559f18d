import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// The way from an address field to the intercoms the gateway finds on the
// network: a search glyph and its label.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: contentText
    Accessible.onPressAction: clicked()

    property string contentText: qsTr("Search Network")

    signal clicked

    width: row.implicitWidth + 20
    height: 28
    radius: 4
    color: area.pressed ? Colors.selectionOn : area.containsMouse ? Style.hoverColor : Style.defaultControlColor
    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            source: area.containsMouse ? "searchIconHovered.png" : "searchIcon.png"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.contentText
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: area.containsMouse ? Colors.gray01 : Colors.grey_text_2
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
    FocusMark {}
}
