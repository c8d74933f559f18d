import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

import "TalkListenColor.js" as TalkListenColor

// The light that shows whether a key's listen or talk is on at the device,
// in the intercom's colours; a click asks to switch it.
Rectangle {
    id: indicator

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    // The key the control belongs to, said before its own name: a row of
    // keys otherwise reads as the same few names again and again.
    property string keyName: ""
    Accessible.name: (keyName !== "" ? keyName + ": " : "") + (isTalk ? qsTr("Talk") : qsTr("Listen"))
    Accessible.checkable: true
    Accessible.checked: active
    Accessible.onPressAction: clicked()

    enum Type { Listen, Talk }

    property int type: KeyActivityIndicator.Type.Listen
    property bool active: false
    // The first key of a row spells the side out.
    property bool firstIndex: false
    property var colors: typeof intercomColors !== "undefined" ? intercomColors : null
    readonly property bool isTalk: type === KeyActivityIndicator.Type.Talk

    signal clicked()

    implicitWidth: 76
    implicitHeight: 17
    radius: 2
    color: !active ? Style.unselectedControlColor
                   : isTalk ? TalkListenColor.stateColor(colors ? colors.talkStateColor : "", Colors.defaultTalkColor)
                            : TalkListenColor.stateColor(colors ? colors.listenStateColor : "", Colors.defaultListenColor)
    border.width: mouse.containsMouse ? 1 : 0
    border.color: Style.hoverColor

    Text {
        anchors.centerIn: parent
        text: indicator.firstIndex ? (indicator.isTalk ? qsTr("Talk") : qsTr("Listen")) : (indicator.isTalk ? "T" : "L")
        textFormat: Text.PlainText
        font: Fonts.extraSmall
        color: indicator.active ? Colors.black : Style.textColor.lessImportant
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: indicator.clicked()
    }
    TavroToolTip {
        visible: mouse.containsMouse
        contentText: indicator.isTalk ? (indicator.active ? qsTr("Talk key is on") : qsTr("Talk key is off"))
                                      : (indicator.active ? qsTr("Listen key is on") : qsTr("Listen key is off"))
    }
}
