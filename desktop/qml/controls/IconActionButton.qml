import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// A button with a picture on its left and a text on its right; a click, or
// Space, Return or Enter while it has the focus, emits `clicked`.
Rectangle {
    id: root

    property string text: ""
    property font textFont: Fonts.defaultFont
    property int iconWidth: 14
    property int iconHeight: 14
    property color backgroundColor: Style.defaultControlColor
    property int textRightMargin: 8
    property int iconLeftMargin: 8
    property url imageSource: ""

    signal clicked

    width: iconLeftMargin + iconWidth + 6 + label.implicitWidth + textRightMargin
    height: 24
    radius: 4
    color: !enabled ? Colors.tabsUnselected : area.pressed ? Colors.selectionOn
                                                          : area.containsMouse ? Colors.mouseOver : backgroundColor
    activeFocusOnTab: true
    Keys.onSpacePressed: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Image {
        id: icon
        x: root.iconLeftMargin
        anchors.verticalCenter: parent.verticalCenter
        width: root.iconWidth
        height: root.iconHeight
        fillMode: Image.PreserveAspectFit
        source: root.imageSource
    }
    Text {
        id: label
        anchors.left: icon.right
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        font: root.textFont
        color: root.enabled ? Colors.grey_text_2 : Colors.grey_text_4
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: root.enabled
        onClicked: {
            root.forceActiveFocus();
            root.clicked();
        }
    }
}
