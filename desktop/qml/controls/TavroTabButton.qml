import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0

// A tab button with an optional icon and a pending-change mark.
TabButton {
    id: root

    property url defaultImageSource: ""
    property url hoveredImageSource: ""
    required property bool isSelected
    property bool isChanged: false

    width: 100
    height: 40
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    contentItem: Row {
        spacing: 6
        Image {
            visible: root.defaultImageSource.toString() !== "" // qmllint disable type
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            source: root.hovered && root.hoveredImageSource.toString() !== "" ? root.hoveredImageSource // qmllint disable type
                                                                             : root.defaultImageSource
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: Fonts.controlBold
            color: root.hovered ? Style.textColor.hovered : Style.textColor.description
        }
    }
    background: Rectangle {
        color: root.hovered ? Style.tabControl.mouseOverButtonColor
             : root.isSelected ? Style.tabControl.downButtonColor : Style.tabControl.upButtonColor
        border.width: root.activeFocus ? 1 : 0
        border.color: Style.tabControl.buttonBorderColor
        // The current tab is marked, not only told by a face the colour of
        // the page below it.
        Rectangle {
            objectName: "currentTabMark"
            visible: root.isSelected
            anchors.bottom: parent.bottom
            width: parent.width
            height: 3
            color: Style.controlOnMarkColor
        }
        ChangeIndicator {
            objectName: "tabChanged"
            visible: root.isChanged
            x: parent.width - width / 2
            y: -height / 2
        }
    }
}
