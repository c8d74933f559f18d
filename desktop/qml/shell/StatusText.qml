import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// A small caption over a value; the value is outside text, shown plain. A
// reader reads it as text: it is no Tab stop, and what a click on it opens
// the keyboard reaches by its own control.
Item {
    id: root

    Accessible.role: Accessible.StaticText
    Accessible.name: titleText + " " + contentText
    Accessible.focusable: false

    property string titleText: ""
    property string contentText: ""
    property bool capitalizeContextText: true
    property alias toolTipText: toolTip.contentText
    // As a toolbar row's menu shows it when it folds.
    readonly property string overflowText: titleText + "  " + contentText
    readonly property alias containsMouse: area.containsMouse

    signal clicked

    width: Math.max(title.implicitWidth, content.implicitWidth)
    height: 27

    Text {
        id: title
        height: 13
        text: root.titleText
        textFormat: Text.PlainText
        font: Fonts.extraSmallUppercase
        color: Colors.blue_text_descriptions
    }
    Text {
        id: content
        objectName: "statusValue"
        y: 13
        height: 14
        text: OutsideText.shown(root.contentText)
        textFormat: Text.PlainText
        font: root.capitalizeContextText ? Fonts.controlUppercase : Fonts.control
        color: Colors.grey_text_2
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
    TavroToolTip {
        id: toolTip
        visible: area.containsMouse && contentText !== ""
    }
}
