import QtQuick
import App.Style 1.0

import "utility.js" as Utility
import App.OutsideText
import "TalkListenColor.js" as TalkListenColor

// One key as the device shows it: its first talk assignment's colours and
// text, with listen and talk bars that light while active.
Item {
    id: preview
    property var keyData: null
    property bool showText: true
    property bool showLabels: false
    property bool showRemoteIcon: true
    property int keyPanelAlphaSize: 0
    property int finalAlphaLength: typeof applicationSettings !== "undefined" && applicationSettings && applicationSettings.useKeyPanelAlphaLength
                                   ? keyPanelAlphaSize
                                   : (typeof appModel !== "undefined" && appModel ? appModel.applicationAlphaLength || 0 : 0)
    property bool showCustomTalkListenColors: true
    property bool showTalkListenStates: true
    property var colors: typeof intercomColors !== "undefined" ? intercomColors : null

    readonly property bool wide: width >= 20
    readonly property var firstTalkResource: talkFinder.count > 0 && talkFinder.itemAt(0) && talkFinder.itemAt(0).assignment
                                             ? talkFinder.itemAt(0).assignment.keyAssignmentResource : null
    readonly property bool talkActive: keyData && keyData.keyActivity ? keyData.keyActivity.talkActive === true : false
    readonly property bool listenActive: keyData && keyData.keyActivity ? keyData.keyActivity.listenActive === true : false
    readonly property string shownText: {
        const alpha = firstTalkResource ? (Utility.getAlpha(firstTalkResource, finalAlphaLength) || "") : ""
        const label = keyData && keyData.label ? String(keyData.label) : ""
        const text = showLabels && label !== "" && label !== alpha
                ? label.substring(0, Utility.convertAlphaFormatEnumToLength(finalAlphaLength)) : alpha
        // Shown as plain text: the splitter's lines, not its HTML form.
        return text === "" ? "" : Utility.splitAlpha(text).lines.join("\n")
    }

    width: 40
    height: 40

    Repeater {
        id: talkFinder
        model: preview.keyData ? preview.keyData.talkAssignments : 0
        delegate: Item {
            required property var modelData
            readonly property var assignment: modelData
        }
    }
    Rectangle {
        id: display
        y: parent.height * 0.025
        width: parent.width
        height: parent.height * 0.8
        radius: preview.wide ? 4 : 0
        color: preview.firstTalkResource && preview.firstTalkResource.backgroundColor ? preview.firstTalkResource.backgroundColor : "black"
        Text {
            anchors.centerIn: parent
            visible: preview.showText
            text: OutsideText.shown(preview.shownText)
            textFormat: Text.PlainText
            font: Fonts.defaultFontMono
            color: preview.firstTalkResource && preview.firstTalkResource.textColor ? preview.firstTalkResource.textColor : "white"
        }
        Rectangle {
            visible: preview.showRemoteIcon && preview.firstTalkResource && preview.firstTalkResource.matrixResource
                     ? preview.firstTalkResource.matrixResource.matrixIndex !== 0 : false
            anchors.right: parent.right
            anchors.rightMargin: 4
            y: -6
            width: 12
            height: 12
            radius: 1
            color: "white"
            border.color: "black"
            Image {
                anchors.centerIn: parent
                width: 10
                height: 10
                source: "remoteResourceSmall.png"
            }
        }
    }
    Rectangle {
        objectName: "listenBar"
        visible: preview.showTalkListenStates
        x: -1
        y: 0
        width: parent.width + 2
        height: parent.height * (preview.wide ? 0.15 : 0.2)
        radius: preview.wide ? 4 : 0
        color: !preview.listenActive ? "transparent"
                                     : TalkListenColor.stateColor(preview.colors ? preview.colors.listenStateColor : "",
                                                                  Colors.defaultListenColor, preview.showCustomTalkListenColors)
        border.width: preview.listenActive ? 1 : 0
        border.color: "black"
    }
    Rectangle {
        objectName: "talkBar"
        visible: preview.showTalkListenStates
        x: -1
        y: parent.height - height
        width: parent.width + 2
        height: parent.height * (preview.wide ? 0.15 : 0.2)
        radius: preview.wide ? 4 : 0
        color: !preview.talkActive ? "transparent"
                                   : TalkListenColor.stateColor(preview.colors ? preview.colors.talkStateColor : "",
                                                                Colors.defaultTalkColor, preview.showCustomTalkListenColors)
        border.width: preview.talkActive ? 1 : 0
        border.color: "black"
    }
}
