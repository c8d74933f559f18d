import QtQuick
import App.Style 1.0

import "utility.js" as Utility

// The page label of one keypanel row; a click opens the page choice.
Rectangle {
    id: button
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

    width: deviceFormFactor === 4 ? 120 : 200
    height: 40
    radius: 6
    color: dropdownOpen ? Colors.selectionOn : area.containsMouse ? Colors.mouseOver : Style.listBorderColor

    Text {
        id: pageText
        objectName: "pageText"
        x: 6
        y: 4
        textFormat: Text.PlainText
        font: Fonts.extraSmallBoldUppercase
        text: button.deviceFormFactor === 4 || button.pageIndex !== -1 ? "Page " + (button.pageIndex + 1) : "No Page"
        color: button.deviceFormFactor !== 4 && button.pageIndex === -1 ? Style.panelView.noPageTextColor : Style.textColor.description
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
    ChangeIndicator {
        visible: button.changed
        anchors.right: parent.right
        anchors.top: parent.top
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
