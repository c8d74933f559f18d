import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// Sends all pending changes; disabled it reads "NO CHANGES", or "OFFLINE"
// in file mode.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: labelText
    Accessible.description: toolTipText
    Accessible.onPressAction: clicked()

    property string baseText: qsTr("SEND ALL")
    property alias toolTipText: toolTip.contentText
    readonly property bool fileMode: fileModeModel.isInFileMode
    readonly property string labelText: enabled ? baseText : (fileMode ? qsTr("OFFLINE") : qsTr("NO CHANGES"))

    signal clicked

    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    width: label.implicitWidth + (label.implicitWidth > 26 ? 16 : 24)
    height: 23
    radius: 20
    color: "transparent"
    border.width: 1
    border.color: Style.pendingChangesColor
    state: !enabled ? (fileMode ? "Offline" : "Disabled")
                    : area.containsMouse ? (area.pressed ? "Click" : "Mouseover") : "Default"

    RFileModeModelProxy {
        id: fileModeModel
        entityAlias: "fileModeModel"
    }
    Text {
        id: label
        objectName: "updateAllLabel"
        anchors.centerIn: parent
        text: root.labelText
        textFormat: Text.PlainText
        font: Fonts.extraSmallUppercase
        color: Style.pendingChangesColor
    }

    states: [
        State { name: "Default" },
        State {
            name: "Mouseover"
            PropertyChanges { target: root; color: Style.hoverColor; border.width: 0 }
            PropertyChanges { target: label; color: Style.textColor.hovered }
        },
        State {
            name: "Click"
            PropertyChanges { target: root; color: Style.enabledColor; border.width: 0 }
            PropertyChanges { target: label; color: Style.textColor.hovered }
        },
        State {
            name: "Disabled"
            PropertyChanges { target: root; border.color: Colors.bgHeader }
            PropertyChanges { target: label; color: Colors.bgHeader }
        },
        State {
            name: "Offline"
            PropertyChanges { target: root; border.color: Colors.bgHeader }
            PropertyChanges { target: label; color: Colors.bgHeader }
        }
    ]

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: if (root.enabled) root.clicked()
    }
    TavroToolTip {
        id: toolTip
        visible: area.containsMouse && contentText !== ""
    }
    FocusMark {}
}
