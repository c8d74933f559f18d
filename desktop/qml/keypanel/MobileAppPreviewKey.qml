import QtQuick
import App.Style 1.0

import "TalkListenColor.js" as TalkListenColor
import "utility.js" as Utility
import App.OutsideText

// One key of the mobile app as the phone shows it.
Item {
    id: mobileKey
    // A key without an assignment or label shows no text.
    property string talkAssignmentText: ""
    property bool isListenActive: false
    property bool isTalkActive: false
    required property color color
    required property color textColor
    property var colors: typeof intercomColors !== "undefined" ? intercomColors : null

    implicitWidth: 60

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Style.intercomConfigurationDialog.frameListDarkBackground
    }

    Column {
        anchors.fill: parent
        anchors.margins: 3
        spacing: 3
        Rectangle {
            width: parent.width
            height: 30
            radius: 8
            color: mobileKey.color
            Text {
                anchors.centerIn: parent
                text: OutsideText.shown(mobileKey.talkAssignmentText)
                textFormat: Text.PlainText
                wrapMode: Text.NoWrap
                font: Fonts.mobileAppKeyFont
                color: mobileKey.textColor
            }
        }
        Rectangle {
            objectName: "listenButton"
            width: parent.width
            height: 23
            radius: 8
            color: mobileKey.isListenActive
                   ? TalkListenColor.stateColor(mobileKey.colors ? mobileKey.colors.listenStateColor : "", Style.quickSearch.listHighlightValid)
                   : Colors.mobileDefaultListenTalkColor
            Image { anchors.centerIn: parent; height: 13; fillMode: Image.PreserveAspectFit; source: "speaker.png" }
        }
        Rectangle {
            objectName: "talkButton"
            width: parent.width
            height: 40
            radius: 8
            color: mobileKey.isTalkActive
                   ? TalkListenColor.stateColor(mobileKey.colors ? mobileKey.colors.talkStateColor : "",
                                                Style.intercomConfigurationDialog.testResultOrangePercentColor)
                   : Colors.mobileDefaultListenTalkColor
            Image { anchors.centerIn: parent; height: 13; fillMode: Image.PreserveAspectFit; source: "mic.png" }
        }
    }
}
