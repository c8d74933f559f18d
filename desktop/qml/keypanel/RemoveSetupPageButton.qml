import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// Leaves a keypanel row without a setup page.
Rectangle {
    id: button

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Remove Setup Page")
    Accessible.onPressAction: clicked()

    signal clicked()

    width: 210
    height: 34
    radius: 6
    border.width: 1
    border.color: Style.menuDividerColor
    color: !enabled ? Style.panelView.removeSetupPageButton
                    : area.pressed ? Colors.selectionOn : area.containsMouse ? Colors.mouseOver : Style.panelView.removeSetupPageButton
    Text {
        anchors.centerIn: parent
        text: qsTr("Remove Setup Page")
        textFormat: Text.PlainText
        font: Fonts.defaultSemiBold
        color: area.pressed || area.containsMouse ? Style.textColor.normal : Style.textColor.lessImportant
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: button.enabled
        onClicked: button.clicked()
    }
}
