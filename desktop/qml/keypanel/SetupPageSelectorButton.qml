import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

import "utility.js" as Utility

// The status bar's active page: its number, the keypanel that shows it and
// that keypanel's keys; a click opens the page list.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Page") + " " + (pageIndex + 1)
    Accessible.onPressAction: clicked()
    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    property var viewModel: null
    signal clicked()

    readonly property int pageIndex: viewModel ? viewModel.activeSetupPageIndex : -1
    readonly property int keyPanelIndex: viewModel ? viewModel.activeKeyPanelIndex : -1
    readonly property var keyPanel: viewModel ? viewModel.activeKeyPanel : null

    state: mouse.pressed ? "On" : "Default"
    states: [
        State { name: "Default" },
        State { name: "On" }
    ]
    width: 200
    height: 36
    radius: 4
    // The field colour every choice box of the program has.
    color: Style.fieldBackgroundColor
    border.width: 1
    border.color: root.state === "On" || mouse.containsMouse ? Style.hoverColor : Style.menuDividerColor

    Column {
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "pageText"
            text: qsTr("Page") + " " + (root.pageIndex + 1)
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: Style.textColor.normal
        }
        Text {
            objectName: "keysText"
            text: root.keyPanelIndex === -1 ? qsTr("NOT ACTIVE")
                  : (root.keyPanel && root.keyPanel.effectiveKeyPanel ? root.keyPanel.effectiveKeyPanel.typeAsString + " " : "")
                    + qsTr("KEYS") + " " + Utility.getKeyNumberRangeAsString(root.keyPanelIndex)
            textFormat: Text.PlainText
            font: Fonts.extraSmall
            color: Style.textColor.lessImportant
        }
    }
    Image {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 14
        source: "whiteChevronDown.png"
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
    FocusMark {}
}
