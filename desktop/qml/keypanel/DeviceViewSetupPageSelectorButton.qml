import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

import "utility.js" as Utility

// The page label of one keypanel row; a click opens the page choice.
Rectangle {
    id: button

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: pageText.text
    Accessible.onPressAction: clicked()

    property var viewModel: null
    property int rowIndex: 0
    property var upperRowKeyPanel: null
    property var lowerRowKeyPanel: null
    property bool dropdownOpen: false
    property bool changed: false
    property int deviceFormFactor: 0
    signal clicked()

    readonly property var rowKeyPanel: rowIndex === 0 ? lowerRowKeyPanel : upperRowKeyPanel
    readonly property int pageIndex: rowKeyPanel && rowKeyPanel.setupPage ? rowKeyPanel.setupPage.setupPageIndex : -1
    readonly property int activeIndex: viewModel ? viewModel.activeKeyPanelIndex : -1

    // Default, Mouseover while hovered, On while its window is open.
    readonly property bool lit: dropdownOpen || area.containsMouse

    width: deviceFormFactor === 4 ? 120 : 200
    height: 36
    radius: 4
    color: dropdownOpen ? Colors.selectionOn : area.containsMouse ? Colors.mouseOver : Style.fieldBackgroundColor
    border.width: 1
    border.color: Style.menuDividerColor

    Text {
        id: pageText
        objectName: "pageText"
        x: 6
        y: 4
        textFormat: Text.PlainText
        font: Fonts.extraSmallBoldUppercase
        text: button.deviceFormFactor === 4 || button.pageIndex !== -1 ? "Page " + (button.pageIndex + 1) : "No Page"
        color: button.lit ? Style.textColor.normal
             : button.deviceFormFactor !== 4 && button.pageIndex === -1 ? Style.panelView.noPageTextColor : Style.textColor.description
    }
    Text {
        anchors.left: pageText.right
        anchors.leftMargin: 6
        y: 4
        textFormat: Text.PlainText
        font: Fonts.extraSmallBoldUppercase
        color: Style.textColor.normal
        text: button.rowKeyPanel && button.rowKeyPanel.effectiveKeyPanel ? button.rowKeyPanel.effectiveKeyPanel.typeAsString : "Unknown"
    }
    Text {
        objectName: "keysText"
        x: 6
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        textFormat: Text.PlainText
        font: Fonts.extraSmallBoldUppercase
        color: Style.textColor.description
        text: "KEYS " + (button.activeIndex === -1 ? "NOT ACTIVE"
                         : Utility.getDeviceViewKeyNumberRangeAsString(button.activeIndex + button.rowIndex, button.deviceFormFactor))
    }
    Image {
        anchors.right: parent.right
        anchors.rightMargin: 2
        anchors.verticalCenter: parent.verticalCenter
        // The glyph's arrow fills 10 by 5 of its 24: at 20 it shows 8 by 5.
        width: 20
        height: 20
        source: "downArrow.png"
    }
    ChangeIndicator {
        visible: button.changed
        x: parent.width - width / 2
        y: -height / 2
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
