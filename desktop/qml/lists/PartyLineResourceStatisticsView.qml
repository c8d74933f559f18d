import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// The party line header's counts: members, listeners and talkers, and the
// transient members.
Row {
    id: root

    required property int permanentMemberCount
    required property int talkerCount
    required property int listenerCount
    required property string transitoryMemberCount
    required property bool memberListSizeChanged
    required property bool talkerListSizeChanged
    required property bool listenerListSizeChanged

    spacing: 6

    component Count: Text {
        property bool changed: false
        anchors.verticalCenter: parent.verticalCenter
        font: Fonts.defaultBold
        color: Style.textColor.normal
        ChangeIndicator {
            visible: parent.changed
            size: ChangeIndicator.Size.Small
            x: parent.width - width / 2
            y: -height / 2
        }
    }

    Count {
        objectName: "memberCount"
        text: root.permanentMemberCount
    }
    Image {
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        source: "MemberIcon.png"
        ChangeIndicator {
            objectName: "membersChangedMark"
            visible: root.memberListSizeChanged
            size: ChangeIndicator.Size.Small
            x: parent.width - width / 2
            y: -height / 2
        }
    }
    Count {
        objectName: "listenerCount"
        text: root.listenerCount + qsTr("L / ")
        changed: root.listenerListSizeChanged
    }
    Count {
        objectName: "talkerCount"
        text: root.talkerCount + qsTr("T")
        changed: root.talkerListSizeChanged
    }
    Count {
        objectName: "transientCount"
        text: root.transitoryMemberCount + qsTr(" TRANSIENT")
    }
    TavroToolTip {
        visible: hover.hovered
        contentText: qsTr("Number of members\nL = Listeners / T = Talkers")
    }
    HoverHandler {
        id: hover
    }
}
